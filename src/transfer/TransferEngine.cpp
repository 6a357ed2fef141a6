#include "transfer/TransferEngine.h"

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
#include <QStandardPaths>
#include <QThread>

#include <exception>
#include <vector>

using SerialFraming::FrameCommand;
namespace Text = TransferText;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A received line longer than this keeps only its beginning: a line that never ends
// cannot fill the memory while its time limit runs.
constexpr qsizetype MaxLineBytes = 4096;

} // namespace

// The script of one upload, produced before it is sent: the bytes, where the document
// raised ReqPespons (the terminal answers there), and the progress value at each point.
// Sending it is byte for byte what writing the export straight to the port would send,
// but the export's own work is done while the terminal is still starting up after "Ud".
struct TransferEngine::Recorded {
    struct Mark {
        qsizetype offset;
        bool answer;  // true: read the terminal's answer here; false: progress value
        long value;
    };
    QByteArray bytes;
    std::vector<Mark> marks;
    long maximum = 0;
    bool failed = false;
    QString failure;
};

// Marks the engine busy for the length of a sequence: the monitor and the manual
// commands keep off the port; afterwards the monitor takes what is left.
class TransferEngine::SequenceGuard {
public:
    explicit SequenceGuard(TransferEngine& e) : m_e(e), m_was(e.m_busy) { e.m_busy = true; }
    ~SequenceGuard() {
        m_e.m_busy = m_was;
        if (!m_was) m_e.resumeMonitor();
    }

private:
    TransferEngine& m_e;
    bool m_was;
};

TransferEngine::TransferEngine(CVzDoc& doc, SerialLink& link, TransferLog& log, QObject* parent)
    : QObject(parent), m_doc(doc), m_link(link), m_log(log), m_writer(&ScriptExport::Write) {
    m_commTimer.setSingleShot(true);
    m_commTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_commTimer, &QTimer::timeout, this, [this] {
        if (!m_awaitingComm) return;
        m_awaitingComm = false;
        m_monitorMode = MonitorMode::Normal;
        Q_EMIT KsvComm(QString());
    });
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

bool TransferEngine::OpenPort() {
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
    m_link.Close();
    m_openMessage = message;
    ui().Message(message);
    return false;
}

bool TransferEngine::SetSpeed(qint32 speed) {
    if (m_link.SetSpeed(speed)) return true;
    m_link.Close();
    ui().Message(Text::CommStateError());
    return false;
}

void TransferEngine::ClosePort() { m_link.Close(); }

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
    const QDeadlineTimer deadline(static_cast<qint64>(limitSeconds * 1000.0 + 0.5), Qt::PreciseTimer);
    if (!m_link.IsFailed()) {
        // An answer can only come to bytes that have left.
        if (!m_link.Flush()) return false;
    } else if (m_link.BytesAvailable() == 0) {
        // A failed link may still hold lines that came before the failure.
        return false;
    }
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

void TransferEngine::waitUntil(const QDeadlineTimer& deadline) {
    if (deadline.hasExpired()) return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(deadline.remainingTime()));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TransferEngine::WaitSeconds(double seconds) {
    waitUntil(QDeadlineTimer(static_cast<qint64>(seconds * 1000.0 + 0.5), Qt::PreciseTimer));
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
    const QDeadlineTimer overall(overallMs);
    QString line;
    for (;;) {
        if (!ReadLine(limit, line)) return false;
        if (logLines) logReceived(line);
        if (done(line)) return true;
        if (overall.hasExpired()) return false;
    }
}

// ---------------------------------------------------------------- scripts

void TransferEngine::recordScript(ScriptExport::Kind kind, Recorded& rec) {
    class Out : public ScriptOut {
    public:
        explicit Out(Recorded& r) : m_r(r) {}
        void WriteBytes(const QByteArray& bytes) override { m_r.bytes.append(bytes); }

    private:
        Recorded& m_r;
    };
    class Progress : public ProgressSink {
    public:
        explicit Progress(Recorded& r) : m_r(r) {}
        void SetValue(long v) override {
            ProgressSink::SetValue(v);
            // One progress point per position is enough.
            if (!m_r.marks.empty() && !m_r.marks.back().answer && m_r.marks.back().offset == m_r.bytes.size())
                m_r.marks.back().value = v;
            else
                m_r.marks.push_back({m_r.bytes.size(), false, v});
        }

    private:
        Recorded& m_r;
    };

    Out out(rec);
    Progress progress(rec);
    const QMetaObject::Connection answers = connect(
        &m_doc, &CVzDoc::ReqPespons, this, [&rec] { rec.marks.push_back({rec.bytes.size(), true, 0}); },
        Qt::DirectConnection);
    try {
        rec.maximum = ScriptExport::Size(m_doc, kind);
        m_writer(m_doc, kind, out, progress);
    } catch (const EvzError& e) {
        rec.failed = true;
        rec.failure = e.message();
    } catch (const std::exception& e) {
        rec.failed = true;
        rec.failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        rec.failed = true;
    }
    disconnect(answers);
}

