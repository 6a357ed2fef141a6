// The editor's services around the main window: the settings file, the automatic
// backup and its recovery, printing to PDF, and the splash and about windows.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/UserFolders.h"
#include "shapes/CVzRect.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/AutoSave.h"
#include "ui/main/Printing.h"
#include "ui/main/VizmoIni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

// An unreadable or missing file gives an empty array, so it compares equal to empty content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a helper only returns from the helper; the calling test carries on with the
// failure recorded.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lets expected file contents be written with plain LF while the settings file ends each line with
// CR LF.
QByteArray crlf(const char* lines) { return QByteArray(lines).replace("\n", "\r\n"); }

// A red box on the current page at (20, 30), 40 x 20 dots.
void addRedBox(CVzDoc& doc) {
    // The box gets its document parent before being moved into the page's collection, which then
    // owns it.
    auto box = std::make_unique<CVzRect>();
    box->setParent(&doc);
    box->setLeft(20);
    box->setTop(30);
    box->setWidth(40);
    box->setHeight(20);
    // 0x0000FF has red in its low byte; the printing tests rely on this by counting red dots where
    // the box is printed.
    box->setForeColor(0x0000FF);
    box->setBackColor(0x0000FF);
    doc.GetCurrentPageCol().push_back(std::move(box));
}

} // namespace

// ------------------------------------------------------------------ settings file

TEST(ServicesIni, WritesTheLayoutAndValuesAndReadsThemBackByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/Vizmo.ini"));  // folder made on write
    CVzDoc doc;
    doc.PortNo = QStringLiteral("COM3");
    doc.ComSpeed = 9600;
    doc.setIsViewGride(true);
    doc.GrideW = 8;
    doc.GrideH = 10;
    doc.IsDrawGuide = false;
    QVector<VizmoIni::BandLayout> bands{{"STD", false, 420}, {"COMMON", true, 300}, {"LOCATE", false, 250},
                                        {"KSV850", true, 500}, {"KSV730", true, 0}, {"KSV740", true, -1}};
    // The numbers show the layout: a non-negative number is written with a leading space and a
    // negative one with the minus in its place, each followed by a space, so 420 becomes " 420 "
    // and -1 becomes "-1 ". Booleans are written True or False, and SNAP is False because it is
    // never set.
    ASSERT_TRUE(VizmoIni::Write(path, bands, doc, 5));
    const QByteArray expected = crlf(
        "TOOLBAR\nSTD\nFalse\n 420 \nCOMMON\nTrue\n 300 \nLOCATE\nFalse\n 250 \nKSV850\nTrue\n 500 \n"
        "KSV730\nTrue\n 0 \nKSV740\nTrue\n-1 \nTOOLBAREND\nAUTOSAVE\n 5 \nPORTNO\nCOM3\nCOMSPEED\n 9600 \n"
        "GRIDE\nTrue\nSNAP\nFalse\nGRIDEW\n 8 \nGRIDEH\n 10 \nGUIDE\nFalse\n");
    EXPECT_EQ(readAll(path), expected);

    CVzDoc back;
    int interval = 0;
    // Read returns the band layout and fills the document fields and the interval from the rest of
    // the file.
    EXPECT_EQ(VizmoIni::Read(path, back, interval), bands);
    EXPECT_EQ(interval, 5);
    EXPECT_EQ(back.PortNo, "COM3");
    EXPECT_EQ(back.ComSpeed, 9600);
    EXPECT_TRUE(back.IsViewGride());
    EXPECT_FALSE(back.IsSnap());
    EXPECT_EQ(back.GrideW, 8);
    EXPECT_EQ(back.GrideH, 10);
    EXPECT_FALSE(back.IsDrawGuide);
    const QString again = dir.filePath(QStringLiteral("again.ini"));
    // Writing back exactly what was read must reproduce the same bytes.
    ASSERT_TRUE(VizmoIni::Write(again, VizmoIni::Read(path, back, interval), back, interval));
    EXPECT_EQ(readAll(again), expected);

    // A port name outside ASCII goes through the code page.
    doc.PortNo = QStringLiteral("ﾎﾟｰﾄ");
    ASSERT_TRUE(VizmoIni::Write(path, VizmoIni::DefaultBands(), doc, 0));
    // The half-width katakana port name is stored as CP932 bytes, not UTF-8, and Read decodes it
    // back to the same text.
    EXPECT_TRUE(readAll(path).contains("PORTNO\r\n" + Cp932::Encode(doc.PortNo) + "\r\n"));
    EXPECT_EQ(VizmoIni::Read(path, back, interval), VizmoIni::DefaultBands());
    EXPECT_EQ(back.PortNo, doc.PortNo);
}

