// The KSV-DX27 data writer commands.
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

// ---------------------------------------------------------------- KSV-DX27

// The writer talks at 38400 bit/s; the port goes back to the document's speed at every
// end of a writer command.
class TransferEngine::WriterSpeed {
public:
    // The switch to 38400 happens at construction and ok() reports whether it took; the destructor
    // restores the document's ComSpeed even when that switch failed.
    explicit WriterSpeed(TransferEngine& e) : m_e(e), m_ok(e.SetSpeed(38400)) {}
    ~WriterSpeed() {
        // A link that closed during the sequence is not touched.
        if (m_e.m_link.IsOpen()) m_e.SetSpeed(m_e.m_doc.ComSpeed);
    }
    bool ok() const { return m_ok; }

private:
    TransferEngine& m_e;
    bool m_ok;
};

// The steps run in a fixed order: record the script, enter the writer's mode with "S", wait for
// its reply, send NAME and BAUD plus the maintenance line if enabled, then "FS", the script, "Fs",
// the optional gaiji block, "!" and "Q". Locals are destroyed in reverse order, so the port speed
// is restored first, then the bitmap flag, and last the guard, which resumes the monitor.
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
    // The wait ends on a "firm" line, or on a "data" line whose number reads as 2. For example,
    // "data2" sets full, while "data1" keeps the wait going.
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
        // "Q" takes the writer out of its mode before the failure is reported; its send result is
        // ignored because the sequence fails either way.
        SendLine(QStringLiteral("Q"));
        return fail(Text::WriterFull());
    }

    static const char* const speedCodes[] = {"0", "1", "2", "3"};
    // An index outside 0..3 falls back to code "0"; for example, 7 sends "BAUD 0".
    const int speed = (options.speedIndex >= 0 && options.speedIndex <= 3) ? options.speedIndex : 0;
    bool sent = SendLine(QStringLiteral("NAME ") + options.dataName) &&
                SendLine(QStringLiteral("BAUD ") + QLatin1String(speedCodes[speed]));
    const CVzMaintenance& m = maintenance();
    // Because each send is chained on the one before, no later line goes out after a send has
    // failed.
    if (sent && m.Enable) sent = SendLine(m.getExport());
    if (!sent) return fail(Text::DataModeError());
    QString line;
    // The reply to "FS" is only logged, not checked; the sequence fails only when no line arrives
    // at all.
    if (!SendLine(QStringLiteral("FS")) || !ReadLine(5, line)) return fail(Text::DataModeError());
    logReceived(line);

    // On failure, playScript has already filled in result, so it is returned as it stands.
    if (!playScript(rec, result)) return result;

    log(QStringLiteral(">Fs"));
    if (!SendLine(QStringLiteral("Fs"))) return failLink(QString());
    if (options.gaiji) {
        log(QStringLiteral(">FG"));
        // The gaiji records are sent between "FG" and "Fg", and each marker is logged before it is
        // sent.
        if (!SendLine(QStringLiteral("FG")) || !sendGaijiRecords(false)) return failLink(QString());
        log(QStringLiteral(">Fg"));
        if (!SendLine(QStringLiteral("Fg"))) return failLink(QString());
    }
    WaitSeconds(1);
    if (!SendLine(QStringLiteral("!"))) return failLink(QString());
    WaitSeconds(1);
    // An empty line follows the closing "Q".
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
    // Erasing gets a limit of 60 rather than the 5 used elsewhere, and waits for a line beginning
    // with the erase-end text.
    if (!readUntil(60, EraseLoopLimitMs, [&](const QString& l) { return l.startsWith(end); }, true))
        return fail(Text::DataModeError());
    if (!SendLine(QStringLiteral("Q"))) return failLink(QString());
    result.ok = true;
    result.message = Text::EraseFinished();
    ui().Message(result.message, Text::InformationCaption());
    return result;
}

// Lists the writer's contents into the log only; the result carries no message when it succeeds.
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
    const qint64 overall = m_link.Clock().NowMs() + LineLoopLimitMs;
    QString line;
    while (!m_link.Clock().HasPassed(overall) && ReadLine(1, line)) logReceived(line);
    if (!SendLine(QStringLiteral("Q"))) return failLink(QString());
    // The reply to "Q" is read and dropped; only a link that has failed by this point turns the
    // result into a failure.
    ReadLine(5, line);
    if (m_link.IsFailed()) return failLink(QString());
    result.ok = true;
    return result;
}
