// Uploads: the script, the user-defined characters, page information and the file outputs.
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
#include <QStandardPaths>
#include <QThread>

#include <exception>
#include <vector>

using SerialFraming::FrameCommand;
namespace Text = TransferText;
using namespace TransferEngineDetail;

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
    // Bytes go in blocks; the bar follows the bytes that have left the line (not those
    // merely queued: at a low bit rate the buffers hold many seconds of the script); the
    // script stops only where the terminal answers.
    constexpr qsizetype Block = 1 << 14;
    if (m_progress) m_progress->Start(rec.maximum);
    const qint64 base = m_link.BytesHandedOut() + m_link.BytesQueued();
    qsizetype sent = 0;
    std::size_t next = 0;  // the next mark not yet passed
    long shown = -1;
    auto passProgress = [&](qint64 upTo) {
        long value = -1;
        while (next < rec.marks.size() && rec.marks[next].offset <= upTo) {
            if (!rec.marks[next].answer) value = rec.marks[next].value;
            ++next;
        }
        if (value >= 0 && value != shown && m_progress) m_progress->Advance(shown = value);
    };
    auto passLeft = [&] { passProgress(std::min<qint64>(sent, m_link.BytesLeftLine() - base)); };
    const QMetaObject::Connection leaving = connect(&m_link, &SerialLink::BytesHandedOutChanged, this, passLeft);
    bool stopped = false;
    auto sendTo = [&](qsizetype end) {
        while (sent < end) {
            if (aborted()) {
                // Finish the line in hand, so that the terminal never holds half a command.
                const bool atLineStart = sent == 0 || rec.bytes.at(sent - 1) == '\n';
                const qsizetype lf = rec.bytes.indexOf('\n', sent);
                const qsizetype lineEnd = atLineStart ? sent : (lf < 0 ? rec.bytes.size() : lf + 1);
                if (lineEnd > sent &&
                    !m_link.Write(QByteArray::fromRawData(rec.bytes.constData() + sent, lineEnd - sent)))
                    return false;
                sent = lineEnd;
                stopped = true;
                return false;
            }
            const qsizetype n = std::min(Block, end - sent);
            if (!m_link.Write(QByteArray::fromRawData(rec.bytes.constData() + sent, n))) return false;
            sent += n;
            passLeft();
        }
        return true;
    };
    bool ok = true;
    for (std::size_t i = 0; ok && i < rec.marks.size(); ++i) {
        if (!rec.marks[i].answer) continue;
        if (!(ok = sendTo(rec.marks[i].offset))) break;
        QString line;
        if (ReadLine(3.0, line)) logReceived(line);
        passLeft();
        if (m_link.IsFailed()) ok = false;
    }
    if (ok) ok = sendTo(rec.bytes.size()) && m_link.Flush();
    if (stopped) m_link.Flush();
    disconnect(leaving);
    // Whatever the estimate says, everything sent has been handed over now.
    passProgress(sent);
    if (m_progress) m_progress->Finish();
    if (stopped && !m_link.IsFailed()) {
        log(Text::Aborted());
        result = TransferResult();
        result.aborted = true;
        result.message = Text::Aborted();
        return false;
    }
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

bool TransferEngine::runFileExport(const QString& path, ScriptExport::Kind kind, bool withMaintenance,
                                   QString* detail) {
    class Progress : public ProgressSink {
    public:
        struct Stop {};
        explicit Progress(TransferProgress* p) : m_p(p) {}
        void SetValue(long v) override {
            ProgressSink::SetValue(v);
            if (m_p) m_p->Advance(v);
            // Unwinds the exporter; the file is then dropped like any failed one.
            if (m_p && m_p->Aborted()) throw Stop();
        }

    private:
        TransferProgress* m_p;
    };
    Progress progress(m_progress);
    QString failure;
    bool ok = true;
    bool exportFailed = true;  // false: the file itself could not be made
    try {
        if (m_progress) m_progress->Start(ScriptExport::Size(m_doc, kind));
        ScriptExport::FileOptions options;
        options.withMaintenance = withMaintenance;
        // The checksum scratch file is summed as far as it was written.
        options.keepPartial = !withMaintenance;
        ScriptExport::WriteScriptFile(m_doc, path, kind, progress, options, m_writer);
    } catch (const Progress::Stop&) {
        ok = false;
        exportFailed = false;
        failure = Text::Aborted();
    } catch (const ScriptExport::FileError& e) {
        ok = false;
        exportFailed = false;
        failure = e.message();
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
        if (exportFailed) ui().Message(Text::ExportError());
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

    // The bitmap area is erased for the pictures and fonts that the script brings back.
    const bool eraseBitmaps = m_doc.IsExportBitmap;

    // 1. Into upload mode; the terminal needs three seconds, in which the script is made.
    const qint64 ready = m_link.Clock().NowMs() + 3000;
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

QString TransferEngine::SumTempPath() { return ScriptExport::ChecksumFilePath(); }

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
    info.exportFailed = !runFileExport(path, ScriptExport::ChecksumKind(type), false, nullptr);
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
    Q_EMIT PageInfoComputed(info);
    return info;
}

// ---------------------------------------------------------------- files

bool TransferEngine::ExportScriptFile(const QString& path, QString* error) {
    return runFileExport(path, ScriptExport::KindForModel(m_doc.KSVTYPE), true, error);
}

bool TransferEngine::ExportGaijiFile(const QString& path, QString* error) {
    try {
        ScriptExport::WriteGaijiFile(path);
    } catch (const EvzError& e) {
        if (error) *error = e.message();
        return false;
    }
    return true;
}
