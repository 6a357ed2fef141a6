// The engine itself, its port, line reading, the manual terminal and the receive monitor.
#include "transfer/TransferEngine_p.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "media/GAIJI.h"
#include "core/CVzMaintenance.h"
#include "transfer/ScriptChecksum.h"
#include "transfer/SerialFraming.h"
#include "transfer/SerialLink.h"
#include "transfer/TransferText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <exception>
#include <vector>

using SerialFraming::FrameCommand;
namespace Text = TransferText;
using namespace TransferEngineDetail;

TransferEngine::TransferEngine(CVzDoc& doc, SerialLink& link, TransferLog& log, QObject* parent)
    : QObject(parent), m_doc(doc), m_link(link), m_log(log), m_writer(&ScriptExport::Write) {
    connect(&m_link, &SerialLink::DataArrived, this, &TransferEngine::onMonitorData);
}

TransferEngine::~TransferEngine() = default;

void TransferEngine::SetScriptWriter(ScriptWriter writer) {
    m_writer = writer ? std::move(writer) : ScriptWriter(&ScriptExport::Write);
}

CVzUi& TransferEngine::ui() const { return m_ui ? *m_ui : m_doc.Ui(); }

void TransferEngine::log(const QString& entry) { m_log.AddLog(entry); }

void TransferEngine::logReceived(const QString& line) {
    log(line.endsWith(CrLf) ? line.chopped(2) : line);
}

TransferResult TransferEngine::fail(const QString& message) {
    TransferResult r;
    r.ok = false;
    r.message = message;
    if (m_link.IsFailed()) {
        r.detail = m_link.FailureText();
        if (!r.detail.isEmpty()) log(QStringLiteral("!! ") + r.detail);
    }
    ui().Message(message);
    return r;
}

TransferResult TransferEngine::failLink(const QString& message) {
    return fail(message.isEmpty() ? Text::LinkLost() : message);
}

const CVzMaintenance& TransferEngine::maintenance() const { return m_doc.Maintenance; }

// ---------------------------------------------------------------- port

bool TransferEngine::OpenPort(bool quiet) {
    // A healthy port on the device named in the settings is kept.
    if (m_link.IsOpen() && m_link.PortName() == m_doc.PortNo && (!m_link.IsFailed() || m_link.Recover())) return true;
    m_link.Close();
    QString message;
    switch (m_link.Open(m_doc.PortNo, m_doc.ComSpeed)) {
    case SerialLink::OpenStatus::Opened:
        // The tty driver raises DTR and RTS when it opens a port. The terminal's line uses
        // neither: DTR goes low and stays low, RTS follows the RTS box alone. A port
        // without these lines (a pseudo-terminal) refuses, which changes nothing.
        m_link.Modem().SetDtr(false);
        m_link.Modem().SetRts(m_rts);
        return true;
    case SerialLink::OpenStatus::OpenFailed: message = Text::PortOpenError(); break;
    case SerialLink::OpenStatus::StateRefused: message = Text::CommStateError(); break;
    case SerialLink::OpenStatus::BufferRefused: message = Text::CommBufferError(); break;
    case SerialLink::OpenStatus::TimeoutRefused: message = Text::TimeOutSettingError(); break;
    }
    const QString reason = m_link.FailureText();
    m_link.Close();
    m_openMessage = message;
    log(reason.isEmpty() ? QStringLiteral("!! ") + message : QStringLiteral("!! %1 (%2)").arg(message, reason));
    if (!quiet) ui().Message(message);
    return false;
}

bool TransferEngine::SetSpeed(qint32 speed) {
    if (m_link.SetSpeed(speed)) return true;
    m_link.Close();
    ui().Message(Text::CommStateError());
    return false;
}

void TransferEngine::ClosePort() { m_link.Close(); }

QString TransferEngine::ModelInAnswer(const QString& answer) {
    static const QRegularExpression model(QStringLiteral("KSV\\d{3}"));
    const QRegularExpressionMatch m = model.match(answer.toUpper());
    return m.hasMatch() ? m.captured(0) : QString();
}

QStringList TransferEngine::ModelNames(short ksvType) {
    switch (ksvType) {
    case 0: return {QStringLiteral("KSV730")};
    case 1: return {QStringLiteral("KSV850")};
    case 2: return {QStringLiteral("KSV740")};
    case 3: return {QStringLiteral("KSV850"), QStringLiteral("KSV650")};
    case 5: return {QStringLiteral("KSV640")};
    default: return {QStringLiteral("KSV650")};
    }
}

bool TransferEngine::SetRts(bool on) {
    m_rts = on;
    return m_link.IsOpen() && m_link.Modem().SetRts(on);
}

bool TransferEngine::IsPortOpen() const { return m_link.IsOpen(); }

// A sequence starts on a usable port: a stalled link is recovered, a dead or closed one
// opened again (with the port's own message when that fails).
bool TransferEngine::preparePort(TransferResult& result) {
    if (OpenPort()) return true;
    result.ok = false;
    result.message = m_openMessage;
    return false;
}

// ---------------------------------------------------------------- lines

