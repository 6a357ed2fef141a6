/*
 * Drives the main editor window through its canvas, actions and file commands, with a ScriptedUi
 * recording questions and supplying answers. The fixture replaces the file chooser with a lambda
 * that returns nextFile and records whether a save was asked for, and it stubs
 * newDocumentSettings, so no real dialog opens. Positions are given in page dots and turned into
 * canvas pixels by CanvasPixel. Drawing triggers a tool action, hovers twice, then drags, and
 * results are read from the current page's object list. Other tests compare the canvas with the
 * command-line renderer, round-trip saved files byte for byte, and cover settings, backups,
 * model-specific menus and printing.
 */
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/CVzPageCollection.h"
#include "ui/UiTestSupport.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"

#include "shapes/CVzLines.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzText.h"
#include "ui/main/AutoSave.h"

#include <QAction>
#include <QDateTime>
#include <QPrinter>
#include <QProcess>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray readAll(const QString& path) {
    // An empty array comes back when the file cannot be opened, so a missing file never equals a
    // non-empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A shown main window with a scripted UI; every mouse action is given in page dots.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<frmVizmo>(&ui);
        w->show();
        // The window is shown and waited for until exposed, so the mouse events and grabs that
        // follow reach a visible canvas.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->newDocumentSettings = [](CVzDoc*) {};
        // The chooser ignores its text arguments. An empty nextFile makes it return no file, which
        // the New and Open test uses as a cancelled save.
        w->chooseFile = [this](bool save, const QString&, const QString&, const QString&, const QString&) {
            chosenForSave = save;
            return nextFile;
        };
    }
    CVzDoc& doc() { return *w->GetVzDoc(); }
    ObjectList& objects() { return doc().GetCurrentPageCol(); }
    // This uses the window's current zoom and scroll, so points must be computed after any zoom or
    // ScrollTo call.
    QPoint at(double x, double y) { return w->CanvasPixel(x, y); }
    void zoom(const QString& percent) { w->zoomBox()->setCurrentText(percent); }

    void press(double x, double y, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(w->canvas(), Qt::LeftButton, m, at(x, y));
    }
    void moveTo(double x, double y, Qt::KeyboardModifiers m = {}) {
        // The event is built by hand so the left button is held in its buttons state, and the
        // canvas reads it as a drag. Hover moves before a press use the same form.
        QMouseEvent e(QEvent::MouseMove, at(x, y), w->canvas()->mapToGlobal(at(x, y)), Qt::NoButton,
                      Qt::LeftButton, m);
        QApplication::sendEvent(w->canvas(), &e);
    }
    void release(double x, double y, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(w->canvas(), Qt::LeftButton, m, at(x, y));
    }
    // Press, two moves (the tool ignores the first ones after arming) and release.
    void drag(double x1, double y1, double x2, double y2, Qt::KeyboardModifiers m = {}) {
        press(x1, y1, m);
        moveTo((x1 + x2) / 2, (y1 + y2) / 2, m);
        moveTo(x2, y2, m);
        release(x2, y2, m);
    }
    CVzObject* draw(const QString& tool, double x1, double y1, double x2, double y2,
                    Qt::KeyboardModifiers m = {}) {
        // The tool is armed first. The two hovers at the start point meet the tool's need for
        // moves after arming, before the drag starts.
        w->action(QStringLiteral("tool:") + tool)->trigger();
        moveTo(x1, y1);
        moveTo(x1, y1);
        drag(x1, y1, x2, y2, m);
        // If nothing was added but the page already held objects, the previous last object comes
        // back. Tests that depend on that compare the object count as well.
        return objects().empty() ? nullptr : objects().back().get();
    }

    // ui is declared before w, so members are destroyed in reverse order and the window that holds
    // &ui goes first.
    ScriptedUi ui;
    std::unique_ptr<frmVizmo> w;
    QString nextFile;
    bool chosenForSave = false;
};

