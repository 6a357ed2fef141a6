// A memory made in the memory list and used by the actions of a page, all through the
// dialogs as a user drives them, then found in the download script the command-line
// program writes from the saved project.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "ui/dialogs/frmIf.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/memory/frmActionBase.h"
#include "ui/memory/frmCounterAction.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGetBlock.h"
#include "ui/memory/frmIoSetting.h"
#include "ui/memory/frmMemList.h"
#include "ui/memory/frmSelectAction.h"
#include "ui/memory/ucCounterHandler.h"
#include "ui/memory/ucIoList.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"

#include "UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using uitest::typeText;
using uitest::whenModal;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A click on a row of the memory list (rows are 20 pixels high).
void clickMemRow(frmMemList& list, int row) {
    // Offset 10 lands mid-row in the list widget's own coordinates, so row 5 is clicked at y =
    // 110. Nothing is scrolled first, so the row must already be in view.
    QTest::mouseClick(list.listWidget(), Qt::LeftButton, {}, QPoint(60, row * 20 + 10));
}

// Chooses the memory in the memory list that `opener` opens.
void chooseMemory(QPushButton* opener, int row) {
    // The handler is set up before the opener is clicked, because that click shows the list
    // modally and returns only after cmdSelect closes it.
    whenModal<frmMemList>([row](frmMemList& list) {
        clickMemRow(list, row);
        click(list.cmdSelect());
    });
    click(opener);
}

