#include "transfer/QtSerialLink.h"

#include <QCoreApplication>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace {

// Writes wait while more than this is queued, until it is down to the low mark: the
// script never piles up in memory, the device always has the next block ready, and what
// has been handed to the device (the progress, a stop by the user) stays close behind
// what was written.
constexpr qint64 HighWater = 1 << 14;
constexpr qint64 LowWater = 1 << 12;

} // namespace

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
    connect(&m_port, &QSerialPort::bytesWritten, this, &QtSerialLink::onBytesWritten);
}

QtSerialLink::~QtSerialLink() {
    wake();
    if (m_port.isOpen()) Clock().PortClosed(m_name);
    m_port.close();
}

// Bytes still queued when the port closes are never sent.
void QtSerialLink::forgetQueued() {
    if (m_port.isOpen()) {
        noteHandedOut();
        m_accepted -= m_port.bytesToWrite();
    }
}

SerialLink::OpenStatus QtSerialLink::Open(const QString& name, qint32 speed) {
    if (m_port.isOpen()) {
        forgetQueued();
        Clock().PortClosed(m_name);
        m_port.close();
    }
    m_rx.clear();
    m_rxPos = 0;
    m_dropped = 0;
    m_failed = false;
    m_hungUp = false;
    m_failure.clear();

    m_name = name;
    m_port.setPortName(name);
    // Opened for reading and writing; QSerialPort takes the device exclusively (lock
    // file and TIOCEXCL), which is the unshared open the terminal needs.
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_failure = QStringLiteral("%1: %2").arg(name, m_port.errorString());
        m_port.clearError();
        return OpenStatus::OpenFailed;
    }
    const bool stateOk = m_port.setBaudRate(speed) && m_port.setDataBits(QSerialPort::Data8) &&
                         m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
                         m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!stateOk) {
        m_failure = QStringLiteral("%1: %2").arg(name, m_port.errorString());
        m_port.close();
        return OpenStatus::StateRefused;
    }
    // QSerialPort keeps no driver buffer sizes or time-outs of its own: received bytes are
    // moved into our own buffer (capped at ReceiveLimit) and every wait carries its own
    // deadline, so the buffer and time-out steps cannot be refused here.
    m_port.clearError();
    m_speed = speed;
    m_lineFreeAt = 0;
    Clock().PortOpened(m_name);
    return OpenStatus::Opened;
}

bool QtSerialLink::SetSpeed(qint32 speed) {
    if (!m_port.isOpen()) return false;
    if (m_port.setBaudRate(speed)) {
        m_speed = speed;
        return true;
    }
    m_failure = QStringLiteral("%1: %2").arg(m_name, m_port.errorString());
    m_port.clearError();
    return false;
}

void QtSerialLink::Close() {
    forgetQueued();
    if (m_port.isOpen()) Clock().PortClosed(m_name);
    m_port.close();
    m_lineFreeAt = 0;
    m_rx.clear();
    m_rxPos = 0;
    m_hungUp = false;
}

bool QtSerialLink::IsOpen() const { return m_port.isOpen(); }

QString QtSerialLink::PortName() const { return m_name; }

bool QtSerialLink::Recover() {
    closeIfHungUp();
    if (!m_port.isOpen()) return false;
    m_failed = false;
    m_failure.clear();
    return true;
}

// ---- receiving ----

void QtSerialLink::onReadyRead() {
    takeReceived();
    Q_EMIT DataArrived();
    wake();
}

void QtSerialLink::takeReceived() {
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty()) return;
    m_takenIn += bytes.size();
    Clock().BytesMoved(m_name, 0, bytes.size());
    if (m_rxPos > 4096 && m_rxPos * 2 > m_rx.size()) {
        m_rx.remove(0, m_rxPos);
        m_rxPos = 0;
    }
    const qint64 room = ReceiveLimit - (m_rx.size() - m_rxPos);
    if (room <= 0) {
        m_dropped += bytes.size();
    } else if (bytes.size() > room) {
        m_rx.append(bytes.constData(), room);
        m_dropped += bytes.size() - room;
    } else {
        m_rx.append(bytes);
    }
}

qint64 QtSerialLink::BytesAvailable() const { return m_rx.size() - m_rxPos; }