// Sends a recorded script: at each ReqPespons point the terminal's answer is read
// (3 seconds) and logged. "エクスポートエラー" when the export failed or the port did.
bool TransferEngine::playScript(const Recorded& rec, TransferResult& result) {
    // A script that could not be made whole is not sent at all.
    if (rec.failed) {
        result = exportFailed(rec);
        return false;
    }
    // Bytes go in blocks; the bar follows the progress points the blocks pass; the
    // script stops only where the terminal answers.
    constexpr qsizetype Block = 1 << 14;
    if (m_progress) m_progress->Start(rec.maximum);
    qsizetype sent = 0;
    std::size_t next = 0;  // the next mark not yet passed
    long shown = -1;
    auto passProgress = [&] {
        long value = -1;
        while (next < rec.marks.size() && !rec.marks[next].answer && rec.marks[next].offset <= sent)
            value = rec.marks[next++].value;
        if (value >= 0 && value != shown && m_progress) m_progress->Advance(shown = value);
    };
    auto sendTo = [&](qsizetype end) {
        while (sent < end) {
            const qsizetype n = std::min(Block, end - sent);
            if (!m_link.Write(QByteArray::fromRawData(rec.bytes.constData() + sent, n))) return false;
            sent += n;
            passProgress();
        }
        return true;
    };
    bool ok = true;
    for (std::size_t i = 0; ok && i < rec.marks.size(); ++i) {
        if (!rec.marks[i].answer) continue;
        if (!(ok = sendTo(rec.marks[i].offset))) break;
        passProgress();
        if (next == i) ++next;
        QString line;
        if (ReadLine(3.0, line)) logReceived(line);
        if (m_link.IsFailed()) ok = false;
    }
    if (ok) ok = sendTo(rec.bytes.size()) && m_link.Flush();
    passProgress();
    if (m_progress) m_progress->Finish();
    if (!ok) {
        result = fail(Text::ExportError());
        return false;
    }
    return true;
}

TransferResult TransferEngine::exportFailed(const Recorded& rec) {
    if (!rec.failure.isEmpty()) log(QStringLiteral("!! ") + rec.failure);
    TransferResult result = fail(Text::ExportError());
    if (result.detail.isEmpty()) result.detail = rec.failure;
    return result;
}

bool TransferEngine::runFileExport(ScriptExport::Kind kind, ScriptOut& out, QString* detail) {
    class Progress : public ProgressSink {
    public:
        explicit Progress(TransferProgress* p) : m_p(p) {}
        void SetValue(long v) override {
            ProgressSink::SetValue(v);
            if (m_p) m_p->Advance(v);
        }

    private:
        TransferProgress* m_p;
    };
    Progress progress(m_progress);
    QString failure;
    bool ok = true;
    try {
        if (m_progress) m_progress->Start(ScriptExport::Size(m_doc, kind));
        m_writer(m_doc, kind, out, progress);
        if (auto* device = dynamic_cast<DeviceScriptOut*>(&out)) device->flush();
    } catch (const EvzError& e) {
        ok = false;
        failure = e.message();
    } catch (const std::exception& e) {
        ok = false;
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        ok = false;
    }
    if (m_progress) m_progress->Finish();
    if (!ok) {
        if (detail) *detail = failure;
        ui().Message(Text::ExportError());
    }
    return ok;
}

// ---------------------------------------------------------------- upload

