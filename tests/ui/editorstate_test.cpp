// The editor's state that lives beside the project: the user's settings file and
// folders, printing, and the windows and panels that must follow the document the main
// window holds (after New, Open or a model change).
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/UserFolders.h"
#include "media/GAIJI.h"
#include "shapes/CVzRect.h"
#include "ui/dialogs/frmViewOption.h"
#include "ui/main/AutoSave.h"
#include "ui/main/VizmoIni.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGrafMemory.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/frmSelectObj.h"
#include "ui/panels/ucColorPalet.h"
#include "ui/panels/ucMemView.h"
#include "ui/panels/ucPageView.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using uitest::typeText;
using uitest::whenModal;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A shown main window with a scripted interface, a new document and no file dialogs.
struct Editor {
    Editor() {
        w = std::make_unique<frmVizmo>(&ui);
        w->newDocumentSettings = [](CVzDoc*) {};
        w->chooseFile = [this](bool, const QString&, const QString&, const QString&, const QString&) {
            return nextFile;
        };
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    CVzDoc& doc() { return *w->GetVzDoc(); }
    ScriptedUi ui;
    std::unique_ptr<frmVizmo> w;
    QString nextFile;
};

QString project() { return QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz"); }

// ------------------------------------------------------------------ settings file

// The port, speed, grid, snap and guides of the settings file are the user's: every way a
// project reaches the window keeps them, and exit writes them back as they were read.
TEST(EditorSettings, TheUsersValuesStayInForceWhateverProjectIsOpened) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Vizmo.ini"));
    {
        CVzDoc values;
        values.PortNo = QStringLiteral("/dev/ttyUSB7");
        values.ComSpeed = 9600;
        values.setIsViewGride(true);
        values.setIsSnap(true);
        values.GrideW = 8;
        values.GrideH = 7;
        values.IsDrawGuide = false;
        ASSERT_TRUE(VizmoIni::Write(ini, VizmoIni::DefaultBands(), values, 0));
    }
    const QByteArray original = readAll(ini);
    const QByteArray values = original.mid(original.indexOf("AUTOSAVE"));
    ASSERT_TRUE(values.contains("PORTNO\r\n/dev/ttyUSB7\r\nCOMSPEED\r\n 9600 \r\n"));

    const QString backup = AutoSave::BackupPath(QString(), QString());
    struct Route {
        const char* name;
        std::function<void(Editor&)> run;
    };
    const Route routes[] = {
        {"command line", [](Editor& e) { e.w->Startup(project()); }},
        {"新規",
         [](Editor& e) {
             e.w->Startup(QString());
             ASSERT_TRUE(e.w->FileNew());
         }},
        {"開く",
         [](Editor& e) {
             e.w->Startup(QString());
             e.nextFile = project();
             ASSERT_TRUE(e.w->FileOpen());
         }},
        {"recovered backup",
         [&backup](Editor& e) {
             ASSERT_TRUE(QFile::copy(project(), backup));
             e.ui.answers = {CVzUi::Answer::Yes};
             e.w->Startup(QString());
             ASSERT_EQ(e.ui.questions.size(), 1);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        QFile::remove(backup);
        Editor e;
        e.w->SettingsPath = ini;
        route.run(e);
        CVzDoc& doc = e.doc();
        EXPECT_EQ(doc.PortNo, QStringLiteral("/dev/ttyUSB7"));
        EXPECT_EQ(doc.ComSpeed, 9600);
        EXPECT_TRUE(doc.IsViewGride());
        EXPECT_TRUE(doc.IsSnap());
        EXPECT_EQ(doc.GrideW, 8);
        EXPECT_EQ(doc.GrideH, 7);
        EXPECT_FALSE(doc.IsDrawGuide);
        EXPECT_TRUE(e.w->action(QStringLiteral("mnuOptionGrid"))->isChecked());
        EXPECT_TRUE(e.w->action(QStringLiteral("mnuOptionSnap"))->isChecked());
        e.ui.answers.clear();  // a recovered project is not saved at exit
        ASSERT_TRUE(e.w->close());
        const QByteArray written = readAll(ini);
        EXPECT_EQ(written.mid(written.indexOf("AUTOSAVE")), values);
    }
    QFile::remove(backup);
}

// ------------------------------------------------------------------ per-user folders

// The editor and vizmo-cli use the same folders, whatever the program calls itself; a
// file that only an earlier version's nested folder holds is taken over once.
TEST(EditorSettings, OneFolderForEveryProgramAndEarlierFilesAreTakenOver) {
    const QString config = QDir::cleanPath(QFile::decodeName(qgetenv("XDG_CONFIG_HOME"))) + QStringLiteral("/Vizmo");
    const QString data = QDir::cleanPath(QFile::decodeName(qgetenv("XDG_DATA_HOME"))) + QStringLiteral("/Vizmo");
    ASSERT_GT(config.size(), 6);
    ASSERT_GT(data.size(), 6);
    struct Case {
        std::function<QString()> path;
        QString folder;
        QString name;
    };
    const Case cases[] = {
        {[] { return VizmoIni::DefaultPath(); }, config, QStringLiteral("Vizmo.ini")},
        {[] { return GAIJI::DefaultFontPath(); }, config, QStringLiteral("gaiji.bdf")},
        {[] { return AutoSave::BackupPath(QString(), QString()); }, data, QStringLiteral("~$temp.evz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString now = c.folder + QLatin1Char('/') + c.name;
        const QString earlier = c.folder + QStringLiteral("/Vizmo/") + c.name;
        QFile::remove(now);
        writeAll(earlier, "from the earlier version");
        EXPECT_EQ(c.path(), now);
        EXPECT_EQ(readAll(now), "from the earlier version");
        // From then on the shared folder's file is the one used.
        writeAll(now, "current");
        writeAll(earlier, "stale");
        EXPECT_EQ(c.path(), now);
        EXPECT_EQ(readAll(now), "current");
        QFile::remove(now);
        QFile::remove(earlier);
    }
}

// ------------------------------------------------------------------ printing

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

void addBox(CVzDoc& doc, int page) {
    doc.changepage(page);
    auto box = std::make_unique<CVzRect>();
    box->setParent(&doc);
    box->setLeft(10);
    box->setTop(10);
    box->setWidth(40);
    box->setHeight(30);
    box->setBackColor(0x00FF80);  // a colour the models show apart
    doc.GetCurrentPageCol().push_back(std::move(box));
}

// 印刷 opens the print dialog on the program's printer: a PDF file and two copies chosen
// there are what is printed.
TEST(EditorPrinting, ThePrintDialogsChoicesArePrinted) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    Editor e;
    addBox(e.doc(), 1);
    bool shown = false;
    whenModal<QPrintDialog>([&](QPrintDialog& d) {
        shown = true;
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* copies = d.findChild<QSpinBox*>(QStringLiteral("copies"));
        if (!printers || !file || !copies) {
            ADD_FAILURE() << "print dialog parts not found";
            d.reject();
            return;
        }
        // The file choice is the last entry of the printer list.
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(pdf);
        copies->setValue(2);
        d.accept();
    });
    e.w->action(QStringLiteral("mnuFilePrint"))->trigger();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(e.ui.messages.isEmpty()) << e.ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfPages(pdf), 2);
}

// The range chosen: the current page, every page with objects, or those of a range.
TEST(EditorPrinting, TheChosenRangeGivesOneSheetPerPageWithObjects) {
    QTemporaryDir dir;
    Editor e;
    for (int page : {1, 3, 5}) addBox(e.doc(), page);
    e.doc().changepage(2);  // an empty page is current
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        int sheets;
    };
    const Case cases[] = {{QPrinter::CurrentPage, 0, 0, 1}, {QPrinter::AllPages, 0, 0, 3},
                          {QPrinter::PageRange, 2, 4, 1}, {QPrinter::PageRange, 1, 5, 3}};
    int n = 0;
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("range%1.pdf").arg(n++));
        SCOPED_TRACE(n);
        e.w->confirmPrint = [&] {
            QPrinter& p = e.w->printer();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPrintRange(c.range);
            if (c.range == QPrinter::PageRange) p.setFromTo(c.from, c.to);
            return true;
        };
        e.w->action(QStringLiteral("mnuFilePrint"))->trigger();
        EXPECT_EQ(pdfPages(pdf), c.sheets);
        EXPECT_EQ(e.doc().GetCurrentPage(), 2);
    }
    EXPECT_TRUE(e.ui.messages.isEmpty());
}