SerialLink::ReadStatus QtSerialLink::ReadByte(char& byte, qint64 deadlineMs) {
    for (;;) {
        if (m_rxPos < m_rx.size()) {
            byte = m_rx.at(m_rxPos++);
            if (m_rxPos == m_rx.size()) {
                m_rx.clear();
                m_rxPos = 0;
            }
            return ReadStatus::Byte;
        }
        if (m_hungUp || !m_port.isOpen()) {
            closeIfHungUp();
            return ReadStatus::Failed;
        }
        if (Clock().HasPassed(deadlineMs)) return ReadStatus::TimedOut;
        waitForPort(deadlineMs, false);
    }
}

// ---- sending ----

bool QtSerialLink::Write(const QByteArray& bytes) {
    if (!m_port.isOpen() || m_failed) {
        closeIfHungUp();
        return false;
    }
    if (bytes.isEmpty()) return true;
    const qint64 written = m_port.write(bytes);
    if (written > 0) m_accepted += written;
    noteHandedOut();
    if (written != bytes.size()) {
        m_failed = true;
        m_failure = QStringLiteral("%1: %2").arg(m_name, m_port.errorString());
        Q_EMIT Failed();
        return false;
    }
    // The write notifier hands the bytes to the device while we wait (QSerialPort::flush()
    // would report a full device as a write error).
    if (m_port.bytesToWrite() > HighWater) return drainTo(LowWater);
    return true;
}

bool QtSerialLink::Flush() {
    if (!m_port.isOpen() || m_failed) {
        closeIfHungUp();
        return false;
    }
    return drainTo(0);
}

bool QtSerialLink::drainTo(qint64 pending) {
    TransferClock& clock = Clock();
    qint64 progressAt = clock.NowMs();
    qint64 left = m_port.bytesToWrite();
    while (m_port.bytesToWrite() > pending) {
        if (m_hungUp || !m_port.isOpen()) {
            closeIfHungUp();
            return false;
        }
        if (clock.HasPassed(progressAt + StallLimitMs)) {
            // Nothing moved for the whole limit: the other side stopped taking bytes.
            // Drop the queue so that a later command is not preceded by stale bytes,
            // and refuse every further write until the caller recovers the link.
            m_failed = true;
            m_failure = QStringLiteral("%1: %2 秒間データを受け付けませんでした")
                            .arg(m_name)
                            .arg(StallLimitMs / 1000);
            m_accepted -= m_port.bytesToWrite();
            m_port.clear(QSerialPort::Output);
            clock.BytesQueued(m_name, 0);
            clock.OutputDropped(m_name);
            // The line took nothing for the whole limit: the bit rate says nothing more
            // about when the bytes will have left.
            m_lineFreeAt = static_cast<double>(clock.NowMs());
            Q_EMIT Failed();
            return false;
        }
        waitForPort(progressAt + StallLimitMs, true);
        noteHandedOut();
        const qint64 now = m_port.bytesToWrite();
        if (now < left) {
            left = now;
            progressAt = clock.NowMs();
        }
    }
    // Closed while waiting (the queued close after a hang-up empties the queue): only
    // what had left before the hang-up counts.
    if (!m_port.isOpen()) return m_hungUp && m_unsentAtHangUp <= pending;
    // Everything asked for was handed to the device. A hang-up seen meanwhile closes the
    // port now (not on the next event); the caller finds out on its next read or write.
    closeIfHungUp();
    return true;
}

// ---- failures ----

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
        // The descriptor is dead (on a pseudo-terminal whose other end closed, read()
        // returns end of file, and errno may still hold an unrelated older value, so
        // the error text is not worth showing).
        hangUp(error == QSerialPort::ResourceError ? m_port.errorString() : QString());
        break;
    default:
        // Time-outs of QSerialPort's own waits and refused RTS/modem requests (a
        // pseudo-terminal has no modem lines) leave the link usable.
        break;
    }
}