TransferResult TransferEngine::Upload(bool verify) {
    SequenceGuard guard(*this);
    TransferResult result;
    if (!preparePort(result)) return result;
    const short type = m_doc.KSVTYPE;
    const ScriptExport::Kind kind = ScriptExport::KindForModel(type);

    // The KSV730 and the demonstration unit take the script as it is.
    if (type == 0 || type == 3) {
        Recorded rec;
        recordScript(kind, rec);
        if (!playScript(rec, result)) return result;
        result.ok = true;
        return result;
    }

    // The bitmap area is erased for the bitmaps that the script brings back. While this
    // version leaves the project's pictures or font sets out of the script, erasing would
    // only lose what the terminal holds: the user chooses between an upload that keeps
    // the area as it is and none at all.
    bool eraseBitmaps = m_doc.IsExportBitmap;
    if (eraseBitmaps && ScriptExport::LeavesOutBitmapData(m_doc, kind)) {
        if (ui().Question(Text::KeepBitmapAreaQuestion()) != CVzUi::Answer::Yes) return result;
        eraseBitmaps = false;
    }

    // 1. Into upload mode; the terminal needs three seconds, in which the script is made.
    const QDeadlineTimer ready(3000, Qt::PreciseTimer);
    if (!SendLine(FrameCommand(QStringLiteral("Ud")))) return failLink(Text::DataModeError());
    Recorded rec;
    recordScript(kind, rec);
    waitUntil(ready);
    if (rec.failed) {
        // Nothing has been erased yet: the terminal leaves upload mode with what it holds.
        SendLine(QStringLiteral("Uc"));
        return exportFailed(rec);
    }

    // 2. Data mode.
    QString line;
    if (!exchange(QStringLiteral(">FS"), QStringLiteral("FS"), 5, line)) return fail(Text::DataModeError());

    // 3. Page area: two answers.
    log(QStringLiteral(">Fpageerase"));
    if (!SendLine(QStringLiteral("Fpageerase"))) return fail(Text::PageEraseError());
    for (int i = 0; i < 2; ++i) {
        if (!ReadLine(30, line)) return fail(Text::PageEraseError());
        logReceived(line);
    }

    // 4. Bitmap area, when the script carries the bitmaps.
    if (eraseBitmaps) {
        log(QStringLiteral(">Fbiterase"));
        if (!SendLine(QStringLiteral("Fbiterase"))) return fail(Text::BitmapAreaEraseError());
        if (!ReadLine(30, line)) return fail(Text::BitmapAreaEraseError());
        logReceived(line);
        if (!ReadLine(30, line)) return fail(Text::BitmapEraseError());
        logReceived(line);
    }

    // 5. The script.
    if (!playScript(rec, result)) return result;

    // 6. Save.
    log(QStringLiteral(">Fs"));
    if (!SendLine(QStringLiteral("Fs"))) return fail(Text::DataModeEndError());
    const QString saveEnd = Text::DataSaveEnd() + CrLf;
    if (!readUntil(2, LineLoopLimitMs, [&](const QString& l) { return l == saveEnd; }, true))
        return fail(Text::DataModeEndError());

    // 7. Gaiji and the checksums.
    if (verify) {
        TransferResult g = gaijiSequence();
        if (!g.ok) return g;
        log(Text::GaijiWritten());
        if (!SendLine(QString())) return failLink(QString());
        const PageInfo info = GetPageInfo();
        log(Text::PageInfoMarker());
        QString pageAnswer, gaijiAnswer;
        if (!SendLine(QStringLiteral("Fb"))) return failLink(QString());
        if (ReadLine(10, pageAnswer)) logReceived(pageAnswer);
        if (!SendLine(QStringLiteral("Fc"))) return failLink(QString());
        if (ReadLine(10, gaijiAnswer)) logReceived(gaijiAnswer);
        if (m_link.IsFailed()) return failLink(QString());
        const bool match = pageAnswer == info.pageSumText + CrLf && gaijiAnswer == info.gaijiSumText + CrLf;
        log(match ? Text::ChecksumsMatch() : Text::ChecksumsDiffer());
        result.checksums = match ? TransferResult::Checksums::Match : TransferResult::Checksums::Differ;
    }

    // 8. The maintenance settings.
    const CVzMaintenance& m = maintenance();
    if (m.Enable) {
        if (!SendLine(m.getExport())) return failLink(QString());
        if (ReadLine(10, line)) {
            logReceived(line);
        } else {
            if (m_link.IsFailed()) return failLink(QString());
            ui().Message(Text::MaintenanceError(), Text::WarningCaption());
        }
    }

    // 9, 10. Out of upload mode.
    if (!SendLine(QStringLiteral("Uc"))) return failLink(QString());
    result.ok = true;
    result.message = Text::UploadFinished();
    ui().Message(result.message, Text::InformationCaption());
    return result;
}

