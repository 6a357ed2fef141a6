/*
 * Tests the frame and lamp picker widgets in five ways: stepping through types and checking the
 * caption and visible settings groups, reading single dots of the preview image, round-tripping
 * settings through Init and Store, refusing a transparent background for a rounded frame, and
 * choosing a picture through the image dialog. Colours are packed into one integer, which rgb
 * builds and dotAt reads back from a QImage, so expected and drawn colours compare as plain
 * numbers. Each modal dialog is answered by a whenModal callback that is registered before the
 * click that opens it.
 */
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "media/CVzPicture.h"
#include "ui/dialogs/frmImagePalet.h"
#include "ui/dialogs/frmPalet.h"
#include "ui/dialogs/ucFramePalet.h"
#include "ui/dialogs/ucLampPalet.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using uitest::whenModal;

namespace {

// Red takes the lowest byte and blue the highest, so for example rgb(0, 252, 0) = 252 * 256 =
// 64512 and rgb(0, 0, 255) = 16711680.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr qint32 kRed = rgb(252, 0, 0);  // colours the 256-colour models keep as they are
constexpr qint32 kGreen = rgb(0, 252, 0);
constexpr qint32 kBlue = rgb(0, 0, 255);
constexpr qint32 kWhite = rgb(252, 252, 255);
constexpr qint32 kYellow = rgb(252, 252, 0);
constexpr qint32 kBlack = 0;

// Alpha is dropped and the channels are packed in the same order as rgb, so a dot compares
// directly against kRed and the other constants.
qint32 dotAt(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

template <class T> T* child(QWidget& w, const char* name) {
    // A missing child is recorded as a non-fatal failure carrying its name, and null is returned
    // to the caller.
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Calls ResetVzGlobals when the test's scope ends, including on an early return from a failed
// ASSERT.
struct GlobalsGuard {
    ~GlobalsGuard() { ResetVzGlobals(); }
};

// The names of the settings groups whose visibility the type decides.
QStringList shownGroups(QWidget& picker, const QStringList& names) {
    QStringList shown;
    for (const QString& n : names) {
        // isHidden reflects the widget's own hidden flag, so this works although the picker is
        // never shown; the result keeps the order of names, which the callers' list comparisons
        // rely on.
        QWidget* w = picker.findChild<QWidget*>(n);
        EXPECT_NE(w, nullptr) << n.toStdString();
        if (w && !w->isHidden()) shown << n;
    }
    return shown;
}

// Picks the transparent cell in the palette that the swatch is about to open.
void pickTransparentNext() {
    // Only queues the handler; it runs when the next frmPalet goes modal, which is why callers
    // invoke this before clicking the swatch.
    whenModal<frmPalet>([](frmPalet& palet) {
        for (const auto& cell : palet.Cells()) {
            // The first cell whose value is -1 is taken as the transparent one.
            if (cell.value == -1) {
                QTest::mouseClick(palet.grid(), Qt::LeftButton, {}, cell.rect.center());
                return;
            }
        }
        ADD_FAILURE() << "no transparent cell";
        // Rejecting closes the dialog so that the modal loop returns instead of waiting forever.
        palet.reject();
    });
}

} // namespace

TEST(PickersFrame, TypeSteppingShowsCaptionAndGroups) {
    ucFramePalet picker;
    const QStringList groups = {"grpFrame3D", "grpRound", "grpBitmap", "chkChangeColor", "grpBackColor"};
    struct Row {
        const char* caption;
        QStringList shown;
    };
    // Rows are indexed by FrameType; an empty list means that type shows none of the five groups.
    const Row rows[] = {{"立体枠", {"grpFrame3D", "chkChangeColor", "grpBackColor"}},
                        {"角丸四角", {"grpRound", "chkChangeColor", "grpBackColor"}},
                        {"ビットマップ", {"grpBitmap"}},
                        {"四角", {"chkChangeColor", "grpBackColor"}},
                        {"透明", {}}};
    auto* up = child<QToolButton>(picker, "cmdTypeUp");
    auto* down = child<QToolButton>(picker, "cmdTypeDown");
    auto* caption = child<QLabel>(picker, "lblType");
    EXPECT_EQ(up->toolTip(), QStringLiteral("ｽｲｯﾁﾀｲﾌﾟの選択"));
    QSignalSpy changed(&picker, &ucFramePalet::Changed);
    // Each type is checked before the click, so type 4 is checked without a fifth click.
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(picker.FrameType, t);
        EXPECT_EQ(caption->text(), QString::fromUtf8(rows[t].caption));
        EXPECT_EQ(shownGroups(picker, groups), rows[t].shown);
        EXPECT_EQ(caption->font().pointSize(), 12);
        if (t < 4) QTest::mouseClick(up, Qt::LeftButton);
    }
    // The four clicks up from type 0 gave four Changed signals.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_FALSE(up->isEnabled());  // the last type is the end of the range
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(picker.FrameType, 3);

    // The pressed-look swatch shows only while the background changes when pressed.
    auto* onColour = child<ColorSwatch>(picker, "picOnColor");
    // The picker is at type 3 with IsChangeColor still off here.
    EXPECT_TRUE(onColour->isHidden());
    QTest::mouseClick(child<QCheckBox>(picker, "chkChangeColor"), Qt::LeftButton);
    EXPECT_EQ(picker.IsChangeColor, 1);
    EXPECT_FALSE(onColour->isHidden());
}

TEST(PickersLamp, TypeSteppingShowsCaptionAndGroups) {
    ucLampPalet picker;
    const QStringList groups = {"grpRound", "grpLampColor", "grpBitmap", "grpFrame"};
    struct Row {
        const char* caption;
        QStringList shown;
    };
    // Rows are indexed by LampType; only the rounded type adds grpRound to the lamp colours.
    const Row rows[] = {{"四角", {"grpLampColor"}},
                        {"楕円", {"grpLampColor"}},
                        {"角丸四角", {"grpRound", "grpLampColor"}},
                        {"ビットマップ", {"grpBitmap"}},
                        {"枠", {"grpFrame"}}};
    auto* up = child<QToolButton>(picker, "cmdTypeUp");
    EXPECT_EQ(up->toolTip(), QStringLiteral("ﾗﾝﾌﾟﾀｲﾌﾟの選択"));
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(picker.LampType, t);
        EXPECT_EQ(child<QLabel>(picker, "lblType")->text(), QString::fromUtf8(rows[t].caption));
        EXPECT_EQ(shownGroups(picker, groups), rows[t].shown);
        if (t < 4) QTest::mouseClick(up, Qt::LeftButton);
    }
}