TEST(ServicesIni, DamagedFilesGiveTheDefaultLayoutAndKeepWhatWasRead) {
    // Holds only four band entries (STD, COMMON, LOCATE, KSV850); the cases either end the section
    // there or add KSV740 as a fifth.
    const QByteArray fiveBands = "TOOLBAR\nSTD\nFalse\n 1 \nCOMMON\nTrue\n 2 \nLOCATE\nTrue\n 3 \nKSV850\nTrue\n 4 \n";
    struct Case {
        const char* name;
        QByteArray text;  // LF here, CR LF in the file
        bool defaultBands;
        int interval;     // -7: never set
        int gridW;        // 5: the document's default
        const char* port;
    };
    // Traced from the cases: ending the band section after four bands, a missing TOOLBAR line, an
    // unknown band or a repeated band each give the default layout. A bad Boolean, an overflowing
    // number or an unknown band also stop the reading, so later keys stay unset; in "bad Boolean
    // stops", GRIDEW 9 is never reached. Unknown keys and blank lines are skipped, a key at the
    // end without a value changes nothing, and " 2.5" for GRIDEW gives 2.
    const Case cases[] = {
        {"four bands", fiveBands + "TOOLBAREND\nAUTOSAVE\n 7 \nPORTNO\nCOM2\n", true, 7, 5, "COM2"},
        {"five bands", fiveBands + "KSV740\nTrue\n 5 \nTOOLBAREND\nGRIDEW\n 2.5\n", false, -7, 2, "COM1"},
        {"first line not TOOLBAR", "AUTOSAVE\n 3 \nGRIDEW\n 9 \nPORTNO\nCOM4\n", true, -7, 9, "COM4"},
        {"unknown band", "TOOLBAR\nSTD\nFalse\n 1 \nMENU\nTrue\n 2 \nTOOLBAREND\nAUTOSAVE\n 4 \n", true, -7, 5,
         "COM1"},
        {"band twice", fiveBands + "STD\nTrue\n 5 \nTOOLBAREND\nAUTOSAVE\n 4 \n", true, -7, 5, "COM1"},
        {"bad Boolean stops", fiveBands + "KSV740\nTrue\n 5 \nTOOLBAREND\nAUTOSAVE\n 6 \nGRIDE\nYes\nGRIDEW\n 9 \n",
         true, 6, 5, "COM1"},
        {"number too large", "X\nGRIDEW\n 3 \nAUTOSAVE\n 9999999999 \nPORTNO\nCOM5\n", true, -7, 3, "COM1"},
        {"key without value", "X\nPORTNO\nCOM3\nGRIDEW\n", true, -7, 5, "COM3"},
        {"unknown lines skipped", "X\nHELLO\nGRIDEW\n 6 \n\nPORTNO\nCOM2\n", true, -7, 6, "COM2"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".ini");
        // Each case gets its own file, named after it, with CR LF line ends as the real file has.
        writeAll(path, QByteArray(c.text).replace("\n", "\r\n"));
        CVzDoc doc;
        int interval = -7;
        const auto bands = VizmoIni::Read(path, doc, interval);
        EXPECT_EQ(bands == VizmoIni::DefaultBands(), c.defaultBands);
        EXPECT_EQ(interval, c.interval);
        EXPECT_EQ(doc.GrideW, c.gridW);
        EXPECT_EQ(doc.PortNo, QLatin1String(c.port));
    }
    // The five-band file keeps its order; the first band never starts a row of its own.
    writeAll(dir.filePath("first.ini"), crlf("TOOLBAR\nKSV740\nTrue\n 9 \n") + fiveBands.mid(8).replace("\n", "\r\n") +
                                             crlf("TOOLBAREND\n"));
    CVzDoc doc;
    int interval = 0;
    // mid(8) drops the eight bytes of "TOOLBAR\n", so the file reads TOOLBAR, then KSV740, then
    // the four bands of fiveBands, then TOOLBAREND.
    const auto bands = VizmoIni::Read(dir.filePath("first.ini"), doc, interval);
    ASSERT_EQ(bands.size(), 5);
    // KSV740 is written with True yet comes back with false because it stands first.
    EXPECT_EQ(bands[0], (VizmoIni::BandLayout{"KSV740", false, 9}));
    EXPECT_EQ(bands[1].key, "STD");
    // No file at all.
    EXPECT_EQ(VizmoIni::Read(dir.filePath("none.ini"), doc, interval), VizmoIni::DefaultBands());
    EXPECT_TRUE(VizmoIni::DefaultPath().endsWith("/Vizmo.ini"));
}

