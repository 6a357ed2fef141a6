// A switch, a lamp and a counter box bound to one memory are made with the editor's
// tools and dialogs, saved, and found together in the script the command-line program
// writes from the saved project; a memory dropped on the page becomes a box bound to it.
#include "ui/EditorFlowSupport.h"
#include "ui/dialogs/frmCounterBoxProperty.h"
#include "ui/dialogs/frmLamp.h"
#include "ui/dialogs/frmSwicthProperty.h"
#include "ui/dialogs/ucLabelGroup.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

using uitest::whenModal;

using WidgetsFlow = EditorFlow;

TEST_F(WidgetsFlow, ASwitchALampAndACounterOnOneMemoryReachTheScript) {
    // An alternate switch keeping its state in MS005, labelled 運転.
    whenModal<frmSwicthProperty>([&](frmSwicthProperty& d) {
        d.opAlternate()->click();
        setMemory(d.alternateMem(), QStringLiteral("MS005"));
        d.labelGroup()->txtLabel()->setPlainText(QStringLiteral("運転"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:SW"))->trigger();
    dragOut(20, 30, 99, 69);
    ASSERT_EQ(objects().size(), 1u);
    auto* sw = dynamic_cast<CVzSW*>(objects().back().get());
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->Caption(), QStringLiteral("SW0"));
    EXPECT_EQ(sw->AlternateFlag, 5);
    EXPECT_EQ(QRect(int(sw->left()), int(sw->top()), int(sw->width()), int(sw->height())), QRect(20, 30, 80, 40));

    // A lamp lit while MS005 = 1.
    whenModal<frmLamp>([&](frmLamp& d) {
        setMemory(d.memField(), QStringLiteral("MS005"));
        d.txtValue()->setText(QStringLiteral("1"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:LAMP"))->trigger();
    dragOut(120, 30, 139, 49);
    ASSERT_EQ(objects().size(), 2u);
    auto* lamp = dynamic_cast<CVzLamp*>(objects().back().get());
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->Caption(), QStringLiteral("ランプ0"));
    EXPECT_EQ(lamp->memIndex, 5);

    // A counter box showing MS005, hung on the pointer and placed by a click.
    whenModal<frmCounterBoxProperty>([&](frmCounterBoxProperty& d) {
        setMemory(d.memField(), QStringLiteral("MS005"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:COUNTER"))->trigger();
    placeAt(200, 100);
    ASSERT_EQ(objects().size(), 3u);
    auto* counter = dynamic_cast<CVzCounterBox*>(objects().back().get());
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Caption(), QStringLiteral("カウンター0"));
    EXPECT_EQ(counter->memIndex, 5);
    EXPECT_EQ(QPoint(int(counter->left()), int(counter->top())), QPoint(200, 100));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("widgets.evz"));
    doc().SaveEvzFile(project);

    const QString scriptPath = dir.filePath(QStringLiteral("script.txt"));
    QProcess cli;
    cli.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("script"), project, scriptPath});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray script = fileBytes(scriptPath);
    // The switch toggles MS005 and looks at it; the lamp compares it; the counter shows it.
    for (const char* line : {"\r\nSW\r\nSL,23,33,97,67\r\n", "\r\nMA,MS005,X,1\r\nSE\r\nLP\r\nLM,MS005,=,0\r\n",
                             "\r\nLT,DS,20,30,99,69,2,", "\r\nLF,DS,20,30,99,69,2,", "\r\nLE\r\n",
                             "\r\nLP\r\nLM,MS005,=,1\r\nLT,DB,120,30,139,49,", "\r\nCT\r\nCL,200,100\r\n",
                             "\r\nCM,MS005\r\nCE\r\n"})
        EXPECT_TRUE(script.contains(line)) << line << "\n" << script.toStdString();
    // The switch's label, in both looks.
    EXPECT_EQ(script.count(QByteArray("DO,0,0,")), 2) << script.toStdString();

    // Read back, the project saves to the same bytes.
    CVzDoc again;
    again.LoadevzFile(project);
    const QString resaved = dir.filePath(QStringLiteral("again.evz"));
    again.SaveEvzFile(resaved);
    EXPECT_EQ(fileBytes(resaved), fileBytes(project));
}

TEST_F(WidgetsFlow, AMemoryDroppedOnThePageBecomesABoxBoundToIt) {
    const QPoint inside = w->canvas()->mapToGlobal(at(40, 50));
    w->MemDrag(inside.x(), inside.y(), 2, 7);
    ASSERT_EQ(objects().size(), 1u);
    auto* text = dynamic_cast<CVzTextBox*>(objects().back().get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->memIndex, 7);
    EXPECT_EQ(text->RefIndex, -1);
    EXPECT_EQ(QPoint(int(text->left()), int(text->top())), QPoint(40, 50));
    EXPECT_EQ(text->Caption(), QStringLiteral("TEXTBOX0"));

    // A counter memory near the right edge: the box is pulled in by its default width.
    const QPoint edge = w->canvas()->mapToGlobal(at(310, 235));
    w->MemDrag(edge.x(), edge.y(), 1, 3);
    ASSERT_EQ(objects().size(), 2u);
    auto* counter = dynamic_cast<CVzCounterBox*>(objects().back().get());
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->memIndex, 3);
    EXPECT_EQ(QPoint(int(counter->left()), int(counter->top())), QPoint(280, 224));
    EXPECT_EQ(counter->Caption(), QStringLiteral("カウンタ0"));
    EXPECT_EQ(doc().Selection().size(), 1u);

    // Off the page, or a graph memory: nothing.
    const QPoint outside = w->canvas()->mapToGlobal(at(-20, 50));
    w->MemDrag(outside.x(), outside.y(), 1, 3);
    w->MemDrag(inside.x(), inside.y(), 3, 1);
    EXPECT_EQ(objects().size(), 2u);
}
