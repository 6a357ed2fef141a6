// Windows larger than the screen: made smaller, or scrollable where their layout cannot
// shrink, and moved onto the screen. The offscreen screen (800 x 600) stands for a
// scaled desktop, where the same windows grow past a larger screen.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/frmBmpFonts.h"
#include "ui/main/ScreenFit.h"
#include "ui/main/frmVizmo.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {
QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
} // namespace

// The bitmap font dialog has fixed-width glyph columns: it becomes scrollable, fits the
// screen, and its OK button can still be scrolled to and pressed.
TEST(ScreenFit, AFixedWidthDialogBecomesScrollableWithinTheScreen) {
    ScriptedUi ui;
    frmBmpFonts dlg(ui);
    dlg.setFontSet(CVzFontSet(), 0);
    CentreOnScreen(dlg);
    ASSERT_GT(dlg.width(), available().width()) << "the dialog is expected wider than the test screen";
    EXPECT_LT(dlg.x(), available().left());

    // As on the desktop: fitted when shown, and again once the frame is known.
    ScreenFit::Fit(dlg);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ScreenFit::Fit(dlg);
    EXPECT_TRUE(available().contains(dlg.frameGeometry())) << dlg.frameGeometry().width();
    auto* scroll = dlg.findChild<QScrollArea*>(QStringLiteral("screenFitScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    scroll->ensureWidgetVisible(dlg.cancelButton());
    int rejected = 0;
    QObject::connect(&dlg, &QDialog::rejected, [&] { ++rejected; });
    QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(rejected, 1);
    // Fitting again changes nothing.
    const QRect before = dlg.geometry();
    ScreenFit::Fit(dlg);
    EXPECT_EQ(dlg.geometry(), before);
}

// The main window is only made smaller and moved; a window that fits stays as it is.
TEST(ScreenFit, TheMainWindowShrinksToTheScreenAndAFittingWindowStays) {
    ScriptedUi ui;
    frmVizmo w(&ui);
    ASSERT_GT(w.width(), available().width());
    w.move(-50, -20);
    ScreenFit::Fit(w);
    EXPECT_TRUE(available().contains(QRect(w.pos(), w.size()))) << w.width() << "x" << w.height();
    EXPECT_EQ(w.findChild<QScrollArea*>(QStringLiteral("screenFitScroll")), nullptr);

    QWidget small;
    small.resize(200, 100);
    small.move(available().topLeft() + QPoint(10, 10));
    ScreenFit::Fit(small);
    EXPECT_EQ(small.size(), QSize(200, 100));
    EXPECT_EQ(small.pos(), available().topLeft() + QPoint(10, 10));
}
