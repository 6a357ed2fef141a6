// The page checksum and the two sizes of a script, their display, the size warnings and
// the page information pre-pass.

#include "transfer/TransferFixture.h"

#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "transfer/ScriptChecksum.h"
#include "transfer/TransferText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vizmo_test;

namespace {

ScriptChecksum::Sums SumsOf(const QByteArray& script) {
    QBuffer buffer;
    buffer.setData(script);
    buffer.open(QIODevice::ReadOnly);
    ScriptChecksum::Sums s;
    ScriptChecksum::fnCHECKSUM650(buffer, s.checksum, s.bitmapSize, s.pageSize);
    return s;
}

// The page section of the golden script: 64 bytes, CRC-32 3f8fe0d8.
const QByteArray Pages = "P0,{\r\nMS000,0,0,1\r\n}\r\nP1,e0{\r\nMI\r\nME\r\nDB,10,20,109,69,ff,00\r\n}\r\n";
// A 3 x 2 picture (4 + 6 bytes) and a font block of two bytes (4 + 2 bytes).
const QByteArray Bitmaps = "B1\r\n3, 2\r\nff,e0,1c\r\n03,00,ff\r\nC0,8,2,2\r\n3c,42\r\n";

} // namespace

TEST(ScriptChecksum, GoldenScript) {
    const ScriptChecksum::Sums s = SumsOf(Bitmaps + Pages);
    EXPECT_EQ(quint32(s.checksum), 0x3f8fe0d8u);
    EXPECT_EQ(s.pageSize, 64);
    EXPECT_EQ(s.bitmapSize, 16);
    EXPECT_EQ(ScriptChecksum::SumText(s.checksum), QStringLiteral("d8H"));
}

TEST(ScriptChecksum, LineEndsAndBitmapsDoNotChangeThePageChecksum) {
    const ScriptChecksum::Sums full = SumsOf(Bitmaps + Pages);
    const ScriptChecksum::Sums pagesOnly = SumsOf(Pages);
    EXPECT_EQ(pagesOnly.checksum, full.checksum);
    EXPECT_EQ(pagesOnly.pageSize, full.pageSize);
    EXPECT_EQ(pagesOnly.bitmapSize, 0);
    QByteArray lf = Bitmaps + Pages;
    lf.replace("\r\n", "\n");
    const ScriptChecksum::Sums lfOnly = SumsOf(lf);
    EXPECT_EQ(lfOnly.checksum, full.checksum);
    EXPECT_EQ(lfOnly.pageSize, full.pageSize);
    EXPECT_EQ(lfOnly.bitmapSize, full.bitmapSize);
    // The last line without its line end counts the same.
    EXPECT_EQ(SumsOf(Pages.chopped(2)).checksum, full.checksum);
    // Any changed byte of the page section shows.
    QByteArray changed = Pages;
    changed[40] = '8';
    EXPECT_NE(SumsOf(changed).checksum, full.checksum);
    EXPECT_EQ(SumsOf(QByteArray()).pageSize, 0);
}

// The bitmap size of a project's own script counts its picture blocks: 4 bytes and a
// byte per pixel each (2 x 1 and 17 x 2), and the blocks leave the page sums alone.
TEST(ScriptChecksum, CountsTheBitmapBlocksOfAProjectScript) {
    CVzDoc doc;
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/pictures_project.evz"));
    auto sums = [&doc](bool bitmaps) {
        doc.IsExportBitmap = bitmaps;
        BufferScriptOut out;
        ProgressSink progress;
        ScriptExport::Write(doc, ScriptExport::ChecksumKind(doc.KSVTYPE), out, progress);
        return SumsOf(out.bytes());
    };
    const ScriptChecksum::Sums with = sums(true), without = sums(false);
    EXPECT_EQ(with.bitmapSize, (4 + 2) + (4 + 34));
    EXPECT_EQ(without.bitmapSize, 0);
    EXPECT_EQ(with.pageSize, without.pageSize);
    EXPECT_EQ(with.checksum, without.checksum);
}

TEST(ScriptChecksum, ShownAsTheLowByteInHex) {
    EXPECT_EQ(ScriptChecksum::SumText(10), QStringLiteral("0aH"));
    EXPECT_EQ(ScriptChecksum::SumText(63), QStringLiteral("3fH"));
    EXPECT_EQ(ScriptChecksum::SumText(300), QStringLiteral("2cH"));
    EXPECT_EQ(ScriptChecksum::SumText(-1), QStringLiteral("ffH"));
}

// ---- the page information pre-pass ----

namespace {

class PageInfoTest : public TransferTest {
protected:
    // A script whose page section is exactly pageSize bytes and whose bitmap data is
    // exactly bitmapSize bytes (at least 4 and 6).
    void UseSizedScript(qint64 pageSize, qint64 bitmapSize) {
        engine->SetScriptWriter([=, this](CVzDoc&, ScriptExport::Kind kind, ScriptOut& out, ProgressSink&) {
            lastKind = kind;
            QByteArray s;
            if (bitmapSize > 0) {
                s += "B1\r\n1000, 1000\r\n";
                QByteArray line;
                for (int i = 0; i < 16; ++i) line += i ? ",ff" : "ff";
                line += "\r\n";
                qint64 fields = bitmapSize - 4;
                for (; fields >= 16; fields -= 16) s += line;
                for (qint64 i = 0; i < fields; ++i) s += i ? ",00" : "00";
                if (fields) s += "\r\n";
            }
            s += "P0,{\r\n";
            s += QByteArray(pageSize - 6 - 2, 'x') + "\r\n";
            out.WriteBytes(s);
        });
    }
    ScriptExport::Kind lastKind = ScriptExport::Kind::Ksv730;
};

} // namespace