TEST(PickersFrame, PreviewDots) {
    ucFramePalet picker;
    picker.ForeColor = kWhite;
    picker.LineColorUL = kRed;
    picker.LineColorBR = kBlue;
    picker.OffColor = kGreen;
    picker.OffSet = 2;
    picker.RoundR = 5;

    // With OffSet 2 the dots below place the box at 5..86 by 5..66 inside the 92 x 72 image, a
    // 5-dot margin each side, with edges two dots thick at 5 and 6 and at 85 and 86.
    picker.setFrameType(0);  // filled box under two rings of edges
    QImage img = picker.PreviewImage();
    ASSERT_EQ(img.size(), QSize(92, 72));
    // Outside the box, just above and left of its corner.
    EXPECT_EQ(dotAt(img, 4, 4), kBlack);
    EXPECT_EQ(dotAt(img, 5, 5), kRed);
    EXPECT_EQ(dotAt(img, 6, 40), kRed);
    EXPECT_EQ(dotAt(img, 86, 66), kBlue);
    EXPECT_EQ(dotAt(img, 85, 30), kBlue);
    // The first dot inside both edge rings is the OffColor fill.
    EXPECT_EQ(dotAt(img, 7, 7), kGreen);
    EXPECT_EQ(dotAt(img, 87, 67), kBlack);
    // The label shows what PreviewImage draws.
    EXPECT_EQ(child<QLabel>(picker, "picPreview")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              img.convertToFormat(QImage::Format_RGB32));

    picker.OffSet = 3;
    picker.setFrameType(1);  // shadow 3 dots down and right, body at the box's corner
    img = picker.PreviewImage();
    EXPECT_EQ(dotAt(img, 5, 5), kBlack);     // rounded corner
    EXPECT_EQ(dotAt(img, 45, 35), kGreen);   // body
    EXPECT_EQ(dotAt(img, 5, 35), kWhite);    // body outline
    EXPECT_EQ(dotAt(img, 85, 35), kWhite);   // shadow beyond the body's right edge
    EXPECT_EQ(dotAt(img, 45, 66), kWhite);   // shadow's bottom row
    EXPECT_EQ(dotAt(img, 45, 67), kBlack);

    // The plain box draws a one-dot ForeColor outline at 5, then the fill from 6 on.
    picker.setFrameType(3);
    img = picker.PreviewImage();
    EXPECT_EQ(dotAt(img, 5, 5), kWhite);
    EXPECT_EQ(dotAt(img, 6, 6), kGreen);

    picker.setFrameType(2);  // the sample picture fills the box
    img = picker.PreviewImage();
    // Only checks that some picture covers the centre; the exact colour depends on the sample
    // picture.
    EXPECT_NE(dotAt(img, 45, 35), kBlack);
    EXPECT_EQ(dotAt(img, 4, 4), kBlack);
}