// ---------------------------------------------------------------- gaiji

bool TransferEngine::sendGaijiRecords(bool waitForAnswers) {
    for (int code = GAIJI::FirstCode; code <= GAIJI::LastCode; ++code) {
        if (code != GAIJI::SkippedCode) {
            if (!m_link.Write(Cp932::Encode(GAIJI::GaijiRecord(code)))) return false;
        }
        // The terminal's answer to each record; the position of F07F waits too.
        if (waitForAnswers) {
            QString line;
            if (ReadLine(1, line)) logReceived(line);
            if (m_link.IsFailed()) return false;
        }
    }
    return m_link.Flush();
}

TransferResult TransferEngine::gaijiSequence() {
    QString line;
    if (!SendLine(QString()) || !SendLine(QString())) return fail(Text::DataModeError());
    if (!exchange(QStringLiteral(">FG"), QStringLiteral("FG"), 5, line)) return fail(Text::DataModeError());
    log(QStringLiteral(">Fgaijierase"));
    if (!SendLine(QStringLiteral("Fgaijierase"))) return fail(Text::GaijiAreaAreaEraseError());
    if (!ReadLine(30, line)) return fail(Text::GaijiAreaAreaEraseError());
    logReceived(line);
    if (!ReadLine(30, line)) return fail(Text::GaijiAreaEraseError());
    logReceived(line);
    if (!sendGaijiRecords(true)) return fail(Text::GaijiModeEndError());
    log(QStringLiteral(">Fg"));
    if (!SendLine(QStringLiteral("Fg"))) return fail(Text::GaijiModeEndError());
    const QString saveEnd = Text::GaijiSaveEnd() + CrLf;
    if (!readUntil(2, LineLoopLimitMs, [&](const QString& l) { return l == saveEnd; }, true))
        return fail(Text::GaijiModeEndError());
    TransferResult ok;
    ok.ok = true;
    return ok;
}

TransferResult TransferEngine::UploadGaiji() {
    SequenceGuard guard(*this);
    TransferResult result;
    if (!preparePort(result)) return result;
    return gaijiSequence();
}

// ---------------------------------------------------------------- page information

QString TransferEngine::SumTempPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("SUMTEMP.tmp"));
}

PageInfo TransferEngine::GetPageInfo() {
    PageInfo info;
    const bool savedBitmap = m_doc.IsExportBitmap;
    m_doc.IsExportBitmap = true;
    const short type = m_doc.KSVTYPE;

    // The checksum file: the script of the terminal's data format with every bitmap.
    // A KSV740 gets its own script, the one its upload sends, so that its checksum
    // compares like with like.
    const QString path = SumTempPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));  // two programs at once take turns
    lock.setStaleLockTime(60000);
    lock.tryLock(30000);
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            DeviceScriptOut out(&file);
            const ScriptExport::Kind kind = type == 2 ? ScriptExport::Kind::Ksv740 : ScriptExport::Kind::Ksv850;
            info.exportFailed = !runFileExport(kind, out, nullptr);
        } else {
            info.exportFailed = true;
        }
    }
    if (type != 0 && type != 3) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            if (type == 1)
                ScriptChecksum::fnCHECKSUM(file, info.checksum, info.bitmapSize, info.pageSize);
            else
                ScriptChecksum::fnCHECKSUM650(file, info.checksum, info.bitmapSize, info.pageSize);
        }
    }
    lock.unlock();

    info.gaijiChecksum = GAIJI::GaijiChecksum();
    info.pageSumText = ScriptChecksum::SumText(info.checksum);
    info.pageSizeText = QString::number(info.pageSize);
    info.bmpSizeText = QString::number(info.bitmapSize);
    info.gaijiSumText = ScriptChecksum::SumText(info.gaijiChecksum);
    info.pageTooLarge = info.pageSize > 655343;
    info.bitmapTooLarge = info.bitmapSize > 904959;
    if (info.pageTooLarge) ui().Message(Text::PageSizeTooLarge(), Text::WarningCaption());
    if (info.bitmapTooLarge) ui().Message(Text::BitmapSizeTooLarge(), Text::WarningCaption());
    m_doc.IsExportBitmap = savedBitmap;
    return info;
}

