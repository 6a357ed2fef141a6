#pragma once
#include "transfer/SerialLink.h"

#include <QSerialPort>

// SerialLink on QSerialPort. Received bytes are moved out of QSerialPort as they arrive
// (so a hang-up cannot take bytes that were already received with it); writes go
// through QSerialPort's queue and are pushed out by its write notifier while we wait.
//
// A hang-up (read end of file, EIO, the device vanishing) closes the port at once:
// QSerialPort would otherwise keep reporting the dead descriptor in a tight loop.
class QtSerialLink : public SerialLink, private ModemLines {
    Q_OBJECT
public:
    // Unread received bytes kept at most; what comes beyond is dropped, as a driver's
    // input buffer would overflow.
    static constexpr qint64 ReceiveLimit = 1 << 16;

    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    OpenStatus Open(const QString& name, qint32 speed) override;
    bool SetSpeed(qint32 speed) override;
    void Close() override;
    bool IsOpen() const override;
    QString PortName() const override;

    bool Write(const QByteArray& bytes) override;
    bool Flush() override;
    ReadStatus ReadByte(char& byte, qint64 deadlineMs) override;
    qint64 BytesAvailable() const override;

    qint64 BytesHandedOut() const override { return m_handedOut; }
    qint64 BytesTakenIn() const override { return m_takenIn; }
    qint64 BytesQueued() const override;
    qint64 DrainedAtMs() const override;
    qint64 BytesLeftLine() const override;

    bool IsFailed() const override { return m_failed; }
    QString FailureText() const override { return m_failure; }
    bool Recover() override;

    ModemLines& Modem() override { return *this; }

    // Bytes dropped because the unread input exceeded ReceiveLimit.
    qint64 DroppedBytes() const { return m_dropped; }

private:
    bool SetDtr(bool on) override;
    bool SetRts(bool on) override;
    int ModemStatus() override;

    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void takeReceived();
    void hangUp(const QString& why);
    void closeIfHungUp();
    bool drainTo(qint64 pending);
    // Runs the event loop (no user input) until something happens on the port or the
    // deadline passes.
    void waitForPort(qint64 deadlineMs, bool forWrite);
    void wake();
    void onBytesWritten(qint64 n);
    void noteHandedOut();
    void forgetQueued();
    // Bytes the device still holds, as far as the driver tells (0 when it cannot).
    qint64 driverPending() const;

    QSerialPort m_port;
    QString m_name;  // as given to Open (QSerialPort shortens /dev/pts/3 to pts/3)
    QByteArray m_rx;
    qsizetype m_rxPos = 0;
    qint64 m_dropped = 0;
    bool m_failed = false;
    bool m_hungUp = false;
    qint64 m_unsentAtHangUp = 0;
    QString m_failure;
    qint32 m_speed = 9600;
    qint64 m_accepted = 0;  // bytes QSerialPort took from Write()
    qint64 m_handedOut = 0;
    qint64 m_takenIn = 0;
    // When the bytes handed out so far leave the line at the bit rate (Clock() ms, with
    // fractions: one byte at 38400 bit/s is 0.26 ms).
    double m_lineFreeAt = 0;
};
