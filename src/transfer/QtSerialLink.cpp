#include "transfer/QtSerialLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Writes wait while more than this is queued, until it is down to the low mark: the
// script never piles up in memory, and the device always has the next block ready.
constexpr qint64 HighWater = 1 << 16;
constexpr qint64 LowWater = 1 << 14;

} // namespace

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
    connect(&m_port, &QSerialPort::bytesWritten, this, &QtSerialLink::wake);
}

QtSerialLink::~QtSerialLink() {
    for (QEventLoop* loop : m_waits) loop->quit();
    m_port.close();
}

SerialLink::OpenStatus QtSerialLink::Open(const QString& name, qint32 speed) {
    if (m_port.isOpen()) m_port.close();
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
    return OpenStatus::Opened;
}

bool QtSerialLink::SetSpeed(qint32 speed) {
    if (!m_port.isOpen()) return false;
    if (m_port.setBaudRate(speed)) return true;
    m_failure = QStringLiteral("%1: %2").arg(m_name, m_port.errorString());
    m_port.clearError();
    return false;
}

void QtSerialLink::Close() {
    m_port.close();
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

SerialLink::ReadStatus QtSerialLink::ReadByte(char& byte, const QDeadlineTimer& deadline) {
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
        if (deadline.hasExpired()) return ReadStatus::TimedOut;
        waitForPort(deadline, false);
    }
}

// ---- sending ----

bool QtSerialLink::Write(const QByteArray& bytes) {
    if (!m_port.isOpen() || m_failed) {
        closeIfHungUp();
        return false;
    }
    if (bytes.isEmpty()) return true;
    if (m_port.write(bytes) != bytes.size()) {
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
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    qint64 left = m_port.bytesToWrite();
    while (m_port.bytesToWrite() > pending) {
        if (m_hungUp || !m_port.isOpen()) {
            closeIfHungUp();
            return false;
        }
        const qint64 remaining = StallLimitMs - sinceProgress.elapsed();
        if (remaining <= 0) {
            // Nothing moved for the whole limit: the other side stopped taking bytes.
            // Drop the queue so that a later command is not preceded by stale bytes,
            // and refuse every further write until the caller recovers the link.
            m_failed = true;
            m_failure = QStringLiteral("%1: %2 秒間データを受け付けませんでした")
                            .arg(m_name)
                            .arg(StallLimitMs / 1000);
            m_port.clear(QSerialPort::Output);
            Q_EMIT Failed();
            return false;
        }
        waitForPort(QDeadlineTimer(remaining), true);
        const qint64 now = m_port.bytesToWrite();
        if (now < left) {
            left = now;
            sinceProgress.restart();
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
        m_port.clearError();
        m_port.close();
    }
}

// ---- waiting ----

void QtSerialLink::wake() {
    for (QEventLoop* loop : m_waits) loop->quit();
}

void QtSerialLink::waitForPort(const QDeadlineTimer& deadline, bool forWrite) {
    const qint64 ms = std::max<qint64>(0, deadline.remainingTime());
    if (!QCoreApplication::instance()) {
        // No event loop to turn: let QSerialPort wait on the descriptor itself.
        const int wait = static_cast<int>(std::min<qint64>(ms, 100));
        if (forWrite)
            m_port.waitForBytesWritten(wait);
        else
            m_port.waitForReadyRead(wait);
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<qint64>(ms, 1 << 30)));
    m_waits.append(&loop);
    // Timers, socket notifiers and painting go on; mouse and keys wait for the sequence.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_waits.removeOne(&loop);
}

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