TEST_F(MainWindow, EachBoxToolDrawsItsKindAtAnyZoom) {
    const std::pair<const char*, const char*> tools[] = {{"RECT", "RECT"},
                                                         {"ROUNDRECT", "ROUNDRECT"},
                                                         {"ELLIPSE", "ELLIPSE"},
                                                         {"3DRECT", "3DRECT"},
                                                         {"EMBOSS", "EMBOSSRECT"}};
    for (const QString& zoomText : {QStringLiteral("100"), QStringLiteral("400")}) {
        zoom(zoomText);
        // Each box starts 40 dots to the right of the last, so no press lands on a box already
        // drawn.
        double x = 10;
        for (const auto& [tool, type] : tools) {
            SCOPED_TRACE(std::string(tool) + " at " + zoomText.toStdString());
            const std::size_t before = objects().size();
            CVzObject* o = draw(QString::fromLatin1(tool), x, 20, x + 30, 45);
            ASSERT_EQ(objects().size(), before + 1);
            EXPECT_EQ(o->VzType(), QString::fromLatin1(type));
            EXPECT_EQ(o->left(), x);
            EXPECT_EQ(o->top(), 20);
            // Traced: a press at (x,20) and a release at (x+30,45) give a width of 31 and a height
            // of 26.
            EXPECT_EQ(o->width(), 31);  // a box covers both the press and the release dot
            EXPECT_EQ(o->height(), 26);
            EXPECT_EQ(w->ToolState(), 0);
            EXPECT_TRUE(doc().IsItSelected(o));
            x += 40;
        }
    }
    EXPECT_TRUE(doc().IsChanged());
}

TEST_F(MainWindow, ShiftMakesASquareAndAPressOffThePageDrawsNothing) {
    // Traced: with Shift, a drag 40 dots wide and 10 high gives a 41 by 41 square, taking the
    // larger extent.
    CVzObject* o = draw(QStringLiteral("RECT"), 10, 10, 50, 20, Qt::ShiftModifier);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width(), 41);
    EXPECT_EQ(o->height(), 41);

    w->action(QStringLiteral("tool:RECT"))->trigger();
    const std::size_t before = objects().size();
    drag(330, 10, 340, 30);  // the page is 320 wide
    EXPECT_EQ(objects().size(), before);
}

TEST_F(MainWindow, TheLineToolsPlaceTheirLines) {
    // Two-point line with Shift: horizontal, ending under the release point.
    auto* line = dynamic_cast<CVzLines*>(draw(QStringLiteral("TWOPOINT"), 10, 10, 50, 20, Qt::ShiftModifier));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->LineMode, 1);
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->Points().back().X, 50);
    EXPECT_EQ(line->Points().back().Y, 10);
    EXPECT_EQ(w->ToolState(), 0);

    // Continuous line: a point at each release, ended by the double-click.
    const std::size_t before = objects().size();
    w->action(QStringLiteral("tool:ANYPOINT"))->trigger();
    moveTo(100, 100);
    moveTo(100, 100);
    drag(100, 100, 140, 100);
    // After the first drag the tool is still armed, with state 1, and waits for further points.
    EXPECT_EQ(w->ToolState(), 1);
    moveTo(140, 130);
    release(140, 130);
    moveTo(180, 130);
    release(180, 130);
    QTest::mouseDClick(w->canvas(), Qt::LeftButton, {}, at(180, 130));
    EXPECT_EQ(w->ToolState(), 0);
    ASSERT_EQ(objects().size(), before + 1);
    auto* poly = dynamic_cast<CVzLines*>(objects().back().get());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->LineMode, 2);
    // The points are at least (100,100), (140,100), (140,130) and (180,130), so the count is 4 or
    // more.
    ASSERT_GE(poly->Count(), 4);
    EXPECT_EQ(poly->Points()[1].X, 140);
    EXPECT_EQ(poly->Points()[2].Y, 130);

    // Freehand stroke: the points the pointer went through.
    press(200, 50);
    release(200, 50);  // nothing armed: a click on the page
    w->action(QStringLiteral("tool:STROKE"))->trigger();
    moveTo(200, 50);
    moveTo(200, 50);
    press(200, 50);
    // Ten moves go from (200,50) to (230,70), 3 dots right and 2 dots down each, so the stroke
    // keeps at least ten points.
    for (int i = 1; i <= 10; ++i) moveTo(200 + 3 * i, 50 + 2 * i);
    release(230, 70);
    auto* stroke = dynamic_cast<CVzLines*>(objects().back().get());
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->LineMode, 3);
    EXPECT_GE(stroke->Count(), 10);
}

