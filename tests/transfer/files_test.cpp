// "ファイルに出力" and "外字ﾃﾞｰﾀｰﾌｧｲﾙ出力": the same bytes as the port gets, without a port.

#include "transfer/TransferFixture.h"

#include "core/Cp932.h"
#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "transfer/TransferText.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vizmo_test;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class FilesTest : public TransferTest {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_F(FilesTest, ScriptFileIsTheModelsScriptPlusTheMaintenanceLine) {
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    ScriptExport::Kind kind = ScriptExport::Kind::Ksv850;
    engine->SetScriptWriter([&](CVzDoc& d, ScriptExport::Kind k, ScriptOut& out, ProgressSink& p) {
        kind = k;
        WriteSampleScript(d, out, p, 3);
    });
    for (short type : {short(0), short(2), short(3), short(4)}) {
        doc.KSVTYPE = type;
        ASSERT_TRUE(engine->ExportScriptFile(path));
        EXPECT_EQ(kind, ScriptExport::KindForModel(type));
        EXPECT_EQ(ReadAll(path), SampleScriptBytes(doc, 3));
    }
    doc.Maintenance.Enable = true;
    doc.Maintenance.BackLight = 12;
    ASSERT_TRUE(engine->ExportScriptFile(path));
    EXPECT_EQ(ReadAll(path), SampleScriptBytes(doc, 3) + "FI,0,3,1,120,0,0\r\n");
    EXPECT_FALSE(engine->IsPortOpen());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FilesTest, FilesThatCannotBeCreatedGiveNoOutput) {
    QString error;
    EXPECT_FALSE(engine->ExportScriptFile(dir.filePath(QStringLiteral("no/such/folder/out.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(engine->ExportGaijiFile(dir.path(), &error));
    EXPECT_TRUE(ui.shown.empty());
}

// A script that fails halfway is reported, and the file is left as it was: a half
// script that looks whole must not wait on the disk for the next upload.
TEST_F(FilesTest, AFailingExportLeavesTheFileAsItWasAndSaysSo) {
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old script\r\n");
    }
    doc.Maintenance.Enable = true;
    engine->SetScriptWriter([](CVzDoc&, ScriptExport::Kind, ScriptOut& out, ProgressSink&) {
        out.WriteBytes("P0,{\r\n");
        throw EvzError(0, QStringLiteral("broken object"));
    });
    QString error;
    EXPECT_FALSE(engine->ExportScriptFile(path, &error));
    EXPECT_EQ(error, QStringLiteral("broken object"));
    EXPECT_EQ(ui.texts(), QStringList{TransferText::ExportError()});
    EXPECT_EQ(ReadAll(path), "old script\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

TEST_F(FilesTest, GaijiFileHoldsTheRecords) {
    const QString path = dir.filePath(QStringLiteral("gaiji.txt"));
    ASSERT_TRUE(engine->ExportGaijiFile(path));
    QByteArray expected;
    for (int code : GAIJI::Codes()) expected += Cp932::Encode(GAIJI::GaijiRecord(code));
    EXPECT_EQ(ReadAll(path), expected);
}

// With the document's real exporters, the window's file output gives the hand-written
// script of each model, the maintenance line included.
TEST_F(FilesTest, ScriptFileOfARealProjectMatchesTheExpectedScript) {
    const QString path = dir.filePath(QStringLiteral("real.txt"));
    for (int model : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(model);
        // A document per project, as the editor opens one: loading them all into one
        // would leave each model's pages in the next one's script.
        CVzDoc project;
        project.SetUi(&ui);
        project.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m%1.evz").arg(model));
        TransferEngine projectEngine(project, link, log);
        ASSERT_TRUE(projectEngine.ExportScriptFile(path));
        EXPECT_EQ(ReadAll(path), ReadAll(QStringLiteral(VIZMO_TEST_DATA "/script_m%1.txt").arg(model)));
    }
}
