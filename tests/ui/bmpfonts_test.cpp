// The bitmap font dialogs driven as the user drives them: registration with its size
// lock, glyph menu and refusals, and the set chooser.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "ui/dialogs/frmBmpFonts.h"
#include "ui/dialogs/frmSelectBmpFontSet.h"
#include "ui/panels/ucNumberCounter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Shown when OK is pressed before every glyph has an image.
const QString kRefusedOk = QStringLiteral("すべてのﾌｫﾝﾄを指定しないと登録することは出来ません");

// A w x h image, pure black in its left column.
QString writeGlyph(const QTemporaryDir& dir, const char* name, int w, int h) {
    // A white image with a black column at x 0. A cell drawn from it is black at its left edge and
    // white at its right.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < h; ++y) image.setPixel(0, y, qRgb(0, 0, 0));
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path));
    return path;
}

CVzFontSet completeSet(int w, int h) {
    CVzFontSet set;
    QImage ink(w, h, QImage::Format_RGB32);
    ink.fill(Qt::black);
    // Every glyph gets the same w x h black image. Each SetImage must succeed for the set to be
    // complete.
    for (int g = 0; g < CVzFontSet::Glyphs; ++g) EXPECT_TRUE(set.SetImage(g, ink));
    return set;
}

QAction* glyphAction(frmBmpFonts& dlg, const char* name) {
    // The action is found by object name. The result is null if no child has that name.
    return dlg.glyphMenu()->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

TEST(BmpFontsDialog, SizeIsLockedByDecideAndFreedByModifyAfterTheQuestion) {
    ScriptedUi ui;
    frmBmpFonts dlg(ui);
    // A new empty set starts with width 16, the size counters unlocked and Modify disabled.
    dlg.setFontSet(CVzFontSet(), 0);
    EXPECT_EQ(dlg.txtWidth()->Count(), 16);
    EXPECT_TRUE(dlg.txtWidth()->isEnabled());
    EXPECT_FALSE(dlg.cmdModify()->isEnabled());

    uitest::typeText(dlg.txtWidth()->field(), QStringLiteral("12"));
    // Decide fixes the size at 12 x 16 and locks both counters.
    QTest::mouseClick(dlg.cmdDecide(), Qt::LeftButton);
    EXPECT_EQ(dlg.fontSet().width(), 12);
    EXPECT_EQ(dlg.fontSet().height(), 16);
    EXPECT_FALSE(dlg.txtWidth()->isEnabled());
    EXPECT_FALSE(dlg.txtHeight()->isEnabled());
    EXPECT_TRUE(dlg.cmdModify()->isEnabled());

    const QString question =
        QStringLiteral("この操作を行なうと登録済みの\nビットマップフォントは消失します\nよろしいですか？");
    // The answers are used in order: No to the first Modify keeps width 12, and Yes to the second
    // clears the set to width 0 and unlocks the counters.
    ui.answers = {CVzUi::Answer::No, CVzUi::Answer::Yes};
    QTest::mouseClick(dlg.cmdModify(), Qt::LeftButton);
    EXPECT_EQ(dlg.fontSet().width(), 12);
    QTest::mouseClick(dlg.cmdModify(), Qt::LeftButton);
    EXPECT_EQ(ui.questions, (QStringList{question, question}));
    EXPECT_EQ(dlg.fontSet().width(), 0);
    EXPECT_TRUE(dlg.txtWidth()->isEnabled());
    EXPECT_TRUE(dlg.cmdDecide()->isEnabled());
}

TEST(BmpFontsDialog, GlyphMenuImportsFromAFileAndOkWaitsForAllGlyphs) {
    QTemporaryDir dir;
    ScriptedUi ui;
    frmBmpFonts dlg(ui);
    dlg.setFontSet(CVzFontSet(), 2);
    dlg.show();
    QString chosen = writeGlyph(dir, "three.png", 20, 30);
    // The file chooser is replaced by a lambda that captures chosen by reference, so reassigning
    // chosen later changes the file that is imported.
    dlg.chooseImageFile = [&chosen] { return chosen; };

    EXPECT_EQ(dlg.glyphButton(3)->text(), QStringLiteral("  3　  登録"));
    QTest::mouseClick(dlg.glyphButton(3), Qt::LeftButton);
    EXPECT_TRUE(dlg.glyphMenu()->isVisible());
    EXPECT_EQ(dlg.menuGlyph(), 3);
    glyphAction(dlg, "mnuFromFile")->trigger();
    // The menu is hidden by hand because triggering its action directly leaves the popup open.
    dlg.glyphMenu()->hide();
    EXPECT_FALSE(dlg.fontSet().Glyph(3).IsEmpty());
    EXPECT_TRUE(dlg.fontSet().Glyph(0).IsEmpty());
    // The first glyph gave the set its size; the counters show it, locked.
    EXPECT_EQ(dlg.txtWidth()->Count(), 20);
    EXPECT_EQ(dlg.txtHeight()->Count(), 30);
    EXPECT_FALSE(dlg.txtWidth()->isEnabled());
    // The strip shows glyph 3's ink in its cell and glyph 0's cell grey.
    const QImage strip = dlg.picFonts()->pixmap().toImage();
    // The strip is split into 13 cells of equal width. Glyph 3's cell starts at 3 * cell: black at
    // its left column and white at its last column. Glyph 0 has no image, so its cell is grey 192.
    const int cell = strip.width() / 13;
    EXPECT_EQ(strip.pixel(3 * cell, 5), qRgb(0, 0, 0));
    EXPECT_EQ(strip.pixel(3 * cell + cell - 1, 5), qRgb(255, 255, 255));
    EXPECT_EQ(strip.pixel(cell / 2, 5), qRgb(192, 192, 192));

    // A file that does not exist makes the import fail. The failure is reported with the file
    // name, and glyph 4 stays empty.
    chosen = dir.filePath(QStringLiteral("missing.bmp"));
    QTest::mouseClick(dlg.glyphButton(4), Qt::LeftButton);
    glyphAction(dlg, "mnuFromFile")->trigger();
    dlg.glyphMenu()->hide();
    // The message says why, and the chooser keeps opening where the last glyph came from.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("取り込みに失敗しました\nmissing.bmp を画像として読み込めません")});
    EXPECT_TRUE(dlg.fontSet().Glyph(4).IsEmpty());
    // The remembered folder is the one the successful import came from.
    EXPECT_EQ(frmBmpFonts::GlyphFolder(), QFileInfo(dir.path()).absoluteFilePath());

    ui.messages.clear();
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{kRefusedOk});
    EXPECT_TRUE(dlg.isVisible());
    const QString ink = writeGlyph(dir, "ink.png", 5, 5);
    // ImportGlyph fills every glyph except 3, which already has an image, without going through
    // the file chooser. This makes the set complete, so OK is accepted.
    for (int g = 0; g < CVzFontSet::Glyphs; ++g) {
        if (g == 3) continue;
        ASSERT_TRUE(dlg.ImportGlyph(g, ink));
    }
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.fontSet().PictureFull());
}