// ------------------------------------------------------------------ automatic backup

TEST(ServicesAutoSave, EveryThirdTickWritesTheUnnamedBackupAndKeepsTheChangeFlag) {
    // A document with neither a folder nor a file name is backed up to the user data folder.
    const QString temp = AutoSave::BackupPath(QString(), QString());
    EXPECT_EQ(QFileInfo(temp).fileName(), "~$temp.evz");
    EXPECT_TRUE(temp.startsWith(UserFolders::DataFolder() + QLatin1Char('/')));
    QFile::remove(temp);

    CVzDoc doc;
    addRedBox(doc);
    AutoSave autoSave;
    autoSave.setDocument(&doc);
    autoSave.setInterval(3);
    EXPECT_TRUE(autoSave.isRunning());
    // The timer fires once a minute (60000 ms) whatever the interval; setInterval(3) means the
    // backup is written on every third tick.
    EXPECT_EQ(autoSave.timer().interval(), 60000);
    QSignalSpy status(&autoSave, &AutoSave::StatusText);
    // The backup is written whether or not the document has unsaved changes.
    for (const bool changed : {true, false}) {
        doc.SetIsChanged(changed);
        autoSave.Tick();
        autoSave.Tick();
        EXPECT_FALSE(QFile::exists(temp));
        EXPECT_TRUE(status.isEmpty());
        autoSave.Tick();
        ASSERT_TRUE(QFile::exists(temp));
        // Unlike a save, writing the backup leaves the change flag as it was.
        EXPECT_EQ(doc.IsChanged(), changed);
        // The tick count starts again from zero after each backup.
        EXPECT_EQ(autoSave.count(), 0);
        EXPECT_TRUE(autoSave.isRunning());
        // Two status texts are emitted: the busy notice before the write and an empty text
        // afterwards to clear it.
        ASSERT_EQ(status.size(), 2);
        EXPECT_EQ(status[0][0].toString(), "自動ﾊﾞｯｸｱｯﾌﾟ中です");
        EXPECT_EQ(status[1][0].toString(), "");
        status.clear();
        QFile::remove(temp);
    }
    // An interval of zero stops the timer, and ticks then never write.
    autoSave.setInterval(0);
    EXPECT_FALSE(autoSave.isRunning());
    for (int i = 0; i < 5; ++i) autoSave.Tick();
    EXPECT_FALSE(QFile::exists(temp));
}