// ---------------------------------------------------------------- KSV-DX27

// The writer talks at 38400 bit/s; the port goes back to the document's speed at every
// end of a writer command.
class TransferEngine::WriterSpeed {
public:
    explicit WriterSpeed(TransferEngine& e) : m_e(e), m_ok(e.SetSpeed(38400)) {}
    ~WriterSpeed() {
        if (m_e.m_link.IsOpen()) m_e.SetSpeed(m_e.m_doc.ComSpeed);
    }
    bool ok() const { return m_ok; }

private:
    TransferEngine& m_e;
    bool m_ok;
};

TransferResult TransferEngine::Dx27Write(const Dx27Options& options) {
    SequenceGuard guard(*this);
    TransferResult result;
    if (!preparePort(result)) return result;
    // Every end puts back the bitmap flag and the port's own speed.
    struct RestoreBitmap {
        CVzDoc& doc;
        bool saved;
        ~RestoreBitmap() { doc.IsExportBitmap = saved; }
    } restoreBitmap{m_doc, m_doc.IsExportBitmap};
    m_doc.IsExportBitmap = options.bitmaps;
    WriterSpeed writerSpeed(*this);
    if (!writerSpeed.ok()) {
        result.message = Text::CommStateError();
        return result;
    }

    // The script is made before the writer hears anything: one that cannot be made
    // whole leaves the writer untouched.
    Recorded rec;
    recordScript(ScriptExport::Kind::Ksv850, rec);
    if (rec.failed) return exportFailed(rec);

    if (!SendLine(QStringLiteral("S"))) return fail(Text::DataModeError());
    bool full = false;
    const bool found = readUntil(
        5, LineLoopLimitMs,
        [&](const QString& l) {
            // The writer's own line: read without exceptions, so that a line such as
            // "data1e999" is an unknown line, not the end of the program.
            if (l.startsWith(QLatin1String("data")) && SerialFraming::ReceivedNumber(l.mid(4)) == 2) {
                full = true;
                return true;
            }
            return l.startsWith(QLatin1String("firm"));
        },
        false);
    if (!found) return fail(Text::DataModeError());
    if (full) {
        SendLine(QStringLiteral("Q"));
        return fail(Text::WriterFull());
    }

    static const char* const speedCodes[] = {"0", "1", "2", "3"};
    const int speed = (options.speedIndex >= 0 && options.speedIndex <= 3) ? options.speedIndex : 0;
    bool sent = SendLine(QStringLiteral("NAME ") + options.dataName) &&
                SendLine(QStringLiteral("BAUD ") + QLatin1String(speedCodes[speed]));
    const CVzMaintenance& m = maintenance();
    if (sent && m.Enable) sent = SendLine(m.getExport());
    if (!sent) return fail(Text::DataModeError());
    QString line;
    if (!SendLine(QStringLiteral("FS")) || !ReadLine(5, line)) return fail(Text::DataModeError());
    logReceived(line);

    if (!playScript(rec, result)) return result;

    log(QStringLiteral(">Fs"));
    if (!SendLine(QStringLiteral("Fs"))) return failLink(QString());
    if (options.gaiji) {
        log(QStringLiteral(">FG"));
        if (!SendLine(QStringLiteral("FG")) || !sendGaijiRecords(false)) return failLink(QString());
        log(QStringLiteral(">Fg"));
        if (!SendLine(QStringLiteral("Fg"))) return failLink(QString());
    }
    WaitSeconds(1);
    if (!SendLine(QStringLiteral("!"))) return failLink(QString());
    WaitSeconds(1);
    if (!SendLine(QStringLiteral("Q")) || !SendLine(QString())) return failLink(QString());
    result.ok = true;
    result.message = Text::UploadFinished();
    ui().Message(result.message, Text::InformationCaption());
    return result;
}

TransferResult TransferEngine::Dx27Erase() {
    SequenceGuard guard(*this);
    TransferResult result;
    if (!preparePort(result)) return result;
    WriterSpeed writerSpeed(*this);
    if (!writerSpeed.ok()) {
        result.message = Text::CommStateError();
        return result;
    }
    if (!SendLine(QStringLiteral("S")) || !SendLine(QStringLiteral("E"))) return fail(Text::DataModeError());
    const QString end = Text::DataEraseEnd();
    if (!readUntil(60, EraseLoopLimitMs, [&](const QString& l) { return l.startsWith(end); }, true))
        return fail(Text::DataModeError());
    if (!SendLine(QStringLiteral("Q"))) return failLink(QString());
    result.ok = true;
    result.message = Text::EraseFinished();
    ui().Message(result.message, Text::InformationCaption());
    return result;
}

