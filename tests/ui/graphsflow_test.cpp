// Graphs, a meter, a keypad, a clock and calendar and the KSV730 switch are made with the
// editor's tools and dialogs, saved, read back byte for byte, and found in the script the
// command-line program writes from the saved project.
#include "shapes/CVzGroup.h"
#include "ui/EditorFlowSupport.h"
#include "ui/dialogs/frmBarGraf.h"
#include "ui/dialogs/frmBarMeter.h"
#include "ui/dialogs/frmClock_Calendar.h"
#include "ui/dialogs/frmKeypad.h"
#include "ui/dialogs/frmTrend.h"
#include "widgets/CVzBarGraf.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTrend.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

using uitest::whenModal;

namespace {

class GraphsFlow : public EditorFlow {
protected:
    // Saves the project, checks that it reads back to the same bytes and returns the
    // script vizmo-cli writes from it.
    QByteArray saveAndScript() {
        const QString project = dir.filePath(QStringLiteral("flow.evz"));
        doc().SaveEvzFile(project);
        CVzDoc again;
        again.LoadevzFile(project);
        const QString resaved = dir.filePath(QStringLiteral("again.evz"));
        again.SaveEvzFile(resaved);
        EXPECT_EQ(fileBytes(resaved), fileBytes(project));

        const QString scriptPath = dir.filePath(QStringLiteral("script.txt"));
        QProcess cli;
        cli.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("script"), project, scriptPath});
        EXPECT_TRUE(cli.waitForFinished(120000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return fileBytes(scriptPath);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(GraphsFlow, AGraphAMeterATrendAndAKeypadReachTheScript) {
    doc().SetKsvType(4);

    // A bar graph of graph memory 3, hung on the pointer and placed by a click.
    whenModal<frmBarGraf>([&](frmBarGraf& d) {
        setMemory(d.memField(), QStringLiteral("MG03"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:BARGRAPH"))->trigger();
    placeAt(20, 10);
    ASSERT_EQ(objects().size(), 1u);
    auto* bar = dynamic_cast<CVzBarGraf*>(objects().back().get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Caption(), QStringLiteral("グラフ0"));
    EXPECT_EQ(QRect(int(bar->left()), int(bar->top()), int(bar->width()), int(bar->height())), QRect(20, 10, 200, 100));

    // A meter of MS002 and a trend graph of buffer 1, both dragged out.
    whenModal<frmBarMeter>([&](frmBarMeter& d) {
        setMemory(d.memField(), QStringLiteral("MS002"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:METER"))->trigger();
    dragOut(100, 150, 199, 169);
    ASSERT_EQ(objects().size(), 2u);
    auto* meter = dynamic_cast<CVzMeter*>(objects().back().get());
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->memIndex, 2);
    EXPECT_EQ(meter->Caption(), QStringLiteral("メーター0"));

    whenModal<frmTrend>([&](frmTrend& d) {
        d.cmbBuffer()->setCurrentIndex(d.cmbBuffer()->findText(QStringLiteral("1")));
        setMemory(d.memStart(), QStringLiteral("MS020"));
        setMemory(d.memEnd(), QStringLiteral("MS021"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:TREND"))->trigger();
    dragOut(230, 20, 309, 79);
    ASSERT_EQ(objects().size(), 3u);
    auto* trend = dynamic_cast<CVzTrend*>(objects().back().get());
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->memIndexBF, 1);

    // A numeric keypad writing into MS010, made in one step and selected.
    whenModal<frmKeypad>([&](frmKeypad& d) {
        setMemory(d.memField(), QStringLiteral("MS010"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:TENKEY"))->trigger();
    ASSERT_EQ(objects().size(), 4u);
    auto* keypad = dynamic_cast<CVzGroup*>(objects().back().get());
    ASSERT_TRUE(keypad);
    EXPECT_EQ(keypad->ExType, QStringLiteral("TENKEY"));
    EXPECT_EQ(doc().Selection().size(), 1u);
    EXPECT_EQ(QRect(int(keypad->left()), int(keypad->top()), int(keypad->width()), int(keypad->height())),
              QRect(0, 0, 144, 128));

    // Its properties bring the keypad dialog back: a new memory rebuilds every key.
    whenModal<frmKeypad>([&](frmKeypad& d) {
        EXPECT_EQ(d.memField()->field()->text(), QStringLiteral("MS010"));
        setMemory(d.memField(), QStringLiteral("MS011"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(keypad->SetProperty());
    int keys = 0;
    for (const auto& member : keypad->GetCol()) {
        auto* keyGroup = dynamic_cast<CVzGroup*>(member.get());
        ASSERT_TRUE(keyGroup);
        for (const auto& key : keyGroup->GetCol()) {
            auto* sw = dynamic_cast<CVzSW*>(key.get());
            ASSERT_TRUE(sw);
            ASSERT_EQ(sw->PressMA.GetMemActionlist().size(), 1u) << sw->Caption().toStdString();
            EXPECT_EQ(sw->PressMA.GetMemActionlist().front()->DestMemIndex, 11) << sw->Caption().toStdString();
            ++keys;
        }
    }
    EXPECT_EQ(keys, 12);

    const QByteArray script = saveAndScript();
    for (const char* line : {"\r\nGY\r\nGL,20,10,200,109\r\nGD,10\r\nGW,15\r\n", "\r\nGM,MG3\r\nGE\r\n",
                             "\r\nES\r\nEL,101,151,198,168\r\nEM,MS002,0,65535\r\nET,0\r\n", "\r\nTS\r\nTr,230,20,309,79,0\r\n",
                             "\r\nTm,MB1,MS020,MS021,\r\n"})
        EXPECT_TRUE(script.contains(line)) << line << "\n" << script.toStdString();
    EXPECT_EQ(script.count("\r\nSC,MA,MS011,"), 12) << script.toStdString();
}

TEST_F(GraphsFlow, OneClockAndOneCalendarPerPage) {
    doc().SetKsvType(2);
    whenModal<frmClock_Calendar>([&](frmClock_Calendar& d) {
        d.opFormat(1)->click();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    w->action(QStringLiteral("tool:CLOCK"))->trigger();
    placeAt(10, 20);
    ASSERT_EQ(objects().size(), 1u);

    // A second clock is refused before any dialog; a calendar is still allowed.
    w->action(QStringLiteral("tool:CLOCK"))->trigger();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("時計は1ページに1つまでです")});
    EXPECT_EQ(objects().size(), 1u);
    whenModal<frmClock_Calendar>([&](frmClock_Calendar& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); });
    w->action(QStringLiteral("tool:CALENDAR"))->trigger();
    placeAt(10, 100);
    ASSERT_EQ(objects().size(), 2u);
    auto* calendar = dynamic_cast<CVzClock_Calendar*>(objects().back().get());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->OBJTYPE, 0);

    const QByteArray script = saveAndScript();
    EXPECT_TRUE(script.contains("\r\nJT,2,0,")) << script.toStdString();
    EXPECT_TRUE(script.contains("\r\nJD,1,0,0,")) << script.toStdString();
    EXPECT_TRUE(script.contains(",10,20\r\n")) << script.toStdString();
}

// On the KSV730 the switch tool draws the touch area of a switch, each with its own key.
TEST_F(GraphsFlow, TheKsv730SwitchIsDrawnOutAndWritesItsTouchKey) {
    doc().SetKsvType(0);
    w->action(QStringLiteral("tool:SW730"))->trigger();
    dragOut(10, 10, 59, 39);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects().back()->Caption(), QStringLiteral("SW730"));
    // A second switch drawn on the page takes the next free key number.
    w->action(QStringLiteral("tool:SW730"))->trigger();
    dragOut(70, 10, 99, 39);
    ASSERT_EQ(objects().size(), 2u);
    const QByteArray script = saveAndScript();
    EXPECT_TRUE(script.contains("\r\nT000,10,10,59,39,1\r\n")) << script.toStdString();
    EXPECT_TRUE(script.contains("\r\nT001,70,10,99,39,1\r\n")) << script.toStdString();
}