TEST(ServicesAutoSave, WaitsForTheMouseOperationAndWritesTheProjectBesideItsFile) {
    QTemporaryDir dir;
    CVzDoc doc;
    addRedBox(doc);
    AutoSave autoSave;
    autoSave.setDocument(&doc);
    autoSave.setFile(dir.path(), QStringLiteral("plant.evz"));
    autoSave.setInterval(1);
    // The drag ends when the window gets to its events: the backup must let them run.
    bool held = true;
    int asked = 0;
    // While the busy callback returns true, Tick keeps asking and runs pending events between the
    // questions. That lets the queued timer clear held, so the callback is asked at least twice:
    // once true, then false.
    autoSave.setBusy([&] { ++asked; return held; });
    QTimer::singleShot(0, [&] { held = false; });
    autoSave.Tick();
    EXPECT_FALSE(held);
    EXPECT_GE(asked, 2);
    const QString backup = dir.filePath(QStringLiteral("~$plant.evz"));
    ASSERT_TRUE(QFile::exists(backup));
    doc.SaveEvzFile(dir.filePath("direct.evz"));
    // The backup holds exactly the bytes an ordinary save of the same document produces.
    EXPECT_EQ(readAll(backup), readAll(dir.filePath("direct.evz")));

    autoSave.RemoveBackups();
    EXPECT_FALSE(QFile::exists(backup));
    // A document that went away leaves nothing to write.
    autoSave.setDocument(nullptr);
    // With no document set, WriteBackup returns false.
    EXPECT_FALSE(autoSave.WriteBackup());
}

TEST(ServicesAutoSave, RecoveryOffersOnlyABackupNewerThanTheProject) {
    QTemporaryDir dir;
    const QString project = dir.filePath("x.evz"), backup = dir.filePath("~$x.evz");
    // An hour in the past, so every stamp set below lies before the current time.
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-3600);
    // The file is opened for writing because setFileTime needs an open file; a failed ASSERT here
    // only leaves the lambda.
    auto stamp = [](const QString& path, const QDateTime& t) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    };
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), "");  // nothing at all
    writeAll(project, "project");
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), "");  // no backup
    writeAll(backup, "backup");
    stamp(project, t0);
    stamp(backup, t0.addSecs(60));
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), backup);
    stamp(backup, t0.addSecs(-60));
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), "");  // saved after the backup
    stamp(backup, t0);
    // Equal times do not count: the backup must be strictly newer than the project.
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), "");  // same moment: nothing newer
    QFile::remove(project);
    // Once the project file is gone, any backup is offered.
    EXPECT_EQ(AutoSave::FindRecovery(dir.path(), "x.evz"), backup);  // project lost

    const QString temp = AutoSave::BackupPath(QString(), QString());
    QFile::remove(temp);
    // With empty folder and name, FindRecovery looks only at the unnamed backup in the data
    // folder.
    EXPECT_EQ(AutoSave::FindRecovery(QString(), QString()), "");
    writeAll(temp, "temp");
    EXPECT_EQ(AutoSave::FindRecovery(QString(), QString()), temp);
    QFile::remove(temp);

    // The "$" copy kept while a project is overwritten.
    writeAll(project, "old bytes");
    // The save copy is marked with "$" alone, unlike the "~$" backup.
    EXPECT_EQ(AutoSave::SaveCopyPath(dir.path(), "x.evz"), dir.filePath("$x.evz"));
    ASSERT_TRUE(AutoSave::MakeSaveCopy(dir.path(), "x.evz"));
    EXPECT_EQ(readAll(dir.filePath("$x.evz")), "old bytes");
    AutoSave::RemoveSaveCopy(dir.path(), "x.evz");
    EXPECT_FALSE(QFile::exists(dir.filePath("$x.evz")));
    // With no existing project, MakeSaveCopy succeeds without writing a copy.
    EXPECT_TRUE(AutoSave::MakeSaveCopy(dir.path(), "new.evz"));  // nothing to keep
    EXPECT_FALSE(QFile::exists(dir.filePath("$new.evz")));
}

// ------------------------------------------------------------------ printing

