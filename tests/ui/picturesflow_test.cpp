// A picture file and glyph files on disk go through the editor's dialogs into the
// project, the script the command-line program writes from the saved project carries
// them, the C arrays name them, and the project reads back and saves byte for byte.
#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "media/CVzFontSets.h"
#include "media/CVzPictures.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmBmpFonts.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

using uitest::whenModal;

namespace {

// Opens the real dialogs, as the editor's interface does.
class DialogUi : public ScriptedUi {
public:
    bool EditProperties(CVzObject& o) override { return EditObjectProperties(nullptr, o); }
    bool EditFontSet(CVzFontSet& set, int setNo) override { return frmBmpFonts::showform(set, setNo, *this, nullptr); }
};

QByteArray scriptOf(const QString& project, const QString& script) {
    QProcess cli;
    cli.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("script"), project, script, QStringLiteral("--bitmaps")});
    EXPECT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(PicturesFlow, FilesOnDiskReachTheProjectTheScriptAndTheCArrays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 24 x 8 picture: red left half, blue right half.
    QImage picture(24, 8, QImage::Format_RGB32);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 8; ++y) picture.setPixel(x, y, x < 12 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString picturePath = dir.filePath(QStringLiteral("panel.png"));
    ASSERT_TRUE(picture.save(picturePath));
    // A glyph picture of 8 x 8: a black bar in its top row.
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int x = 0; x < 8; ++x) glyph.setPixel(x, 0, qRgb(0, 0, 0));
    const QString glyphPath = dir.filePath(QStringLiteral("glyph.bmp"));
    ASSERT_TRUE(glyph.save(glyphPath));

    DialogUi ui;
    frmVizmo w(&ui);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CVzDoc& doc = *w.GetVzDoc();
    doc.SetUi(&ui);
    doc.SetKsvType(4);

    // The bitmap tool: the registration dialog takes the file into slot 0, OK arms the
    // tool, and a click places the image.
    whenModal<frmImagePalet>([&](frmImagePalet& d) {
        d.setSelectedIndex(0);
        EXPECT_TRUE(d.AddFile(picturePath));
        d.setSelectedIndex(0);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w.action(QStringLiteral("tool:BITMAP"))->trigger();
    ASSERT_EQ(w.ToolState(), 1);
    const QPoint at = w.CanvasPixel(30, 40);
    QMouseEvent move(QEvent::MouseMove, at, w.canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w.canvas(), &move);
    QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, at);
    ASSERT_EQ(doc.GetCurrentPageCol().size(), 1u);
    EXPECT_EQ(doc.GetCurrentPageCol().back()->width(), 24);

    // Font set 1 from the glyph file, all 13 glyphs, through the registration dialog.
    whenModal<frmBmpFonts>([&](frmBmpFonts& d) {
        for (int g = 0; g < CVzFontSet::Glyphs; ++g) EXPECT_TRUE(d.ImportGlyph(g, glyphPath));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    doc.vzBmpFont.setFont(1);
    ASSERT_TRUE(doc.vzBmpFont.PictureFull(1));

    const QString project = dir.filePath(QStringLiteral("pictures.evz"));
    doc.SaveEvzFile(project);
    const QByteArray script = scriptOf(project, dir.filePath(QStringLiteral("script.txt")));
    // The picture block (256-colour codes: red e0, blue 03), the font block, the image.
    const QByteArray redRow = QByteArray("e0,").repeated(12) + QByteArray("03,").repeated(3) + "03,\r\n" +
                              QByteArray("03,").repeated(7) + "03\r\n";
    EXPECT_TRUE(script.startsWith("B0\r\n24, 8\r\n" + redRow)) << script.left(200).toStdString();
    EXPECT_TRUE(script.contains("\r\nC1,8,8,104\r\nff,00,00,00,00,00,00,00,ff,")) << script.toStdString();
    EXPECT_TRUE(script.contains("\r\nDI,30,40,0\r\n"));

    // The C arrays of the pictures.
    BufferScriptOut c;
    QStringList declarations;
    doc.vzImageList.ExportC(c, &declarations);
    EXPECT_EQ(declarations, QStringList{QStringLiteral("extern const unsigned char bitmapdata_B0[];")});
    EXPECT_TRUE(c.bytes().startsWith("const unsigned char bitmapdata_B0[]={\r\n0x00,0x18,0x00,0x08,\r\n\t0xe0,"))
        << c.bytes().left(80).toStdString();

    // Read back, the project saves to the same bytes.
    CVzDoc again;
    again.LoadevzFile(project);
    const QString resaved = dir.filePath(QStringLiteral("again.evz"));
    again.SaveEvzFile(resaved);
    EXPECT_EQ(fileBytes(resaved), fileBytes(project));
}