TEST_F(MainWindow, TheTextToolAsksFirstThenFollowsThePointer) {
    // Cancelled in its dialog: nothing is armed.
    ui.acceptProperties = false;
    // The text tool asks for its properties on trigger, so a refusal leaves the tool unarmed.
    w->action(QStringLiteral("tool:TEXT"))->trigger();
    EXPECT_EQ(w->ToolState(), 0);
    EXPECT_TRUE(objects().empty());
    // Confirmed: the text hangs on the pointer and the click places it.
    ui.acceptProperties = true;
    w->action(QStringLiteral("tool:TEXT"))->trigger();
    EXPECT_EQ(w->ToolState(), 1);
    moveTo(10, 10);
    moveTo(10, 10);
    moveTo(40, 30);
    moveTo(60, 50);
    // The text follows the hovers, and the release at (60,50) fixes its top-left there.
    release(60, 50);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects().back()->VzType(), QStringLiteral("TEXT"));
    EXPECT_EQ(objects().back()->left(), 60);
    EXPECT_EQ(objects().back()->top(), 50);
    EXPECT_EQ(w->ToolState(), 0);
}

TEST_F(MainWindow, MovesAClickAndATinyDragLeaveAlone) {
    CVzObject* o = draw(QStringLiteral("RECT"), 100, 100, 140, 130);
    ASSERT_TRUE(o);
    // A click on the selected box: nothing moves, it stays selected.
    press(120, 115);
    release(120, 115);
    EXPECT_EQ(o->left(), 100);
    EXPECT_TRUE(doc().IsItSelected(o));
    // 3 dots within the drag delay: nothing.
    drag(120, 115, 123, 118);
    EXPECT_EQ(o->left(), 100);
    EXPECT_EQ(o->top(), 100);
    // 6 dots in both directions: moves.
    drag(120, 115, 126, 121);
    EXPECT_EQ(o->left(), 106);
    EXPECT_EQ(o->top(), 106);
    // With Shift the move keeps to one axis (pointer beside the box: horizontal). Shift
    // on a selected object takes it out of the selection, so start from none.
    press(300, 200);
    release(300, 200);
    EXPECT_FALSE(doc().IsSelect());
    // Traced: the pointer goes from (120,115) to (150,125), so dx is 30 and dy is 10. The move
    // keeps only x, giving left 136 while top stays at 106.
    drag(120, 115, 150, 125, Qt::ShiftModifier);
    EXPECT_EQ(o->left(), 136);
    EXPECT_EQ(o->top(), 106);
    // Undo walks back one press at a time.
    w->action(QStringLiteral("mnuEditUndo"))->trigger();
    ASSERT_FALSE(objects().empty());
    // A single undo takes back only the Shift move, returning left from 136 to 106.
    EXPECT_EQ(objects().back()->left(), 106);
}

TEST_F(MainWindow, ResizeByAMarkAndAreaSelection) {
    zoom(QStringLiteral("400"));
    CVzObject* a = draw(QStringLiteral("RECT"), 10, 10, 30, 30);
    CVzObject* b = draw(QStringLiteral("ELLIPSE"), 50, 10, 70, 30);
    ASSERT_TRUE(a && b);
    // b is selected: drag its bottom-right mark.
    drag(70, 30, 80, 40);
    // b is read again from the page before checking. Dragging its corner mark from (70,30) to
    // (80,40) grows it from 21 to 31 in both directions.
    b = objects().back().get();
    EXPECT_EQ(b->width(), 31);
    EXPECT_EQ(b->height(), 31);
    // A rubber band around both selects both.
    drag(5, 5, 100, 60);
    EXPECT_EQ(doc().GetSelectObj().size(), 2u);
    // Shift-click takes one out again.
    press(20, 20, Qt::ShiftModifier);
    release(20, 20, Qt::ShiftModifier);
    EXPECT_EQ(doc().GetSelectObj().size(), 1u);
}