namespace {

constexpr QRgb kRed = 0xFFFF0000;

// A PDF printer with one-inch margins, writing into dir.
void pdfPrinter(QPrinter& printer, const QTemporaryDir& dir) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    // One inch at the 96 dpi used by rasterise is 96 dots, which is why every expected position
    // below starts at 96.
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
}

// The sheets of a PDF at 96 dpi (one page dot of natural size is one pixel).
std::vector<QImage> rasterise(const QTemporaryDir& dir) {
    QProcess p;
    // pdftoppm writes one PNG per sheet, each named from the "sheet" prefix.
    p.start(QStringLiteral("pdftoppm"), {"-r", "96", "-png", dir.filePath("out.pdf"), dir.filePath("sheet")});
    // On failure it records a non-fatal failure and returns no sheets, so the callers' sheet-count
    // assertions stop the test.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed (package poppler-utils)";
        return {};
    }
    std::vector<QImage> sheets;
    // Name order gives the sheet order for the one or two sheets these tests print.
    const QStringList files = QDir(dir.path()).entryList({"sheet*.png"}, QDir::Files, QDir::Name);
    for (const QString& f : files) sheets.push_back(QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return sheets;
}

QString pdfText(const QTemporaryDir& dir) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", dir.filePath("out.pdf"), "-"});
    // The exit code is not checked; if the program fails, the text is empty and every contains
    // check below fails.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Near red: the PDF viewer may blend the edge dots of a scaled picture.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

// Counts the red dots of a sheet inside r.
int redIn(const QImage& sheet, const QRect& r) {
    // Points of r that fall outside the sheet are skipped rather than read.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (sheet.rect().contains(x, y) && isRed(sheet.pixel(x, y))) ++n;
    return n;
}

} // namespace

TEST(ServicesPrint, CurrentPageIsThePageAtNaturalSizeAtTheTopLeft) {
    for (const float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        CVzDoc doc;
        addRedBox(doc);
        doc.Ratio = ratio;
        // The box is selected first so the test can show that printing covers the whole page and
        // leaves nothing selected.
        doc.SelectObject(doc.GetCurrentPageCol().front().get());
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir);
        ASSERT_TRUE(Printing::PrintCurrentPage(doc, printer));
        EXPECT_FALSE(doc.IsSelect());  // the whole page, not the selection
        const auto sheets = rasterise(dir);
        ASSERT_EQ(sheets.size(), 1u);
        // The box, 40 x 20 dots at (20, 30) of the page, scaled by the zoom, one inch in.
        const int k = int(ratio);
        // At zoom 2 the box lies at (96 + 40, 96 + 60), 80 x 40 dots, that is (136, 156).
        const QRect box(96 + 20 * k, 96 + 30 * k, 40 * k, 20 * k);
        // Shrinking the box by one dot on each side allows for blended edges; at zoom 1 at least
        // 38 x 18 = 684 red dots are needed.
        EXPECT_GE(redIn(sheets[0], box.adjusted(1, 1, -1, -1)), (box.width() - 2) * (box.height() - 2));
        // All red on the sheet lies within the box grown by one dot, so nothing else is printed in
        // red.
        EXPECT_EQ(redIn(sheets[0], sheets[0].rect()), redIn(sheets[0], box.adjusted(-1, -1, 1, 1)));
    }
}

