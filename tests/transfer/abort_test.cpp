// Stopping a script on its way ("中止" of the progress window): the upload ends at a line
// end without saving, the port stays usable for the next upload, and a stopped file
// export leaves the file as it was.

#include "transfer/TransferFixture.h"

#include "transfer/TransferText.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vizmo_test;

namespace {

// Asks to stop as soon as the bar first moves.
class StopAtFirstAdvance : public TransferProgress {
public:
    void Start(long) override { ++starts; }
    void Advance(long) override { stop = true; }
    bool Aborted() const override { return stop; }
    bool stop = false;
    int starts = 0;
};

class AbortTest : public TransferTest {};

} // namespace

TEST_F(AbortTest, StoppedUploadEndsAtALineEndAndTheNextUploadSucceeds) {
    // Far more than one block of writing. The KSV730 takes the script without answers.
    const QByteArray full = SampleScriptBytes(doc, 3, 1500);
    for (short type : {short(4), short(0)}) {
        SCOPED_TRACE(type);
        const bool answers = type != 0;
        engine->SetScriptWriter([answers](CVzDoc& d, ScriptExport::Kind, ScriptOut& out, ProgressSink& p) {
            WriteSampleScript(d, out, p, 3, 1500, answers);
        });
        ScriptedTerminal t;
        ASSERT_TRUE(t.ok());
        doc.PortNo = QString::fromStdString(t.DevicePath());
        doc.KSVTYPE = type;
        engine->ClosePort();
        ui.shown.clear();
        log.entries.clear();

        StopAtFirstAdvance stopper;
        engine->SetProgress(&stopper);
        const TransferResult stopped = engine->Upload(false);
        t.Settle();
        EXPECT_FALSE(stopped.ok);
        EXPECT_TRUE(stopped.aborted);
        EXPECT_EQ(stopped.message, TransferText::Aborted());
        EXPECT_TRUE(ui.shown.empty());  // the user asked for it: no message box
        EXPECT_TRUE(log.entries.contains(TransferText::Aborted()));
        EXPECT_EQ(stopper.starts, 1);
        const QByteArray received = t.Received();
        EXPECT_FALSE(t.Commands().contains("Fs"));  // nothing half-sent is saved
        EXPECT_TRUE(received.endsWith("\r\n"));
        EXPECT_LT(received.size(), full.size() / 2);
        EXPECT_TRUE(engine->IsPortOpen());

        // The same port, no stopping: the whole script arrives.
        engine->SetProgress(nullptr);
        ui.shown.clear();
        const TransferResult good = engine->Upload(false);
        t.Settle();
        EXPECT_TRUE(good.ok) << good.message.toStdString();
        EXPECT_FALSE(good.aborted);
        if (type == 4) {
            EXPECT_EQ(t.ScriptData(), full);
            EXPECT_TRUE(t.Commands().contains("Fs"));
        } else {
            EXPECT_TRUE(t.Received().endsWith(full));
        }
    }
}

TEST_F(AbortTest, StoppedFileExportLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    UseSampleScript(3, 200);
    StopAtFirstAdvance stopper;
    engine->SetProgress(&stopper);
    QString error;
    EXPECT_FALSE(engine->ExportScriptFile(path, &error));
    EXPECT_EQ(error, TransferText::Aborted());
    EXPECT_TRUE(ui.shown.empty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old\r\n"));
    engine->SetProgress(nullptr);
}