void QtSerialLink::hangUp(const QString& why) {
    if (m_hungUp) return;
    takeReceived();  // keep what arrived before the line went dead
    m_hungUp = true;
    m_unsentAtHangUp = m_port.bytesToWrite();
    m_failed = true;
    m_failure = why.isEmpty() ? QStringLiteral("%1: 通信が切断されました").arg(m_name)
                              : QStringLiteral("%1: 通信が切断されました (%2)").arg(m_name, why);
    // We may be inside QSerialPort's notifier: close from the event loop, or from the
    // waiting code as soon as it sees the flag, whichever comes first.
    QMetaObject::invokeMethod(this, &QtSerialLink::closeIfHungUp, Qt::QueuedConnection);
    Q_EMIT Failed();
    wake();
}

void QtSerialLink::closeIfHungUp() {
    if (m_hungUp && m_port.isOpen()) {
        forgetQueued();
        m_port.clearError();
        m_port.close();
        Clock().PortClosed(m_name);
    }
}

// ---- waiting ----

void QtSerialLink::wake() { Clock().Wake(); }

void QtSerialLink::waitForPort(qint64 deadlineMs, bool forWrite) {
    TransferClock& clock = Clock();
    if (!QCoreApplication::instance() && clock.IsSystem()) {
        // No event loop to turn: let QSerialPort wait on the descriptor itself.
        const int wait = static_cast<int>(std::min<qint64>(clock.RemainingMs(deadlineMs), 100));
        if (forWrite)
            m_port.waitForBytesWritten(wait);
        else
            m_port.waitForReadyRead(wait);
        return;
    }
    clock.WaitUntil(deadlineMs);
}

// ---- what has left ----

void QtSerialLink::onBytesWritten(qint64) {
    noteHandedOut();
    wake();
}

// What QSerialPort took and no longer holds has gone to the device (counted here rather
// than from bytesWritten, which may come later than the write itself).
void QtSerialLink::noteHandedOut() {
    const qint64 queued = m_port.isOpen() ? m_port.bytesToWrite() : 0;
    const qint64 n = m_accepted - queued - m_handedOut;
    Clock().BytesQueued(m_name, queued);
    if (n <= 0) return;
    m_handedOut += n;
    Clock().BytesMoved(m_name, n, 0);
    // The device sends them after what it already holds, ten bits a byte (8N1).
    const double now = static_cast<double>(Clock().NowMs());
    m_lineFreeAt = std::max(m_lineFreeAt, now) + static_cast<double>(n) * 10000.0 / std::max(m_speed, 1);
    Q_EMIT BytesHandedOutChanged();
}

qint64 QtSerialLink::BytesQueued() const { return m_port.isOpen() ? m_port.bytesToWrite() : 0; }

qint64 QtSerialLink::driverPending() const {
#if defined(Q_OS_UNIX) && defined(TIOCOUTQ)
    int pending = 0;
    if (m_port.isOpen() && ::ioctl(static_cast<int>(m_port.handle()), TIOCOUTQ, &pending) == 0 && pending > 0)
        return pending;
#endif
    return 0;
}

qint64 QtSerialLink::DrainedAtMs() const {
    const qint64 now = Clock().NowMs();
    // A real port tells what its driver still holds; a pseudo-terminal does not, and the
    // bit rate alone bounds when the bytes can have left.
    const qint64 byDriver = now + driverPending() * 10000 / std::max(m_speed, 1);
    const auto byRate = static_cast<qint64>(m_lineFreeAt + 0.999);
    return std::max({now, byDriver, byRate});
}

qint64 QtSerialLink::BytesLeftLine() const { return std::max<qint64>(0, m_handedOut - driverPending()); }

// ---- modem lines ----

bool QtSerialLink::SetDtr(bool on) {
    if (!m_port.isOpen()) return false;
    const bool ok = m_port.setDataTerminalReady(on);
    m_port.clearError();
    return ok;
}

bool QtSerialLink::SetRts(bool on) {
    if (!m_port.isOpen()) return false;
    const bool ok = m_port.setRequestToSend(on);
    m_port.clearError();
    return ok;
}

int QtSerialLink::ModemStatus() {
    if (!m_port.isOpen()) return 0;
    const QSerialPort::PinoutSignals pins = m_port.pinoutSignals();
    m_port.clearError();
    return static_cast<int>(pins & (QSerialPort::ClearToSendSignal | QSerialPort::DataSetReadySignal |
                                    QSerialPort::DataCarrierDetectSignal | QSerialPort::RingIndicatorSignal));
}
