#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "transfer/TransferClock.h"

// The DTR and RTS lines and the modem status lines of a port. Kept apart from the byte
// stream because not every port has them: a pseudo-terminal has neither DTR, RTS nor CTS.
class ModemLines {
public:
    virtual ~ModemLines() = default;
    // Raises or clears DTR; false when the port has no such line or refused.
    virtual bool SetDtr(bool on) = 0;
    // Raises or clears RTS; false when the port has no such line or refused.
    virtual bool SetRts(bool on) = 0;
    // The modem status bits (CTS, DSR, DCD, RI) as one number; 0 when none is set or the
    // port has no modem lines.
    virtual int ModemStatus() = 0;
};

// The serial port as the transfer engine uses it: opened by device name with the
// terminal's settings, every byte written (a partial write is continued, never dropped),
// bytes read with a deadline. Waiting keeps the event loop turning without user input.
//
// After a failure (the other side hung up, the device vanished, or the port took no byte
// for StallLimitMs) the link stays failed: writes are refused until Recover() or a new
// Open(), so a script is never sent with a hole in it.
class SerialLink : public QObject {
    Q_OBJECT
public:
    enum class OpenStatus { Opened, OpenFailed, StateRefused, BufferRefused, TimeoutRefused };
    enum class ReadStatus { Byte, TimedOut, Failed };

    // A write that makes no progress for this long fails the link.
    static constexpr int StallLimitMs = 5000;

    using QObject::QObject;
    ~SerialLink() override = default;

    // Opens the device (a path such as /dev/ttyUSB0; a bare name is looked up under /dev)
    // read-write and unshared, then sets speed, 8N1, no flow control, input buffer.
    // Any status but Opened leaves the port closed.
    virtual OpenStatus Open(const QString& name, qint32 speed) = 0;
    // Changes only the bit rate; false when refused (the caller closes the port).
    virtual bool SetSpeed(qint32 speed) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual QString PortName() const = 0;

    // Queues the bytes and pushes them out, waiting only while much is still pending.
    virtual bool Write(const QByteArray& bytes) = 0;
    // Waits until every queued byte has been handed to the device.
    virtual bool Flush() = 0;
    // The next received byte, waiting until deadlineMs on Clock().
    virtual ReadStatus ReadByte(char& byte, qint64 deadlineMs) = 0;
    // Received bytes not yet read.
    virtual qint64 BytesAvailable() const = 0;

    // True after a failure, until Recover() or Open().
    virtual bool IsFailed() const = 0;
    // What failed, for the log ("" when nothing did).
    virtual QString FailureText() const = 0;
    // Clears a failure that left the port usable (a stall); after a hang-up the port is
    // closed and Recover() returns false: it has to be opened again.
    virtual bool Recover() = 0;

    virtual ModemLines& Modem() = 0;

    // The clock every wait and limit of the link counts in: the machine's, unless a test
    // gives the link (and with it the engine on it) a clock of its own.
    void SetClock(TransferClock& clock) { m_clock = &clock; }
    TransferClock& Clock() const { return *m_clock; }

    // Bytes handed to the device since the link was made (what Write() took and the
    // device accepted), and bytes taken from it (including any dropped on overflow).
    virtual qint64 BytesHandedOut() const { return 0; }
    virtual qint64 BytesTakenIn() const { return 0; }
    // Bytes given to Write() and not yet handed to the device.
    virtual qint64 BytesQueued() const { return 0; }
    // When, on Clock(), the bytes handed out so far will have left the line: the device
    // buffers them and sends them at the bit rate, so an answer to them cannot come
    // before. Never earlier than now.
    virtual qint64 DrainedAtMs() const { return Clock().NowMs(); }
    // Of the bytes handed out, how many have left as far as the device tells (a real
    // port's driver says what it still holds; a pseudo-terminal takes them at once).
    virtual qint64 BytesLeftLine() const { return BytesHandedOut(); }

Q_SIGNALS:
    // New bytes arrived (the receive monitor reads them).
    void DataArrived();
    // The link failed; FailureText() says why.
    void Failed();
    // Bytes were handed to the device.
    void BytesHandedOutChanged();

private:
    TransferClock* m_clock = &TransferClock::System();
};