bool TransferEngine::ReadLine(double limitSeconds, QString& line) {
    line.clear();
    if (!m_link.IsFailed()) {
        // An answer can only come to bytes that have left.
        if (!m_link.Flush()) return false;
    } else if (m_link.BytesAvailable() == 0) {
        // A failed link may still hold lines that came before the failure.
        return false;
    }
    // The limit counts from the moment the bytes sent before have left the line: at a
    // low bit rate the device's buffer alone takes seconds to empty.
    const qint64 deadline = m_link.DrainedAtMs() + static_cast<qint64>(limitSeconds * 1000.0 + 0.5);
    QByteArray bytes;
    for (;;) {
        char c = 0;
        switch (m_link.ReadByte(c, deadline)) {
        case SerialLink::ReadStatus::Byte:
            if (c == '\r') {
                line = SerialFraming::DecodeReceived(bytes) + CrLf;
                return true;
            }
            if (c != '\n' && bytes.size() < MaxLineBytes) bytes.append(c);
            break;
        case SerialLink::ReadStatus::TimedOut:
        case SerialLink::ReadStatus::Failed:
            return false;
        }
    }
}

void TransferEngine::waitUntil(qint64 deadlineMs) {
    TransferClock& clock = m_link.Clock();
    // A wait ends early when the port has news; this one is for the time alone.
    while (!clock.HasPassed(deadlineMs)) clock.WaitUntil(deadlineMs);
}

void TransferEngine::WaitSeconds(double seconds) {
    waitUntil(m_link.Clock().NowMs() + static_cast<qint64>(seconds * 1000.0 + 0.5));
}

bool TransferEngine::SendLine(const QString& text) {
    return m_link.Write(Cp932::Encode(text + CrLf)) && m_link.Flush();
}

// Log the marker, send the command, read the answer and log it.
bool TransferEngine::exchange(const QString& marker, const QString& command, double limit, QString& line) {
    if (!marker.isEmpty()) log(marker);
    if (!SendLine(command)) return false;
    if (!ReadLine(limit, line)) return false;
    logReceived(line);
    return true;
}

// Reads lines (each within limit, all within overallMs), logging them when asked, until
// done() accepts one. False when a line does not come in time.
bool TransferEngine::readUntil(double limit, int overallMs, const std::function<bool(const QString&)>& done,
                               bool logLines) {
    const qint64 overall = m_link.Clock().NowMs() + overallMs;
    QString line;
    for (;;) {
        if (!ReadLine(limit, line)) return false;
        if (logLines) logReceived(line);
        if (done(line)) return true;
        if (m_link.Clock().HasPassed(overall)) return false;
    }
}

// ---------------------------------------------------------------- manual terminal

void TransferEngine::Send(const QString& text, bool framed, const QString& prefix) {
    if (!canSend()) return;
    const QString line = framed ? FrameCommand(text) : text;
    log(prefix + line);
    SendLine(line);
}

void TransferEngine::SendAck() { Send(QString(QChar(SerialFraming::ACK)), false); }

void TransferEngine::SendNak() { Send(QString(QChar(SerialFraming::NAK)), false); }

void TransferEngine::SendFileLines(const QStringList& lines, bool framed) {
    for (const QString& l : lines) Send(l, framed, QStringLiteral("="));
}

void TransferEngine::SendPageSelect(int page) {
    if (!canSend()) return;
    SendLine(FrameCommand(QStringLiteral("MWS,Page,") + QString::number(page)));
}

// ---------------------------------------------------------------- monitor

void TransferEngine::StartMonitor() {
    m_monitorOn = true;
    resumeMonitor();
}

void TransferEngine::StopMonitor() {
    m_monitorOn = false;
    ++m_commWait;
    m_awaitingComm = false;
}

bool TransferEngine::Cts() {
    const bool on = m_link.IsOpen() && m_link.Modem().ModemStatus() != 0;
    return on;
}

void TransferEngine::resumeMonitor() {
    if (m_monitorOn && m_link.BytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TransferEngine::onMonitorData, Qt::QueuedConnection);
}

void TransferEngine::onMonitorData() {
    if (!m_monitorOn || m_busy) return;
    const qint64 now = m_link.Clock().NowMs();
    char c = 0;
    while (m_link.BytesAvailable() > 0 && m_link.ReadByte(c, now) == SerialLink::ReadStatus::Byte) {
        if (c == '\n') continue;
        if (c == '\r') {
            const QByteArray line = m_monitorLine;
            m_monitorLine.clear();
            monitorLine(line);
            if (!m_monitorOn || m_busy) break;
            continue;
        }
        if (m_monitorLine.size() < MaxLineBytes) m_monitorLine.append(c);
    }
    Q_EMIT CtsChanged(Cts());
}

void TransferEngine::monitorLine(const QByteArray& bytes) {
    const QString text = SerialFraming::DecodeReceived(bytes);
    if (m_awaitingComm) {
        m_awaitingComm = false;
        ++m_commWait;
        m_monitorMode = MonitorMode::Normal;
        Q_EMIT KsvComm(SerialFraming::StripControlCodes(text));
        return;
    }
    switch (m_monitorMode) {
    case MonitorMode::Normal: log(text); break;
    case MonitorMode::Swallow: m_monitorMode = MonitorMode::Normal; break;
    case MonitorMode::TerminalInfo:
        Q_EMIT KsvVersion(SerialFraming::StripControlCodes(text));
        // The communication settings follow within three seconds, or the box stays empty.
        m_awaitingComm = true;
        m_link.Clock().CallAt(m_link.Clock().NowMs() + 3000, this, [this, wait = ++m_commWait] {
            if (!m_awaitingComm || wait != m_commWait) return;
            m_awaitingComm = false;
            m_monitorMode = MonitorMode::Normal;
            Q_EMIT KsvComm(QString());
        });
        break;
    }
}