// A file that cannot be written is not passed over in silence: the message names it and
// says why, for 印刷 and 連続印刷 alike.
TEST(EditorPrinting, AFailureSaysWhy) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder"));
    Editor e;
    addBox(e.doc(), 1);
    e.w->printer().setOutputFormat(QPrinter::PdfFormat);
    e.w->printer().setOutputFileName(missing + QStringLiteral("/out.pdf"));
    e.w->confirmPrint = [] { return true; };
    for (const char* command : {"mnuFilePrint", "mnuFilePrintAll"}) {
        SCOPED_TRACE(command);
        e.ui.messages.clear();
        e.w->action(QString::fromLatin1(command))->trigger();
        ASSERT_EQ(e.ui.messages.size(), 1);
        EXPECT_TRUE(e.ui.messages[0].startsWith(QStringLiteral("印刷できませんでした\n")));
        EXPECT_TRUE(e.ui.messages[0].contains(QDir::toNativeSeparators(missing))) << e.ui.messages[0].toStdString();
    }
}

// ------------------------------------------------------------------ windows that follow the document

// A double-click on a memory of the memory window opens that memory's settings.
TEST(EditorPanels, DoubleClickOnAMemoryOpensItsSettings) {
    Editor e;
    e.w->memInfo()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.w->memInfo()));
    ucMemView* view = e.w->memInfo()->MemView();
    auto doubleClickRow = [view](int row) {
        QListWidgetItem* item = view->lstMem->item(row);
        ASSERT_TRUE(item);
        const QPoint at = view->lstMem->visualItemRect(item).center();
        QTest::mouseClick(view->lstMem->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->lstMem->viewport(), Qt::LeftButton, {}, at);
    };
    whenModal<frmCounterMemory>([](frmCounterMemory& d) {
        typeText(d.txtName(), QStringLiteral("ポンプ"));
        click(d.cmdOK());
    });
    doubleClickRow(3);
    EXPECT_EQ(e.doc().vzCounterMEM.GetItem(3)->Name(), QStringLiteral("ポンプ"));
    EXPECT_TRUE(view->lstMem->item(3)->text().contains(QStringLiteral("ポンプ")));

    bool textOpened = false, grafOpened = false;
    click(view->opText);
    whenModal<frmTextMemory>([&](frmTextMemory& d) {
        textOpened = true;
        click(d.cmdCancel());
    });
    doubleClickRow(2);
    click(view->opGraf);
    whenModal<frmGrafMemory>([&](frmGrafMemory& d) {
        grafOpened = true;
        d.reject();
    });
    doubleClickRow(1);
    EXPECT_TRUE(textOpened);
    EXPECT_TRUE(grafOpened);
}