// Picks the entry by keys, as a user would, so the combo box's own key handling chooses it. A
// failed ASSERT_GE leaves only this helper, and the calling test goes on.
void chooseOperation(frmActionBase& d, const QString& name) {
    const int index = int(d.OperationNames().indexOf(name));
    ASSERT_GE(index, 0) << name.toStdString();
    // Home resets to entry 0 first, so index 2 becomes Home, Down, Down whatever entry was
    // current.
    QTest::keyClick(d.cmbAction(), Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(d.cmbAction(), Qt::Key_Down);
}

// "ｱｸｼｮﾝ追加" of an action list, through the choice window, to the counter action
// dialog, where `fill` sets the operation and fields before "登録".
void addCounterAction(ucMemActionList* list, std::function<void(frmCounterAction&)> fill) {
    // Three modal levels: cmdAdd opens the choice window, its cmdNext opens the counter dialog,
    // and that dialog's cmdOK registers the action. Each handler is set up before the click that
    // opens its window.
    whenModal<frmSelectAction>([fill](frmSelectAction& choice) {
        QListWidget* types = choice.lstActionType();
        const auto found = types->findItems(QStringLiteral("カウンタメモリを変更"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Exactly one row may carry the caption; item rectangles are in viewport coordinates, so
        // the click goes to the viewport.
        QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(found[0]).center());
        whenModal<frmCounterAction>([fill](frmCounterAction& d) {
            fill(d);
            click(d.cmdOK());
        });
        click(choice.cmdNext());
    });
    click(list->cmdAdd());
}

void showTab(frmPageProperty& p, const QString& caption) {
    QTabWidget* tabs = p.tabs();
    // A real click on the tab bar, checked by the index, so the tab's own switching is exercised.
    // With no matching caption the failure is recorded and the test continues.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            ASSERT_EQ(tabs->currentIndex(), i);
            return;
        }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

QStringList scriptLines(const QString& project, const QString& script) {
    QProcess cli;
    // VIZMO_CLI is the program path given at build time. Its arguments are the word script, the
    // saved project and the file to write.
    cli.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("script"), project, script});
    // Waits at most 120000 ms. These EXPECTs record failures but let reading go on, so a missing
    // script file gives no matching line rather than a crash.
    EXPECT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as Latin-1 and cut at CRLF, so each element is one line without its terminator and is
    // matched by equality below.
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

TEST(MemoryFlow, AMemoryMadeInTheListDrivesThePageActionsAndReachesTheScript) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    doc.SetKsvType(4);

    // メモリ管理: MS005 becomes a named counter of 0..500 starting at 20.
    whenModal<frmMemList>([](frmMemList& list) {
        // Row 5 must be selected before cmdEdit, which opens the counter dialog for the selected
        // row. The lower limit is left as it was.
        clickMemRow(list, 5);
        whenModal<frmCounterMemory>([](frmCounterMemory& d) {
            typeText(d.txtName(), QStringLiteral("温度"));
            typeText(d.txtUpper(), QStringLiteral("500"));
            typeText(d.txtValue(), QStringLiteral("20"));
            click(d.cmdOK());
        });
        click(list.cmdEdit());
        click(list.cmdClose());
    });
    // Runs the list modally; the handler above answers it and closes it with cmdClose.
    frmMemList::OpenListMode(doc);
    EXPECT_EQ(doc.vzCounterMEM.GetItem(5)->Name(), QStringLiteral("温度"));
    EXPECT_TRUE(doc.IsChanged());

    // ページ設定 of page 1: two load actions, an I/O watch and a counter handler.
    frmPageProperty page;
    whenModal<frmPageProperty>([](frmPageProperty& p) {
        showTab(p, QStringLiteral("ﾍﾟｰｼﾞ表示時"));
        ucMemActionList* load = p.memActionList();
        // MS005 = 7, the memory chosen with "選択".
        addCounterAction(load, [](frmCounterAction& d) {
            chooseOperation(d, QStringLiteral("数値をﾒﾓﾘに代入"));
            // Row 5 of the list is MS005, the counter named above.
            chooseMemory(d.ucDest()->selectButton(), 5);
            typeText(d.txtValue(), QStringLiteral("7"));
        });
        // MS(MS005+3) + 2, the index counter chosen in the indirect reference dialog.
        addCounterAction(load, [](frmCounterAction& d) {
            chooseOperation(d, QStringLiteral("数値をﾒﾓﾘに加算"));
            // The block dialog is opened by indirectButton below, so its handler comes first.
            // Inside it, cmdIndex picks the index counter and offset 3 makes MS(MS005+3).
            whenModal<frmGetBlock>([](frmGetBlock& b) {
                chooseMemory(b.cmdIndex(), 5);
                typeText(b.txtOffset(), QStringLiteral("3"));
                click(b.cmdOK());
            });
            click(d.ucDest()->indirectButton());
            typeText(d.txtValue(), QStringLiteral("2"));
        });
        ASSERT_EQ(load->GetMemActions()->Count(), 2);

        showTab(p, QStringLiteral("IO端子"));
        // IO端子: input 0 high and input 7 low set MS005 to 1 without the buzzer.
        whenModal<frmIoSetting>([](frmIoSetting& io) {
            // Bit 0 takes one click and bit 7 two to reach the states the heading names.
            click(io.bitButton(0));
            click(io.bitButton(7));
            click(io.bitButton(7));
            click(io.chkBuzzer());
            addCounterAction(io.actionList(), [](frmCounterAction& d) {
                chooseOperation(d, QStringLiteral("数値をﾒﾓﾘに代入"));
                // Typed short and in lower case; the field rewrites it as MS005, which is what the
                // script shows.
                typeText(d.ucDest()->field(), QStringLiteral("ms5"));
                typeText(d.txtValue(), QStringLiteral("1"));
            });
            click(io.okButton());
        });
        click(p.ioList()->cmdAdd());

        // ｶｳﾝﾀﾒﾓﾘ: when MS005 > 100, take 100 off.
        showTab(p, QStringLiteral("ｶｳﾝﾀﾒﾓﾘ"));
        whenModal<frmIf>([](frmIf& cond) {
            typeText(cond.memField()->field(), QStringLiteral("MS005"));
            QTest::keyClick(cond.cmbCompare(), Qt::Key_Down);  // ">"
            typeText(cond.txtValue(), QStringLiteral("100"));
            addCounterAction(cond.actionList(), [](frmCounterAction& d) {
                chooseOperation(d, QStringLiteral("数値をﾒﾓﾘから減算"));
                typeText(d.ucDest()->field(), QStringLiteral("MS005"));
                typeText(d.txtValue(), QStringLiteral("100"));
            });
            click(cond.okButton());
        });
        click(p.counterHandler()->cmdAdd());
        click(p.okButton());
    });
    // showform runs the page settings modally. It returns true here because okButton closed them,
    // and false when they are cancelled, as the next test checks.
    ASSERT_TRUE(page.showform(doc));
    EXPECT_EQ(ui.messages, QStringList());

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("flow.evz"));
    // The project is saved and passed to the command-line program, so the lines below come from
    // the saved file, not from the live document.
    doc.SaveEvzFile(project);
    const QStringList lines = scriptLines(project, dir.filePath(QStringLiteral("flow.txt")));
    const auto has = [&lines](const char* line) { return lines.contains(QString::fromLatin1(line)); };
    EXPECT_TRUE(has("MS005,,20,0,500,0"));
    EXPECT_TRUE(has("MA,MS005,=,7"));
    EXPECT_TRUE(has("MA,MS(MS005+3),+,2,2"));
    // The I/O watch: pattern 01, inputs 0 and 7 examined, no buzzer, then its action.
    const int io = int(lines.indexOf(QStringLiteral("IL,01,7E")));
    ASSERT_GT(io, 0);
    EXPECT_EQ(lines.mid(io - 1, 6), (QStringList{"IO", "IL,01,7E", "IR,1", "IT,0", "MA,MS005,=,1", "IE"}));
    const int handler = int(lines.indexOf(QStringLiteral("If,MS005,>,100")));
    ASSERT_GT(handler, 0);
    // The counter handler block likewise spans four lines, from Is to Ie, around its condition.
    EXPECT_EQ(lines.mid(handler - 1, 4), (QStringList{"Is", "If,MS005,>,100", "It,MA,MS005,-,100,100", "Ie"}));
}

TEST(MemoryFlow, CancellingThePageSettingsAfterAddingAnActionLeavesTheProjectAsItWas) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    const QByteArray before = uitest::projectBytes(doc);

    frmPageProperty page;
    whenModal<frmPageProperty>([](frmPageProperty& p) {
        addCounterAction(p.memActionList(), [](frmCounterAction& d) {
            chooseOperation(d, QStringLiteral("ﾒﾓﾘ値の桁下"));
            typeText(d.ucDest()->field(), QStringLiteral("MS001"));
        });
        EXPECT_EQ(p.memActionList()->GetMemActions()->Count(), 1);
        click(p.cancelButton());
    });
    // Cancel makes showform return false, and the action already added in the dialog must not
    // reach the project.
    EXPECT_FALSE(page.showform(doc));
    EXPECT_EQ(uitest::projectBytes(doc), before);
    EXPECT_FALSE(doc.IsChanged());
}