TransferResult TransferEngine::Dx27List() {
    SequenceGuard guard(*this);
    TransferResult result;
    if (!preparePort(result)) return result;
    WriterSpeed writerSpeed(*this);
    if (!writerSpeed.ok()) {
        result.message = Text::CommStateError();
        return result;
    }
    if (!SendLine(QStringLiteral("S"))) return fail(Text::DataModeError());
    if (!readUntil(5, LineLoopLimitMs, [](const QString& l) { return l.startsWith(QLatin1String("firm")); }, true))
        return fail(Text::DataModeError());
    if (!SendLine(QStringLiteral("L"))) return failLink(QString());
    // The listing: lines while each comes within a second.
    const QDeadlineTimer overall(LineLoopLimitMs);
    QString line;
    while (!overall.hasExpired() && ReadLine(1, line)) logReceived(line);
    if (!SendLine(QStringLiteral("Q"))) return failLink(QString());
    ReadLine(5, line);
    if (m_link.IsFailed()) return failLink(QString());
    result.ok = true;
    return result;
}

// ---------------------------------------------------------------- utilities

bool TransferEngine::canSend() const { return m_link.IsOpen() && !m_busy; }

// The KSV730 takes its old command unframed; the framed-command models (codes 1, 4, 5)
// the framed one; the others take nothing.
bool TransferEngine::sendUtility(const QString& old730, const QString& framed) {
    if (!canSend()) return false;
    const short type = m_doc.KSVTYPE;
    if (type == 0) {
        if (old730.isEmpty()) return false;
        return SendLine(old730);
    }
    if (type == 1 || type == 4 || type == 5) return SendLine(FrameCommand(framed));
    return false;
}

void TransferEngine::GetKsvInfo() {
    m_monitorMode = MonitorMode::TerminalInfo;  // even when nothing can be sent
    if (!canSend()) return;
    const short type = m_doc.KSVTYPE;
    if (type == 0) {
        SendLine(QStringLiteral("V")) && SendLine(QStringLiteral("b"));
    } else if (type == 1 || type == 4 || type == 5) {
        SendLine(FrameCommand(QStringLiteral("UV"))) && SendLine(FrameCommand(QStringLiteral("UB")));
    }
}

void TransferEngine::Calibration() {
    const short type = m_doc.KSVTYPE;
    if (!canSend() || !(type == 0 || type == 1 || type == 4 || type == 5)) return;
    // The terminal answers the calibration with a line that is not for the log.
    m_monitorMode = MonitorMode::Swallow;
    sendUtility(QStringLiteral("Q"), QStringLiteral("UQ"));
}

void TransferEngine::ContrastUp() { sendUtility(QStringLiteral("J1"), QStringLiteral("UJ,1")); }

void TransferEngine::ContrastDown() { sendUtility(QStringLiteral("J0"), QStringLiteral("UJ,0")); }

void TransferEngine::UtiSave() { sendUtility(QString(), QStringLiteral("US")); }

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

// ---------------------------------------------------------------- files

bool TransferEngine::ExportScriptFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    DeviceScriptOut out(&file);
    if (!runFileExport(ScriptExport::KindForModel(m_doc.KSVTYPE), out, error)) return false;
    const CVzMaintenance& m = maintenance();
    try {
        if (m.Enable) Vizmo_Define::WriteText(m.getExport() + CrLf, out);
        out.flush();
    } catch (const EvzError& e) {
        if (error) *error = e.message();
        ui().Message(Text::ExportError());
        return false;
    }
    return true;
}

bool TransferEngine::ExportGaijiFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    try {
        DeviceScriptOut out(&file);
        GAIJI::WriteGaijiFile(out);
        out.flush();
    } catch (const EvzError& e) {
        if (error) *error = e.message();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- monitor

void TransferEngine::StartMonitor() {
    m_monitorOn = true;
    resumeMonitor();
}

void TransferEngine::StopMonitor() {
    m_monitorOn = false;
    m_commTimer.stop();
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
    const QDeadlineTimer now(0);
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
        m_commTimer.stop();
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
        m_commTimer.start(3000);
        break;
    }
}