TEST(BmpFontsDialog, FontFileIsSavedAskingBeforeReplacingAndReadBack) {
    QTemporaryDir dir;
    ScriptedUi ui;
    frmBmpFonts dlg(ui);
    dlg.setFontSet(completeSet(9, 11), 0);
    const QString path = dir.filePath(QStringLiteral("digits"));
    dlg.chooseSaveFile = [&path] { return path; };
    dlg.mnuSave()->trigger();
    // Saving adds the ".ibf" extension to the chosen path and asks nothing while no such file
    // exists.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".ibf")));
    EXPECT_TRUE(ui.questions.isEmpty());
    dlg.mnuSave()->trigger();  // answered No: the file stays as it was
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("同じﾌｧｲﾙが存在します。上書きしますか？")});

    frmBmpFonts other(ui);
    other.setFontSet(CVzFontSet(), 1);
    other.chooseOpenFile = [&path] { return path + QStringLiteral(".ibf"); };
    other.mnuOpen()->trigger();
    EXPECT_TRUE(other.fontSet().PictureFull());
    // Opening the saved file restores all glyphs and the 9 x 11 size.
    EXPECT_EQ(other.txtWidth()->Count(), 9);
    EXPECT_EQ(other.txtHeight()->Count(), 11);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(SelectBmpFontSetDialog, OkTakesOnlyACompleteSetAndDeleteEmptiesIt) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    doc.vzBmpFont.SetSet(1, completeSet(8, 8));
    const QString refused = QStringLiteral("有効なフォントセットが選択されていません");

    frmSelectBmpFontSet dlg(doc);
    dlg.show();
    EXPECT_EQ(dlg.optSet(2)->text(), QStringLiteral("フォント　セット３"));
    EXPECT_EQ(dlg.selected(), -1);
    // OK with nothing selected, then with set 0, which is incomplete, is refused twice with the
    // same message.
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.picSet(0), Qt::LeftButton);
    EXPECT_EQ(dlg.selected(), 0);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, (QStringList{refused, refused}));
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(dlg.picSet(1), Qt::LeftButton);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // The row shows the set's glyphs: all ink, so black where an incomplete row is grey.
    EXPECT_EQ(dlg.picSet(1)->pixmap().toImage().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(dlg.picSet(0)->pixmap().toImage().pixel(5, 5), qRgb(192, 192, 192));

    // The changed flag is cleared first, so the check that follows shows that Delete is what set
    // it.
    doc.SetIsChanged(false);
    QTest::mouseClick(dlg.cmdDelete(), Qt::LeftButton);
    // Delete empties the selected set 1, and its row turns grey like an incomplete one.
    EXPECT_FALSE(doc.vzBmpFont.PictureFull(1));
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_EQ(dlg.picSet(1)->pixmap().toImage().pixel(5, 5), qRgb(192, 192, 192));
}

TEST(SelectBmpFontSetDialog, ShowformReturnsTheChosenSetOrMinusOne) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    doc.vzBmpFont.SetSet(2, completeSet(8, 8));
    // The handler is queued before showform, whose modal loop blocks until the handler closes the
    // dialog. The preselected index 2 is shown as selected.
    uitest::whenModal<frmSelectBmpFontSet>([](frmSelectBmpFontSet& d) {
        EXPECT_EQ(d.selected(), 2);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(frmSelectBmpFontSet::showform(doc, 2, nullptr), 2);
    // Opened with -1 and cancelled, showform returns -1.
    uitest::whenModal<frmSelectBmpFontSet>([](frmSelectBmpFontSet& d) {
        EXPECT_EQ(d.selected(), -1);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(frmSelectBmpFontSet::showform(doc, -1, nullptr), -1);
}