TEST(PickersLamp, PreviewDots) {
    ucLampPalet picker;
    picker.ForeColor = kWhite;
    picker.TrueColor = kGreen;
    picker.FalseColor = kRed;
    picker.FalseULColor = kYellow;
    picker.FalseBrColor = kBlue;
    picker.LineWidth = 2;

    picker.setLampType(1);  // ellipse in the true fill
    QImage img = picker.PreviewImage();
    // The box corner lies outside the ellipse, so it stays black.
    EXPECT_EQ(dotAt(img, 5, 5), kBlack);
    EXPECT_EQ(dotAt(img, 46, 36), kGreen);
    // The left end of the middle row is the ellipse's ForeColor outline.
    EXPECT_EQ(dotAt(img, 5, 36), kWhite);

    picker.setLampType(4);  // two rings of the false look's edges, nothing inside
    img = picker.PreviewImage();
    // LineWidth 2 gives two-dot rings: FalseULColor at 5 and 6 on the upper and left sides,
    // FalseBrColor at 85 and 86 on the lower and right sides.
    EXPECT_EQ(dotAt(img, 5, 5), kYellow);
    EXPECT_EQ(dotAt(img, 6, 20), kYellow);
    EXPECT_EQ(dotAt(img, 86, 66), kBlue);
    EXPECT_EQ(dotAt(img, 85, 20), kBlue);
    // Inside the rings nothing is drawn.
    EXPECT_EQ(dotAt(img, 8, 8), kBlack);
}

// A rounded frame cannot have a transparent background: refused with a message and
// the colour kept; a plain box takes it.
TEST(PickersFrame, TransparentBackgroundRefusedForRoundedFrame) {
    // Declared first so that it is destroyed last, after the document, UI and picker.
    GlobalsGuard guard;
    CVzDoc doc;
    ScriptedUi ui;
    // The refusal message reaches the test through ScriptedUi's recorded messages.
    doc.SetUi(&ui);
    doc.SetKsvType(4);
    ucFramePalet picker;
    picker.setDoc(&doc);
    CVzSW sw;
    // Type 1 is the rounded frame, the case that must refuse transparency.
    sw.FrameType = 1;
    sw.OffColor.setRGBColor(kGreen);
    picker.Init(sw);
    auto* swatch = child<ColorSwatch>(picker, "picOffColor");

    pickTransparentNext();
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("角丸四角枠では透明色指定できません")});
    // Both the picker's value and the swatch keep the previous colour after the refusal.
    EXPECT_EQ(picker.OffColor, kGreen);
    EXPECT_EQ(swatch->color(), kGreen);

    picker.setFrameType(3);
    pickTransparentNext();
    QTest::mouseClick(swatch, Qt::LeftButton);
    // Still only the first message: the plain box raised no new one.
    EXPECT_EQ(ui.messages.size(), 1);
    // -1 is the transparent value, the same value the palette cell carries.
    EXPECT_EQ(picker.OffColor, -1);
}

TEST(PickersFrame, InitStoreRoundTripAndCounters) {
    CVzDoc doc;
    CVzSW sw;
    sw.FrameType = 3;
    sw.IsChangeColor = 1;
    sw.LineColorUL.setRGBColor(kRed);
    sw.LineColorBR.setRGBColor(kBlue);
    sw.RoundR = 7;
    sw.setForeColor(kYellow);
    sw.OffSet = 4;
    // A transparent OffColor must survive both Init and Store.
    sw.OffColor.setRGBColor(-1);
    sw.OnColor.setRGBColor(kGreen);
    sw.OffBitmap = 12;
    sw.OnBitmap = 13;

    ucFramePalet picker;
    picker.setDoc(&doc);
    picker.Init(sw);
    EXPECT_EQ(child<QLabel>(picker, "lblType")->text(), QStringLiteral("四角"));
    EXPECT_TRUE(child<QCheckBox>(picker, "chkChangeColor")->isChecked());
    // The edge-width and offset counters are both filled from the one OffSet.
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtEdgeWidth")->Count(), 4);
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtOffSet")->Count(), 4);
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtRoundR")->Count(), 7);
    EXPECT_EQ(child<ColorSwatch>(picker, "picOffColor")->color(), -1);
    EXPECT_EQ(child<ColorSwatch>(picker, "picFore")->color(), kYellow);

    CVzSW out;
    // Store writes each field back from the picker's state.
    picker.Store(out);
    EXPECT_EQ(out.FrameType, 3);
    EXPECT_EQ(out.IsChangeColor, 1);
    EXPECT_EQ(out.LineColorUL.RGBColor(), kRed);
    EXPECT_EQ(out.LineColorBR.RGBColor(), kBlue);
    EXPECT_EQ(out.RoundR, 7);
    EXPECT_EQ(out.ForeColor(), kYellow);
    EXPECT_EQ(out.OffSet, 4);
    EXPECT_EQ(out.OffColor.RGBColor(), -1);
    EXPECT_EQ(out.OnColor.RGBColor(), kGreen);
    EXPECT_EQ(out.OffBitmap, 12);
    EXPECT_EQ(out.OnBitmap, 13);

    // Both offset counters edit the one OffSet, each showing the other's change.
    QTest::mouseClick(child<ucNumberCounter>(picker, "txtOffSet")->increaseButton(), Qt::LeftButton);
    // One increase on the offset counter moves OffSet from 4 to 5, and the edge-width counter
    // follows.
    EXPECT_EQ(picker.OffSet, 5);
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtEdgeWidth")->Count(), 5);
}