TEST_F(MainWindow, ArrowKeysMoveTheSelectionAndEscapeDisarms) {
    QTest::keyClick(w->canvas(), Qt::Key_Left);  // nothing selected: nothing happens
    CVzObject* o = draw(QStringLiteral("RECT"), 40, 40, 60, 60);
    ASSERT_TRUE(o);
    QTest::keyClick(w->canvas(), Qt::Key_Right);
    QTest::keyClick(w->canvas(), Qt::Key_Right);
    QTest::keyClick(w->canvas(), Qt::Key_Up);
    // Traced: two Rights and one Up move the box one dot per key, from (40,40) to (42,39).
    EXPECT_EQ(o->left(), 42);
    EXPECT_EQ(o->top(), 39);
    QTest::keyClick(w->canvas(), Qt::Key_Escape);  // with a selection Escape does nothing
    EXPECT_TRUE(doc().IsSelect());
    // Tab walks the selection through the page's objects.
    CVzObject* other = draw(QStringLiteral("ELLIPSE"), 100, 40, 120, 60);
    ASSERT_TRUE(doc().IsItSelected(other));
    // other is the last of the two objects on the page, so Tab wraps around to o, the first.
    QTest::keyClick(w->canvas(), Qt::Key_Tab);
    EXPECT_TRUE(doc().IsItSelected(o));
    EXPECT_FALSE(doc().IsItSelected(other));

    doc().ClearSelect();
    // With nothing selected, Escape resets the armed tool's state from 1 to 0.
    w->action(QStringLiteral("tool:RECT"))->trigger();
    EXPECT_EQ(w->ToolState(), 1);
    QTest::keyClick(w->canvas(), Qt::Key_Escape);
    EXPECT_EQ(w->ToolState(), 0);
}