// The object tree and the "メモリ情報もパーツに含める" check show the document the window
// holds now, after 開く and 新規.
TEST(EditorPanels, TreeAndPartsCheckFollowOpenAndNew) {
    QTemporaryDir dir;
    const QString withMem = dir.filePath(QStringLiteral("withmem.evz"));
    size_t inProject = 0;
    {
        CVzDoc doc;
        doc.LoadevzFile(project());
        doc.PartsWithMeminfo = true;
        inProject = doc.GetCurrentPageCol().size();
        doc.SaveEvzFile(withMem);
    }
    ASSERT_GT(inProject, 0u);
    Editor e;
    e.w->action(QStringLiteral("mnuViewTree"))->trigger();
    auto* tree = e.w->findChild<frmSelectObj*>();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->TreeView()->topLevelItemCount(), 0);
    ASSERT_TRUE(e.w->OpenProject(withMem));
    EXPECT_EQ(size_t(tree->TreeView()->topLevelItemCount()), inProject);
    EXPECT_TRUE(e.w->action(QStringLiteral("mnuPartsWithMem"))->isChecked());
    // A node still selects the object of the document now open.
    QTreeWidgetItem* first = tree->TreeView()->topLevelItem(0);
    QTest::mouseClick(tree->TreeView()->viewport(), Qt::LeftButton, {},
                      tree->TreeView()->visualItemRect(first).center());
    EXPECT_EQ(e.doc().GetSelectObj().size(), 1u);
    ASSERT_TRUE(e.w->FileNew());
    EXPECT_EQ(tree->TreeView()->topLevelItemCount(), 0);
    EXPECT_FALSE(e.w->action(QStringLiteral("mnuPartsWithMem"))->isChecked());
}