TEST(ServicesPrint, AllPagesPutsSixPagesWithObjectsOnASheetAndKeepsTheCurrentPage) {
    struct Case {
        std::vector<int> pages;
        size_t sheets;
    };
    // Six pages fit on a sheet: three pages with objects give one sheet, and seven give two.
    for (const Case& c : {Case{{1, 2, 4}, 1}, Case{{1, 2, 3, 5, 6, 7, 9}, 2}}) {
        SCOPED_TRACE(c.pages.size());
        CVzDoc doc;
        for (int n : c.pages) {
            doc.changepage(n);
            addRedBox(doc);
        }
        // Page 8 has no objects, so it is not printed, and it must still be current afterwards.
        doc.changepage(8);  // a page without objects, current before printing
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, dir);
        ASSERT_TRUE(Printing::PrintAllPages(doc, printer));
        EXPECT_EQ(doc.GetCurrentPage(), 8);
        // All-pages printing sets the printer to A4.
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        const auto sheets = rasterise(dir);
        ASSERT_EQ(sheets.size(), c.sheets);
        // Place i: x = (i mod 2) x 5400 + 600, y = (Int(i / 2) x 340 + 40) x 15 twips; 15 twips a dot.
        for (size_t i = 0; i < 6; ++i) {
            // Worked example for place 3: x = 96 + (5400 + 600) / 15 = 496 and y = 96 + 1 * 340 +
            // 40 = 476; place 0 is at (136, 136).
            const int x = 96 + ((int(i) % 2) * 5400 + 600) / 15, y = 96 + (int(i) / 2) * 340 + 40;
            const QRect box(x + 20, y + 30, 40, 20);
            const bool used = i < c.pages.size();
            // Only the first sheet is checked; places without a page must hold no red.
            EXPECT_EQ(redIn(sheets[0], box.adjusted(1, 1, -1, -1)) > 0, used) << "place " << i;
            // The outline one dot outside the 320 x 240 picture.
            if (used) {
                // The darker of the two dots just left of the picture, at mid height, must be
                // dark, whichever of the two dots the outline lands on.
                EXPECT_LT(std::min(qGray(sheets[0].pixel(x - 2, y + 100)), qGray(sheets[0].pixel(x - 1, y + 100))), 128)
                    << "place " << i;
            }
        }
        const QString text = pdfText(dir);
        // Each printed page carries its number in half-width katakana followed by "= n".
        for (int n : c.pages) EXPECT_TRUE(text.contains(QStringLiteral("ﾍﾟｰｼﾞ番号= %1").arg(n))) << n;
        EXPECT_FALSE(text.contains(QStringLiteral("ﾍﾟｰｼﾞ番号= 8")));
        if (c.sheets == 2) {
            // Page 9 is the seventh printed page, so it goes to place 0 of the second sheet: box
            // (136 + 20, 136 + 30) shrunk by one dot gives (157, 167), 38 x 18, all red.
            EXPECT_EQ(redIn(sheets[1], QRect(96 + 61, 96 + 71, 38, 18)), 38 * 18);  // page 9, place 0
        }
    }
}

// ------------------------------------------------------------------ splash and about

TEST(ServicesWindows, SplashAndAboutShowTheVersionAndTheLinkOpensThePage) {
    // Exactly two dots means the version number has three parts.
    EXPECT_TRUE(frmSplash::VersionText().startsWith("Version "));
    EXPECT_EQ(frmSplash::VersionNumbers().count('.'), 2);
    EXPECT_FALSE(frmSplash::ProgramIcon(32).isNull());

    frmSplash splash;
    splash.ShowCentered();
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.lblVersion()->text(), frmSplash::VersionText());
    EXPECT_TRUE(splash.lblVersion()->font().bold());
    EXPECT_EQ(splash.lblVersion()->font().pointSize(), 12);
    EXPECT_TRUE(splash.lblVersion()->alignment() & Qt::AlignRight);

    frmAbout about;
    QStringList opened;
    // The opener is replaced so the click records the address instead of opening a browser, and it
    // reports success.
    about.setUrlOpener([&](const QUrl& url) { opened << url.toString(); return true; });
    about.show();
    EXPECT_EQ(about.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
    QLabel* link = about.lblLink();
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Pressing only darkens the link to (0, 0, 136); the page opens on release, and the colour
    // returns to blue.
    QTest::mousePress(link, Qt::LeftButton);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 136));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseRelease(link, Qt::LeftButton);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(opened, QStringList{"https://vizmo.example.org/"});

    QSignalSpy accepted(&about, &QDialog::accepted);
    EXPECT_TRUE(about.cmdOK()->isDefault());
    // The OK button is the default, and a click accepts the dialog and hides it.
    QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_FALSE(about.isVisible());
}