TEST_F(MainWindow, OpenAndSaveAsWriteTheSameBytes) {
    const QString source = QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz");
    ASSERT_TRUE(w->OpenProject(source));
    // The title is "Vizmo", three spaces, and the file name only.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vizmo   boxes_project.evz"));
    QTemporaryDir dir;
    nextFile = dir.filePath(QStringLiteral("copy.evz"));
    ASSERT_TRUE(w->FileSaveAs());
    EXPECT_TRUE(chosenForSave);
    EXPECT_EQ(readAll(nextFile), readAll(source));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vizmo   copy.evz"));
    // No "$"-prefixed copy of the file may be left in the folder after Save As.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("$copy.evz"))));

    // Save as onto an existing file answered No writes nothing.
    const QString other = dir.filePath(QStringLiteral("other.evz"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    nextFile = other;
    ui.answers = {CVzUi::Answer::No};
    // Refusing to overwrite makes FileSaveAs return false, and the existing bytes stay untouched.
    EXPECT_FALSE(w->FileSaveAs());
    EXPECT_EQ(readAll(other), QByteArray("keep me"));
    EXPECT_EQ(ui.questions.back(), QStringLiteral("同じ名前のファイルが存在します。上書きしますか?"));
}

TEST_F(MainWindow, UnsavedChangesAreAskedForBeforeNewAndOpen) {
    QTemporaryDir dir;
    draw(QStringLiteral("RECT"), 10, 10, 20, 20);
    // Comparing document addresses shows whether New or Open replaced the document or stopped.
    CVzDoc* first = &doc();
    // Cancel: New does not go on.
    ui.answers = {CVzUi::Answer::Cancel};
    EXPECT_FALSE(w->FileNew());
    EXPECT_EQ(&doc(), first);
    EXPECT_EQ(ui.questions.back(), QStringLiteral("現在編集中のデーターを保存しますか？"));
    // Yes, but the save is cancelled: Open does not go on either.
    ui.answers = {CVzUi::Answer::Yes};
    // An empty chooser answer cancels the save that Yes started, so Open stops as well.
    nextFile.clear();
    EXPECT_FALSE(w->FileOpen());
    EXPECT_EQ(&doc(), first);
    // Yes and a name: saved, then the new document.
    nextFile = dir.filePath(QStringLiteral("saved.evz"));
    ui.answers = {CVzUi::Answer::Yes};
    // Yes with a name saves the file and then opens an empty document titled as a new file.
    EXPECT_TRUE(w->FileNew());
    EXPECT_TRUE(QFile::exists(nextFile));
    EXPECT_TRUE(doc().GetCurrentPageCol().empty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vizmo   - 新しいファイル -"));
    // No: nothing saved, the new document all the same.
    draw(QStringLiteral("RECT"), 10, 10, 20, 20);
    ui.answers = {CVzUi::Answer::No};
    EXPECT_TRUE(w->FileNew());
    EXPECT_TRUE(doc().GetCurrentPageCol().empty());
}

TEST_F(MainWindow, AProjectThatFailsToLoadLeavesTheOpenOneAlone) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.evz"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first 200 bytes of a valid project are followed by a garbage line, so the load fails
    // partway through.
    f.write(readAll(QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz")).left(200) + "\r\nGARBAGE\r\n");
    f.close();
    draw(QStringLiteral("RECT"), 10, 10, 20, 20);
    CVzDoc* before = &doc();
    EXPECT_FALSE(w->OpenProject(bad));
    // The open document must stay the same object, and the message must name the file that failed.
    EXPECT_EQ(&doc(), before);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_TRUE(ui.messages.back().startsWith(QStringLiteral("ファイルが開けません\nbad.evz:")));
}

TEST_F(MainWindow, TheModelChoosesMenusAndBands) {
    struct Case {
        short model;
        QStringList shownBands, hiddenBands, shownItems, hiddenItems;
    };
    // For each model, the case lists which toolbars (by name) must be shown or hidden and which
    // menu actions must be visible or not. SetKsvType on the open document is enough to update the
    // window.
    const Case cases[] = {
        {0, {"KSV730"}, {"KSV850", "KSV740"}, {"mnuDrawSW730"}, {"mnuPlace", "mnuMemoryList", "mnuSetBmpFont"}},
        {1, {"KSV850"}, {"KSV730", "KSV740"}, {"mnuPlace", "mnuGrafBar"},
         {"mnuGrafTrend", "mnuPlaceMeter", "mnuPlaceClock", "mnuSetBmpFont"}},
        {2, {"KSV740"}, {"KSV730", "KSV850"}, {"mnuMemoryLon", "mnuPlaceClock", "mnuSetBmpFont"}, {"mnuGrafBar", "mnuGrafChart"}},
        {4, {"KSV850"}, {"KSV730", "KSV740"}, {"mnuGrafTrend", "mnuPlaceMeter", "mnuSetBmpFont"}, {"mnuMemoryLon", "mnuDrawSW730"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        doc().SetKsvType(c.model);
        for (const QString& b : c.shownBands) EXPECT_FALSE(w->band(b)->isHidden()) << b.toStdString();
        for (const QString& b : c.hiddenBands) EXPECT_TRUE(w->band(b)->isHidden()) << b.toStdString();
        for (const QString& a : c.shownItems) EXPECT_TRUE(w->action(a)->isVisible()) << a.toStdString();
        for (const QString& a : c.hiddenItems) EXPECT_FALSE(w->action(a)->isVisible()) << a.toStdString();
    }
    // Every creation tool and keypad command of the model can be used.
    const std::pair<short, std::vector<const char*>> tools[] = {
        {4, {"tool:SW", "tool:LAMP", "tool:COUNTER", "tool:TEXTBOX", "tool:BARGRAPH", "tool:CHARTGRAPH", "tool:TREND",
             "tool:METER", "tool:TENKEY", "tool:ALPHAKEY", "tool:KANAKEY"}},
        {2, {"tool:TREND", "tool:METER", "tool:CLOCK", "tool:CALENDAR"}},
        {0, {"tool:SW730"}},
    };
    // Every listed tool action must be enabled once its model is set.
    for (const auto& [model, keys] : tools) {
        doc().SetKsvType(model);
        for (const char* key : keys) EXPECT_TRUE(w->action(QString::fromLatin1(key))->isEnabled()) << model << key;
    }
}

// Dots of the canvas that differ from `vizmo-cli render --zoom` of the same page: the
// page's top-left dot is 50 pixels into the canvas (scrolled to the start) and 5 dots
// into the rendered image.
int differingFromRender(frmVizmo& w, const QString& project, int zoomPercent) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess cli;
    // The current page number is passed to the command-line renderer along with the zoom.
    cli.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("render"), project, QString::number(w.GetVzDoc()->GetCurrentPage()),
                                          png, QStringLiteral("--zoom"), QString::number(zoomPercent)});
    // The run is given up to 120 seconds. A timeout or a non-zero exit returns -1, which fails any
    // comparison with 0.
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0) return -1;
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Traced: at zoom 400 the page starts 20 pixels into the rendered image, and on the canvas it
    // starts 50 pixels in.
    const int offset = 5 * zoomPercent / 100;
    const int width = std::min(rendered.width() - 2 * offset, shown.width() - 50);
    const int height = std::min(rendered.height() - 2 * offset, shown.height() - 50);
    // An overlap smaller than 100 by 100 pixels returns -1, so a near-empty comparison cannot
    // pass.
    if (width < 100 || height < 100) return -1;
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shown.pixel(50 + x, 50 + y) != rendered.pixel(offset + x, offset + y)) ++differing;
    return differing;
}

TEST_F(MainWindow, TheCanvasShowsThePageAsTheCommandLineRendersIt) {
    const QString project = QStringLiteral(VIZMO_TEST_DATA "/groups_project.evz");
    ASSERT_TRUE(w->OpenProject(project));
    zoom(QStringLiteral("400"));
    // Scrolling to (-50,-50) puts the page's top-left 50 pixels into the canvas, where
    // differingFromRender expects it.
    w->ScrollTo(-50, -50);
    EXPECT_EQ(differingFromRender(*w, project, 400), 0);
}

TEST_F(MainWindow, LinesAndTextsMadeInTheEditorSurviveSaveAndRenderAlike) {
    // The page gets a two-point line, a continuous line through (20,100), (80,100) and (80,150),
    // and a text at (150,120).
    draw(QStringLiteral("TWOPOINT"), 10, 10, 120, 60);
    w->action(QStringLiteral("tool:ANYPOINT"))->trigger();
    moveTo(20, 100);
    moveTo(20, 100);
    drag(20, 100, 80, 100);
    moveTo(80, 150);
    release(80, 150);
    QTest::mouseDClick(w->canvas(), Qt::LeftButton, {}, at(80, 150));
    w->action(QStringLiteral("tool:TEXT"))->trigger();
    moveTo(0, 0);
    moveTo(0, 0);
    moveTo(150, 120);
    release(150, 120);
    auto* text = dynamic_cast<CVzText*>(objects().back().get());
    ASSERT_TRUE(text);
    text->setTEXT(QStringLiteral("Vizmo 表示\n2行目"));
    // The selection is cleared and the page redrawn before saving and grabbing, so the canvas
    // compared with the render shows the page itself.
    doc().ClearSelect();
    w->RedrawPage();

    QTemporaryDir dir;
    nextFile = dir.filePath(QStringLiteral("drawn.evz"));
    ASSERT_TRUE(w->FileSaveAs());
    const QByteArray saved = readAll(nextFile);
    ASSERT_TRUE(w->OpenProject(nextFile));
    ASSERT_EQ(objects().size(), 3u);
    nextFile = dir.filePath(QStringLiteral("again.evz"));
    ASSERT_TRUE(w->FileSaveAs());
    // After a save, a reopen and a second save, the bytes must be identical, and the reopened page
    // must hold the three objects.
    EXPECT_EQ(readAll(nextFile), saved);
    for (const QString& z : {QStringLiteral("100"), QStringLiteral("200")}) {
        zoom(z);
        w->ScrollTo(-50, -50);
        EXPECT_EQ(differingFromRender(*w, nextFile, z.toInt()), 0) << z.toStdString();
    }
}

TEST_F(MainWindow, SettingsAreWrittenAtExitAndReadAtStart) {
    QTemporaryDir dir;
    // The settings path points into the temporary folder, so closing the window writes there.
    w->SettingsPath = dir.filePath(QStringLiteral("Vizmo.ini"));
    w->GetVzDoc()->setIsViewGride(true);
    w->GetVzDoc()->GrideW = 8;
    w->GetVzDoc()->PortNo = QStringLiteral("COM3");
    w->AutoSaveInterval = 3;
    ASSERT_TRUE(w->close());
    const QByteArray written = readAll(w->SettingsPath);
    EXPECT_TRUE(written.startsWith("TOOLBAR\r\nCOMMON\r\nFalse\r\n"));
    // The interval is written with a space on each side, as " 3 ", on the line after AUTOSAVE.
    EXPECT_TRUE(written.contains("AUTOSAVE\r\n 3 \r\nPORTNO\r\nCOM3\r\n"));

    frmVizmo again(&ui);
    again.newDocumentSettings = [](CVzDoc*) {};
    again.SettingsPath = w->SettingsPath;
    // Startup with an empty project name reads the same settings file. It must restore the grid,
    // its menu check, the grid width, the port and the interval, and the auto save must be
    // running.
    again.Startup(QString());
    EXPECT_TRUE(again.GetVzDoc()->IsViewGride());
    EXPECT_TRUE(again.action(QStringLiteral("mnuOptionGrid"))->isChecked());
    EXPECT_EQ(again.GetVzDoc()->GrideW, 8);
    EXPECT_EQ(again.GetVzDoc()->PortNo, QStringLiteral("COM3"));
    EXPECT_EQ(again.AutoSaveInterval, 3);
    EXPECT_TRUE(again.autoSave().isRunning());
}

TEST_F(MainWindow, ABackupNewerThanTheProjectIsOfferedAtOpen) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("work.evz"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz"), project));
    // A backup with one more box, written a little later than the project.
    {
        CVzDoc doc;
        doc.LoadevzFile(project);
        auto box = std::make_unique<CVzRect>();
        box->setParent(&doc);
        doc.GetCurrentPageCol().push_back(std::move(box));
        // The backup sits beside the project under the "~$" name, holds one extra box, and is
        // dated 60 seconds later, so it is newer than the project.
        doc.SaveEvzFile(dir.filePath(QStringLiteral("~$work.evz")));
        QFile f(dir.filePath(QStringLiteral("~$work.evz")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    }
    CVzDoc plain;
    plain.LoadevzFile(project);
    const std::size_t inProject = plain.GetCurrentPageCol().size();

    ui.answers = {CVzUi::Answer::Yes};
    ASSERT_TRUE(w->OpenProject(project));
    EXPECT_EQ(objects().size(), inProject + 1);
    EXPECT_TRUE(doc().IsChanged());  // the recovered work still has to be saved
    // The recovered content is loaded under the project's own file name, not the backup's.
    EXPECT_EQ(w->FileName(), QStringLiteral("work.evz"));

    // Declined, the backup is deleted and the project opens as it is.
    doc().SetIsChanged(false);
    ui.answers = {CVzUi::Answer::No};
    // This backup is a plain copy of the project, so the object count cannot tell which file was
    // loaded. The deletion check is what shows that No was taken.
    QFile::copy(project, dir.filePath(QStringLiteral("~$work.evz")));
    QFile f(dir.filePath(QStringLiteral("~$work.evz")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_TRUE(w->OpenProject(project));
    EXPECT_EQ(objects().size(), inProject);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("~$work.evz"))));
}

TEST_F(MainWindow, PrintingTheCurrentPageToPdfClearsTheSelection) {
    QTemporaryDir dir;
    draw(QStringLiteral("RECT"), 10, 10, 60, 40);
    ASSERT_TRUE(doc().IsSelect());
    // confirmPrint replaces the print dialog's answer. The printer is sent to a PDF file in the
    // temporary folder.
    w->confirmPrint = [] { return true; };
    w->printer().setOutputFormat(QPrinter::PdfFormat);
    w->printer().setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    w->action(QStringLiteral("mnuFilePrint"))->trigger();
    EXPECT_FALSE(doc().IsSelect());
    const QByteArray pdf = readAll(dir.filePath(QStringLiteral("page.pdf")));
    // A file starting with "%PDF" shows that the page was printed, and the selection is cleared by
    // printing.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Cancelled at the print dialog: nothing is printed.
    QFile::remove(dir.filePath(QStringLiteral("page.pdf")));
    w->confirmPrint = [] { return false; };
    w->action(QStringLiteral("mnuFilePrint"))->trigger();
    // With confirmPrint returning false, no PDF file is written.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("page.pdf"))));
}

} // namespace