// A tool whose dialog is cancelled leaves no selection marks on the canvas.
TEST(EditorPanels, ACancelledToolDialogTakesTheSelectionMarksAway) {
    Editor e;
    addBox(e.doc(), 1);
    CVzObject* box = e.doc().GetCurrentPageCol().front().get();
    e.w->RedrawPage();
    const QImage plain = e.w->canvas()->grab().toImage();
    e.doc().SelectObject(box);
    e.w->RedrawPage();
    ASSERT_NE(e.w->canvas()->grab().toImage(), plain);  // the marks are drawn
    e.ui.acceptProperties = false;
    for (const char* tool : {"LAMP", "TEXT"}) {
        SCOPED_TRACE(tool);
        e.doc().SelectObject(box);
        e.w->RedrawPage();
        e.w->action(QStringLiteral("tool:") + QString::fromLatin1(tool))->trigger();
        EXPECT_FALSE(e.doc().IsSelect());
        EXPECT_EQ(e.w->ToolState(), 0);
        EXPECT_EQ(e.w->canvas()->grab().toImage(), plain);
    }
}

// A model change in 設定 recolours the page overview's cells.
TEST(EditorPanels, ThePageOverviewFollowsAModelChange) {
    Editor e;
    addBox(e.doc(), 1);
    e.w->pageView()->AllPagePaint();
    const QImage before = e.w->pageView()->Surface().copy(0, 0, 100, 100);
    whenModal<frmViewOption>([](frmViewOption& d) {
        d.opKSV640()->click();
        click(d.cmdOK());
    });
    e.w->action(QStringLiteral("mnuOptionSettings"))->trigger();
    ASSERT_EQ(e.doc().KSVTYPE, 5);
    ucPageView fresh;
    fresh.SetDoc(&e.doc());
    fresh.AllPagePaint();
    const QImage now = e.w->pageView()->Surface().copy(0, 0, 100, 100);
    EXPECT_NE(now, before);
    EXPECT_EQ(now, fresh.Surface().copy(0, 0, 100, 100));
}

// The eyedropper takes the colour of the next press anywhere in the main window, not only
// on the canvas; Esc gives up without a colour.
TEST(EditorPanels, TheEyedropperPicksAnywhereInTheMainWindowAndEscCancels) {
    Editor e;
    ucColorPalet* bar = e.w->colorPalet();
    const qint32 before = e.doc().CurrentBackColor();
    click(bar->backEyedropper());
    ASSERT_TRUE(bar->isPicking());
    QTest::keyClick(e.w.get(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isPicking());
    EXPECT_EQ(e.doc().CurrentBackColor(), before);

    // The page overview beside the canvas: its grey background.
    click(bar->backEyedropper());
    ASSERT_TRUE(bar->isPicking());
    ucPageView* overview = e.w->pageView();
    const QPoint at(overview->width() / 2, overview->height() - 5);
    const QRgb shown = e.w->grab().toImage().pixel(overview->mapTo(e.w.get(), at));
    QTest::mouseClick(overview, Qt::LeftButton, {}, at);
    EXPECT_FALSE(bar->isPicking());
    // The colour as the window shows it, reduced to the model's colours as any choice is.
    const qint32 taken = e.doc().CurrentBackColor();
    EXPECT_NE(taken, before);
    EXPECT_NEAR(taken & 0xFF, qRed(shown), 8);
    EXPECT_NEAR((taken >> 8) & 0xFF, qGreen(shown), 8);
    EXPECT_NEAR((taken >> 16) & 0xFF, qBlue(shown), 8);
    EXPECT_EQ(e.doc().GetCurrentPage(), 1);  // the press did not reach the overview
}

} // namespace