TEST(PickersLamp, InitStoreRoundTrip) {
    CVzLamp lamp;
    lamp.LampType = 4;
    lamp.RoundR = 9;
    lamp.TrueColor.setRGBColor(kGreen);
    lamp.FalseColor.setRGBColor(-1);
    lamp.TrueBitmap = 3;
    lamp.FalseBitmap = 4;
    lamp.LineWidth = 3;
    lamp.TrueULColor.setRGBColor(kRed);
    lamp.TrueBRColor.setRGBColor(kBlue);
    lamp.FalseULColor.setRGBColor(kYellow);
    lamp.FalseBrColor.setRGBColor(kWhite);

    ucLampPalet picker;
    picker.Init(lamp);
    EXPECT_EQ(child<QLabel>(picker, "lblType")->text(), QStringLiteral("枠"));
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtLineWidth")->Count(), 3);
    EXPECT_EQ(child<ucNumberCounter>(picker, "txtRoundR")->Count(), 9);
    EXPECT_EQ(child<ColorSwatch>(picker, "picFalseColor")->color(), -1);
    EXPECT_EQ(child<ColorSwatch>(picker, "picTrueBR")->color(), kBlue);
    // The change is made after Init, so Store must write 3 + 1 = 4 from the picker, not the 3 it
    // was given.
    QTest::mouseClick(child<ucNumberCounter>(picker, "txtLineWidth")->increaseButton(), Qt::LeftButton);

    CVzLamp out;
    picker.Store(out);
    EXPECT_EQ(out.LampType, 4);
    EXPECT_EQ(out.RoundR, 9);
    EXPECT_EQ(out.TrueColor.RGBColor(), kGreen);
    EXPECT_EQ(out.FalseColor.RGBColor(), -1);
    EXPECT_EQ(out.TrueBitmap, 3);
    EXPECT_EQ(out.FalseBitmap, 4);
    EXPECT_EQ(out.LineWidth, 4);
    EXPECT_EQ(out.TrueULColor.RGBColor(), kRed);
    EXPECT_EQ(out.TrueBRColor.RGBColor(), kBlue);
    EXPECT_EQ(out.FalseULColor.RGBColor(), kYellow);
    EXPECT_EQ(out.FalseBrColor.RGBColor(), kWhite);
}

// "選択" takes the slot chosen in the picture dialog and shows that picture scaled
// into its box; an empty slot leaves the box white.
TEST(PickersFrame, ChoosingAPictureShowsIt) {
    CVzDoc doc;
    auto pic = std::make_unique<CVzPicture>();
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(pic->SetImage(red, 0, 0, 0));
    // The picture goes into slot 5, the slot the dialog handler selects below.
    doc.vzImageList.SetPicture(5, std::move(pic));
    ucFramePalet picker;
    picker.setDoc(&doc);
    picker.setFrameType(2);
    auto* box = child<QLabel>(picker, "picOnBitmap");
    // Before any choice the box is white.
    EXPECT_EQ(box->pixmap().toImage().pixel(30, 20), qRgb(255, 255, 255));

    whenModal<frmImagePalet>([](frmImagePalet& d) {
        d.setSelectedIndex(5);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(picker, "cmdOnBitmap"), Qt::LeftButton);
    EXPECT_EQ(picker.OnBitmap, 5);
    // Only the pressed-look slot changes; the off slot stays -1.
    EXPECT_EQ(picker.OffBitmap, -1);
    const QImage shown = box->pixmap().toImage();
    // The 4 x 4 picture is scaled 16 times across and 12 times down to fill the 64 x 48 box.
    EXPECT_EQ(shown.size(), QSize(64, 48));
    // The picture fills the whole box (in the model's nearest red).
    for (const QPoint& p : {QPoint(0, 0), QPoint(63, 47)}) {
        EXPECT_GT(qRed(shown.pixel(p)), 200);
        EXPECT_EQ(qGreen(shown.pixel(p)), 0);
    }
}