TEST_F(PageInfoTest, SizeWarningsAtTheirLimits) {
    struct Case {
        qint64 page, bitmap;
        QStringList warnings;
    };
    const Case cases[] = {
        {655343, 904959, {}},
        {655344, 904959, {TransferText::PageSizeTooLarge()}},
        {655343, 904960, {TransferText::BitmapSizeTooLarge()}},
        {655344, 904960, {TransferText::PageSizeTooLarge(), TransferText::BitmapSizeTooLarge()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.bitmap);
        UseSizedScript(c.page, c.bitmap);
        ui.shown.clear();
        const PageInfo info = engine->GetPageInfo();
        EXPECT_EQ(info.pageSize, c.page);
        EXPECT_EQ(info.bitmapSize, c.bitmap);
        EXPECT_EQ(info.pageSizeText, QString::number(c.page));
        EXPECT_EQ(info.bmpSizeText, QString::number(c.bitmap));
        EXPECT_EQ(ui.texts(), c.warnings);
        for (const auto& shown : ui.shown) EXPECT_EQ(shown.caption, TransferText::WarningCaption());
    }
}

// The pre-pass writes the script with every bitmap into SUMTEMP.tmp and leaves it
// there, restores the bitmap flag, and calls the checksum for the model.
TEST_F(PageInfoTest, WritesTheChecksumFileAndRestoresTheBitmapFlag) {
    bool sawBitmaps = false;
    engine->SetScriptWriter([&](CVzDoc& d, ScriptExport::Kind kind, ScriptOut& out, ProgressSink&) {
        sawBitmaps = d.IsExportBitmap;
        lastKind = kind;
        out.WriteBytes(Bitmaps + Pages);
    });
    struct Case {
        short type;
        ScriptExport::Kind kind;
        bool computed;
    };
    const Case cases[] = {{1, ScriptExport::Kind::Ksv850, true},  {4, ScriptExport::Kind::Ksv850, true},
                          {5, ScriptExport::Kind::Ksv850, true},  {2, ScriptExport::Kind::Ksv740, true},
                          {0, ScriptExport::Kind::Ksv850, false}, {3, ScriptExport::Kind::Ksv850, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        doc.KSVTYPE = c.type;
        doc.IsExportBitmap = false;
        const PageInfo info = engine->GetPageInfo();
        EXPECT_TRUE(sawBitmaps);
        EXPECT_FALSE(doc.IsExportBitmap);
        EXPECT_EQ(lastKind, c.kind);
        EXPECT_EQ(info.pageSumText, c.computed ? QStringLiteral("d8H") : QStringLiteral("00H"));
        EXPECT_EQ(info.pageSize, c.computed ? 64 : 0);
        EXPECT_EQ(info.bitmapSize, c.computed ? 16 : 0);
        // Every glyph blank (no glyph file in the test's folders).
        EXPECT_EQ(info.gaijiSumText, QStringLiteral("00H"));
        QFile file(TransferEngine::SumTempPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Bitmaps + Pages);
    }
    EXPECT_TRUE(TransferEngine::SumTempPath().endsWith(QStringLiteral("/SUMTEMP.tmp")));
}

// The scratch and per-user files of the transfer (the checksum file, the gaiji log, the
// default glyph file) lie in this process's own folders, never in one that another test
// process running at the same time writes too.
TEST_F(PageInfoTest, ScratchFilesLieInThisProcesssOwnFolders) {
    struct Case {
        QString path;
        const char* folder;
    };
    const Case cases[] = {{TransferEngine::SumTempPath(), "XDG_CACHE_HOME"},
                          {GAIJI::GaijiLogPath(), "XDG_DATA_HOME"},
                          {GAIJI::DefaultFontPath(), "XDG_CONFIG_HOME"}};
    for (const Case& c : cases) {
        const QString own = QDir::cleanPath(QFile::decodeName(qgetenv(c.folder)));
        ASSERT_FALSE(own.isEmpty()) << c.folder;
        EXPECT_TRUE(QFileInfo(c.path).absoluteFilePath().startsWith(own + QLatin1Char('/')))
            << c.path.toStdString() << " is not under " << own.toStdString();
    }
    engine->GetPageInfo();
    EXPECT_TRUE(QFileInfo::exists(TransferEngine::SumTempPath()));
}

// An export that fails is reported once ("エクスポートエラー") and the sums cover what
// was written.
TEST_F(PageInfoTest, AFailingExportIsReported) {
    engine->SetScriptWriter([](CVzDoc&, ScriptExport::Kind, ScriptOut& out, ProgressSink&) {
        out.WriteBytes(Pages);
        throw EvzError(0, QStringLiteral("broken"));
    });
    const PageInfo info = engine->GetPageInfo();
    EXPECT_TRUE(info.exportFailed);
    EXPECT_EQ(ui.texts(), QStringList{TransferText::ExportError()});
    EXPECT_EQ(info.pageSize, 64);
}
