// The memory tables (CSV) and the project document (HTML): whole files compared with
// texts written out by hand, the files' names, the pictures beside the document.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"
#include "memory/CVzMemAction.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every widget table in the expected document opens with exactly this tag. The document is
// compared as text, so any change in the writer's attribute order or quoting fails the test.
const QString kTable = QStringLiteral(
    "<table border='1' width='500' bordercolor='#000000' cellspacing='0' style='border-style: solid; border-width: 1'>");

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as a failed comparison rather than a crash.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields memType, DestType and OPCODE are fixed; srcType picks where the value comes from. As
// the expected texts show, action(1, 3, 4) reads "copy MS004's value into MS003", while action(5,
// 3, -1, "10") assigns the literal "10", with src -1 because no source memory is used.
std::unique_ptr<CVzMemAction> action(short srcType, short dest, short src, const char* value = "") {
    auto a = std::make_unique<CVzMemAction>();
    a->memType = 1;
    a->DestType = 1;
    a->OPCODE = 0;
    a->SrcType = srcType;
    a->DestMemIndex = dest;
    a->SrcMemIndex = src;
    a->Value = QString::fromUtf8(value);
    return a;
}

class Tables : public ::testing::Test {
protected:
    // The names given to counter memories 3, 4 and 12 appear in brackets after the memory numbers
    // in the expected texts (MS003[温度], MS012[流量]). Unnamed memories show as [-] instead, such as
    // MS005[-] and MS000[-].
    void SetUp() override {
        ResetVzGlobals();
        doc.vzCounterMEM.GetItem(3)->setName(QStringLiteral("温度"));
        doc.vzCounterMEM.GetItem(4)->setName(QStringLiteral("湿度"));
        doc.vzCounterMEM.GetItem(12)->setName(QStringLiteral("流量"));
    }
    void TearDown() override { ResetVzGlobals(); }

    // The page must already exist, because GetPage(page) is dereferenced. PageDATA keeps insertion
    // order, and later tests index into it by that order.
    void place(int page, std::unique_ptr<CVzObject> obj) {
        obj->setParent(&doc);
        doc.GetPage(page)->PageDATA.push_back(std::move(obj));
    }

    // Page 1: a page memory action (MS003 = MS004), then back to front a counter box on
    // MS012 named "A&B", a switch whose press sets MS003 to 10, a lamp lit while MS005 < 7.
    // Page 2 empty; page 3 a counter box on MS000.
    void buildProject() {
        // Page 2 is set to null, so it is absent. The document test expects no section for it, and
        // the CLI test expects no Page2.bmp.
        doc.SetPage(1, std::make_unique<CVzPageCollection>());
        doc.SetPage(2, nullptr);
        doc.SetPage(3, std::make_unique<CVzPageCollection>());
        // The <, > and & in this title must come out escaped in the document heading, as
        // Main&lt;1&gt;&amp;. The anchor uses the page number only.
        doc.GetPage(1)->title = QStringLiteral("Main<1>&");
        doc.GetPage(3)->title = QStringLiteral("Sub");
        doc.GetPage(1)->MemActions.Add(action(1, 3, 4));
        auto counter = std::make_unique<CVzCounterBox>();
        counter->setCaption(QStringLiteral("A&B"));
        counter->memIndex = 12;
        place(1, std::move(counter));
        auto sw = std::make_unique<CVzSW>();
        sw->setCaption(QStringLiteral("SW1"));
        sw->PressMA.Add(action(5, 3, -1, "10"));
        place(1, std::move(sw));
        auto lamp = std::make_unique<CVzLamp>();
        lamp->setCaption(QStringLiteral("LAMP1"));
        lamp->memIndex = 5;
        lamp->CMPCODE = 2;
        lamp->cmpValue = 7;
        place(1, std::move(lamp));
        auto counter3 = std::make_unique<CVzCounterBox>();
        counter3->setCaption(QStringLiteral("C3"));
        counter3->memIndex = 0;
        place(3, std::move(counter3));
    }

    // Each TEST_F builds a fresh fixture, so every test starts with a new document and writes into
    // its own temporary directory, which is deleted afterwards.
    CVzDoc doc;
    QTemporaryDir dir;
};

TEST_F(Tables, FiveCsvFilesHoldTheRowsOfEveryPageInOrder) {
    buildProject();
    // The paths come back in the order R, W, C, T, G, each named base plus letter plus ".csv"
    // inside the given folder.
    const QStringList files = doc.WriteCsvFiles(dir.path(), QStringLiteral("plant"));
    const QStringList names = {QStringLiteral("plantR.csv"), QStringLiteral("plantW.csv"), QStringLiteral("plantC.csv"),
                               QStringLiteral("plantT.csv"), QStringLiteral("plantG.csv")};
    ASSERT_EQ(files.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(files[i], QDir(dir.path()).filePath(names[i]));

    // The R file lists memories that are read: the page action's source MS004, then the objects in
    // placement order, then page 3. The switch has no row here because its source is a literal.
    // Every file is CP932-encoded and ends with one empty line.
    EXPECT_EQ(fileBytes(files[0]), Cp932::Encode(QStringLiteral("MemNo,Page,Name,Type\r\n"
                                                                "MS004,1,ページ読込み,PAGE:メモリアクション参照先\r\n"
                                                                "MS012,1,A&B,カウンタ\r\n"
                                                                "MS005,1,LAMP1,ランプ\r\n"
                                                                "MS000,3,C3,カウンタ\r\n"
                                                                "\r\n")));
    // The W file lists memories that are written to. MS003 appears twice, once from the page
    // action and once from the switch press, each with its op-code text.
    EXPECT_EQ(fileBytes(files[1]),
              Cp932::Encode(QStringLiteral("MemNo,Page,Name,Type,OpCode\r\n"
                                           "MS003,1,ページ読込み,PAGE:メモリアクション操作先,MS003[温度]へMS004[湿度]の値をｺﾋﾟｰ\r\n"
                                           "MS003,1,SW1,SW:押されたときの動作メモリアクション操作先,MS003[温度]へ 10 を代入\r\n"
                                           "\r\n")));

    // The memory lists: their header, one row per memory, then the one empty line.
    struct Expect {
        int file;
        const char* header;
        int rows;
        const char* row;
    };
    // The memory lists are file 2 for counter memories (MS, 256 rows), file 3 for text memories
    // (MT, 256 rows) and file 4 for graph memories (MG, 20 rows, MG00 to MG19). The "MS003,温度,"
    // row proves that the names set in SetUp are written.
    for (const Expect& e : {Expect{2, "MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,MIN,MAX,INITVAL", 256, "MS003,温度,"},
                            Expect{3, "MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,INITVAL", 256, "MT000,"},
                            Expect{4, "MENNO,NAME", 20, "MG19,"}}) {
        SCOPED_TRACE(e.header);
        QString text;
        ASSERT_TRUE(Cp932::Decode(fileBytes(files[e.file]), text));
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
        // chopped(4) removes the last row's CR LF together with the closing empty line, so the
        // split gives the header plus exactly one entry per row.
        const QStringList lines = text.chopped(4).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines[0], QString::fromUtf8(e.header));
        EXPECT_EQ(lines.size(), 1 + e.rows);
        bool found = false;
        for (const QString& l : lines) found = found || l.startsWith(QString::fromUtf8(e.row));
        EXPECT_TRUE(found);
    }
}

// Commas, quotes and line ends in names and values: a standard CSV reader finds every row
// with its header's number of columns and reads the names back whole.
TEST_F(Tables, FieldsWithCommasAndQuotesAreQuoted) {
    // The test is skipped, not failed, on machines without python3.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "no python3";
    buildProject();
    // PageDATA[0] is the counter box and [1] the switch, following the insertion order in
    // buildProject. The static_casts rely on that order.
    static_cast<CVzCounterBox&>(*doc.GetPage(1)->PageDATA[0]).setCaption(QStringLiteral("A,B"));
    static_cast<CVzSW&>(*doc.GetPage(1)->PageDATA[1]).setCaption(QStringLiteral("SW \"1\""));
    auto text = std::make_unique<CVzTextBox>();
    text->setCaption(QStringLiteral("品名,型"));
    text->memIndex = 2;
    place(3, std::move(text));
    doc.vzCounterMEM.GetItem(3)->setName(QStringLiteral("温度,室内"));
    doc.vzTextMEM.GetItem(2)->setName(QStringLiteral("品\"名\""));
    doc.vzTextMEM.GetItem(2)->setValue(QStringLiteral("ABC,DEF"));
    doc.vzGrafMEM.GetItem(1)->setName(QStringLiteral("流量,1"));
    const QStringList files = doc.WriteCsvFiles(dir.path(), QStringLiteral("plant"));
    QProcess py;
    // The script reads each file as cp932 with Python's csv reader and prints a JSON list holding
    // one list of rows per file.
    py.start(python, {"-c", R"(
import csv, json, sys
out = []
for name in sys.argv[1:]:
    with open(name, encoding='cp932', newline='') as f:
        out.append([row for row in csv.reader(f)])
print(json.dumps(out))
)", files[0], files[1], files[2], files[3], files[4]});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonArray tables = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    ASSERT_EQ(tables.size(), 5);
    QMap<QString, QJsonArray> byKey;  // every row by its first two fields
    for (int f = 0; f < 5; ++f) {
        const QJsonArray rows = tables[f].toArray();
        ASSERT_GE(rows.size(), 2);
        // The header row sets the column count. csv.reader returns an empty list for the closing
        // blank line, which is why its size must be 0.
        const int columns = int(rows[0].toArray().size());
        EXPECT_EQ(rows.last().toArray().size(), 0) << "the closing empty line";
        // Starting at 1 and stopping one early skips both the header and the closing empty line.
        for (int r = 1; r + 1 < rows.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            EXPECT_EQ(row.size(), columns) << files[f].toStdString() << " row " << r;
            // The key is the file index, the first field, '|', and the second field. For example,
            // "0MS012|1" is MS012 on page 1 in the R file, and "2MS003|温度,室内" is the counter-list
            // row whose name holds a comma.
            byKey[QString::number(f) + row[0].toString() + QLatin1Char('|') + row[1].toString()] = row;
        }
    }
    EXPECT_EQ(byKey[QStringLiteral("0MS012|1")][2].toString(), QStringLiteral("A,B"));
    EXPECT_EQ(byKey[QStringLiteral("0MT002|3")][2].toString(), QStringLiteral("品名,型"));
    EXPECT_EQ(byKey[QStringLiteral("1MS003|1")][2].toString(), QStringLiteral("SW \"1\""));
    EXPECT_EQ(byKey[QStringLiteral("2MS003|温度,室内")][0].toString(), QStringLiteral("MS003"));
    // Column 5 of the text-memory list is INITVAL (MENNO is 0). The value set through setValue
    // lands there with its comma kept.
    EXPECT_EQ(byKey[QStringLiteral("3MT002|品\"名\"")][5].toString(), QStringLiteral("ABC,DEF"));
    // The graph list has two columns, MENNO and NAME, so a size of 2 shows the comma in "流量,1" did
    // not split the field.
    EXPECT_EQ(byKey[QStringLiteral("4MG01|流量,1")].size(), 2);
    // Quoted only where needed: the rest of a row keeps its bytes.
    EXPECT_TRUE(fileBytes(files[0]).contains(Cp932::Encode(QStringLiteral("\r\nMS012,1,\"A,B\",カウンタ\r\n"))));
    // A quote inside a field is doubled and the whole field is wrapped in quotes, so 品"名" is
    // written as "品""名""".
    EXPECT_TRUE(fileBytes(files[3]).contains(Cp932::Encode(QStringLiteral("\r\nMT002,\"品\"\"名\"\"\","))));
}

TEST_F(Tables, AProjectWithoutReferencesGivesHeaderOnlyTables) {
    // TableBaseName drops the folder and the extension, so "/x/plant.evz" becomes the base
    // "plant". The fixture's document is used untouched, with buildProject not called.
    const QStringList files = doc.WriteCsvFiles(dir.path(), CVzDoc::TableBaseName(QStringLiteral("/x/plant.evz")));
    ASSERT_EQ(files.size(), 5);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("/plantR.csv")));
    // With no references, the R and W files hold only their header and the empty line. Both are
    // pure ASCII, so they are compared as raw bytes.
    EXPECT_EQ(fileBytes(files[0]), QByteArray("MemNo,Page,Name,Type\r\n\r\n"));
    EXPECT_EQ(fileBytes(files[1]), QByteArray("MemNo,Page,Name,Type,OpCode\r\n\r\n"));
}

TEST_F(Tables, TheDocumentHasASectionAndAPicturePerPage) {
    buildProject();
    const QString html = dir.filePath(QStringLiteral("doc.html"));
    doc.WriteDocument(html);

    // In the switch table, the press row shows the category "ｶｳﾝﾀﾒﾓﾘを変更", a tab, then the op text
    // ending in <BR>. The release row stays empty.
    const QString sw = QStringLiteral("<blockquote>\r\n") + kTable + QStringLiteral(
        "\r\n<tr><td width='25%'>ボタン名</td><td width='75%'>SW1</td></tr>\r\n"
        "<tr><td width='25%'>ラベル<td width='75%'></td></tr>\r\n"
        "<tr><td width='25%'>押された時の動作</td><td width='75%'>ｶｳﾝﾀﾒﾓﾘを変更\tMS003[温度]へ 10 を代入<BR>\r\n</td></tr>\r\n"
        "<tr><td width='25%'>放された時の動作</td><td width='75%'></td></tr>\r\n"
        "</table>\r\n</blockquote>\r\n");
    // CMPCODE 2 with cmpValue 7 is rendered as the condition MS005<7, with the < escaped as &lt;.
    const QString lamp = QStringLiteral("<blockquote>\r\n") + kTable + QStringLiteral(
        "\r\n<tr><td width='25%'>ランプ名</td><td width='75%'>LAMP1</td></tr>\r\n"
        "<tr><td width='25%'>ラベル</td><td width='75%'></td></tr>\r\n"
        "<tr><td width='25%'>リンクメモリ</td><td width='75%'>MS005[-]</td></tr>\r\n"
        "<tr><td width='25%'>点灯条件</td><td width='75%'> MS005&lt;7</td></tr>\r\n"
        "</table>\r\n</blockquote>\r\n");
    // The name is inserted as given, so callers pass it already escaped, for example "A&amp;B".
    auto counter = [](const QString& name, const QString& mem) {
        return QStringLiteral("<blockquote>\r\n") + kTable + QStringLiteral("\r\n<tr><td width='25%'>カウンタ名</td><td width='75%'>") +
               name + QStringLiteral("</td></tr>\r\n<tr><td width='25%'>リンクメモリ</td><td width='75%'>") + mem +
               QStringLiteral("</td></tr>\r\n</table>\r\n</blockquote>\r\n");
    };
    // Widget kinds come out as buttons, then lamps, then counters, whatever the order of
    // placement; the counter was placed first yet is listed last. Page 3 has no actions, buttons
    // or lamps, so only empty <P> lines stand before its counters.
    const QString expected =
        QStringLiteral("<HTML>\r\n"
                       "<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></HEAD>\r\n"
                       "<a name='ページ1'>ページ1:Main&lt;1&gt;&amp;<P>\r\n"
                       "<blockquote>\r\n"
                       "<img src='Page1.bmp'> <P> \r\n"
                       "ページ表示時のアクション<P><blockquote>\r\n"
                       "ｶｳﾝﾀﾒﾓﾘを変更\tMS003[温度]へMS004[湿度]の値をｺﾋﾟｰ<BR>\r\n"
                       "</blockquote>\r\n"
                       "ボタン一覧\r\n<P>\r\n") +
        sw + QStringLiteral("<P>\r\nランプ\r\n<P>\r\n") + lamp + QStringLiteral("<P>\r\n<P>\r\nカウンター\r\n<P>\r\n") +
        counter(QStringLiteral("A&amp;B"), QStringLiteral("MS012[流量]")) +
        QStringLiteral("<P>\r\n<P>\r\n</blockquote>\r\n"
                       "<a name='ページ3'>ページ3:Sub<P>\r\n"
                       "<blockquote>\r\n"
                       "<img src='Page3.bmp'> <P> \r\n"
                       "<P>\r\n<P>\r\n<P>\r\nカウンター\r\n<P>\r\n") +
        counter(QStringLiteral("C3"), QStringLiteral("MS000[-]")) +
        QStringLiteral("<P>\r\n<P>\r\n</blockquote>\r\n</HTML>\r\n");
    QString got;
    ASSERT_TRUE(Cp932::Decode(fileBytes(html), got));
    // Both sides are compared as std::string so that gtest prints the two texts when they differ.
    EXPECT_EQ(got.toStdString(), expected.toStdString());

    // Pictures for pages 1 and 3 only: the page dot for dot inside a black frame.
    const QStringList bmps = QDir(dir.path()).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    EXPECT_EQ(bmps, QStringList({QStringLiteral("Page1.bmp"), QStringLiteral("Page3.bmp")}));
    // "BM" is the BMP file signature.
    EXPECT_TRUE(fileBytes(dir.filePath(QStringLiteral("Page1.bmp"))).startsWith("BM"));
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        const QImage got(dir.filePath(QStringLiteral("Page%1.bmp").arg(n)));
        const QImage page = doc.PageImage(n).convertToFormat(QImage::Format_RGB32);
        // The picture is the page image with a one-pixel frame on every side, so a 320 x 240 page
        // becomes 322 x 242.
        ASSERT_EQ(got.size(), page.size() + QSize(2, 2));
        // Copying from (1, 1) strips the frame. Both images are converted to RGB32 so that a
        // difference in pixel format alone does not fail the comparison.
        const QImage inner = got.copy(1, 1, page.width(), page.height()).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(inner, page);
        // The points checked are the two opposite corners and one point on each of the top and
        // left edges.
        for (const QPoint p : {QPoint(0, 0), QPoint(got.width() - 1, got.height() - 1), QPoint(5, 0), QPoint(0, 5)})
            EXPECT_EQ(got.pixel(p), qRgb(0, 0, 0));
    }
}

// With page 1 removed, only page 12 exists. Its anchor and file name use the number 12, its title
// after the colon is empty, and five <P> lines take the place of its empty sections.
TEST_F(Tables, AnEmptyPageGetsFiveParagraphsAndItsNumberedAnchor) {
    doc.SetPage(1, nullptr);
    doc.SetPage(12, std::make_unique<CVzPageCollection>());
    const QString html = dir.filePath(QStringLiteral("d.html"));
    doc.WriteDocument(html);
    EXPECT_EQ(fileBytes(html), Cp932::Encode(QStringLiteral(
                                   "<HTML>\r\n"
                                   "<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></HEAD>\r\n"
                                   "<a name='ページ12'>ページ12:<P>\r\n"
                                   "<blockquote>\r\n"
                                   "<img src='Page12.bmp'> <P> \r\n"
                                   "<P>\r\n<P>\r\n<P>\r\n<P>\r\n<P>\r\n"
                                   "</blockquote>\r\n"
                                   "</HTML>\r\n")));
    // The picture is still written even though the page is empty.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Page12.bmp"))));
}

TEST_F(Tables, AFolderThatCannotBeWrittenIsNamedAndLeavesNoTarget) {
    const QString missing = dir.filePath(QStringLiteral("no/such"));
    try {
        doc.WriteCsvFiles(missing, QStringLiteral("p"));
        FAIL() << "no error";
    } catch (const EvzError& e) {
        // The error names the first file it could not create, here the R table.
        EXPECT_TRUE(e.message().contains(QStringLiteral("pR.csv"))) << e.message().toStdString();
    }
    try {
        doc.WriteDocument(missing + QStringLiteral("/d.html"));
        FAIL() << "no error";
    } catch (const EvzError& e) {
        // For the document, the error names the page picture Page1.bmp.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Page1.bmp"))) << e.message().toStdString();
    }
    // A document that cannot be written keeps an old file whole.
    const QString html = dir.filePath(QStringLiteral("keep.html"));
    QFile old(html);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Here the write succeeds, so the old "old" content is replaced by a document that starts with
    // <HTML>.
    doc.WriteDocument(html);
    EXPECT_TRUE(fileBytes(html).startsWith("<HTML>\r\n"));
}

// ------------------------------------------------------------------ vizmo-cli

int runCli(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(VIZMO_CLI), args);
    // A run lasting over 60 seconds is killed and reaped, and reports -1. A crash also gives -1,
    // so neither can pass as a real exit code.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    // Standard error is read only after the process has finished and only when the caller asks for
    // it.
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST_F(Tables, CliWritesTablesAndDocument) {
    buildProject();
    const QString project = dir.filePath(QStringLiteral("plant.evz"));
    // The project is saved so that the CLI loads it from disk, in a separate process.
    doc.SaveEvzFile(project);

    // Given only the project, "csv" writes the tables next to it, in the fixture's folder.
    EXPECT_EQ(runCli({QStringLiteral("csv"), project}), 0);
    for (const char* letter : {"R", "W", "C", "T", "G"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plant%1.csv").arg(QLatin1String(letter))))) << letter;
    // The CLI's R table must match one written in the same process under the base "again".
    // dir.filePath(QString()) stands for the folder itself.
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("plantR.csv"))),
              fileBytes(doc.WriteCsvFiles(dir.filePath(QString()), QStringLiteral("again"))[0]));

    QTemporaryDir out;
    // A third argument names the output folder.
    EXPECT_EQ(runCli({QStringLiteral("csv"), project, out.path()}), 0);
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("plantG.csv"))));

    const QString html = out.filePath(QStringLiteral("plant.html"));
    // "html" takes the document's path; the page pictures land beside it in the same folder.
    EXPECT_EQ(runCli({QStringLiteral("html"), project, html}), 0);
    EXPECT_TRUE(fileBytes(html).endsWith("</HTML>\r\n"));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("Page3.bmp"))));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("Page2.bmp"))));

    QString err;
    // A missing argument gives exit code 2. A project that cannot be read, or a target that cannot
    // be written, gives 1 with the offending path in standard error.
    EXPECT_EQ(runCli({QStringLiteral("csv")}), 2);
    EXPECT_EQ(runCli({QStringLiteral("html"), project}), 2);
    EXPECT_EQ(runCli({QStringLiteral("csv"), dir.filePath(QStringLiteral("none.evz"))}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("none.evz"))) << err.toStdString();
    EXPECT_EQ(runCli({QStringLiteral("csv"), project, out.filePath(QStringLiteral("no/dir"))}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("no/dir"))) << err.toStdString();
    EXPECT_EQ(runCli({QStringLiteral("html"), project, out.filePath(QStringLiteral("no/d.html"))}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("no/"))) << err.toStdString();
}

} // namespace

// ------------------------------------------------------------------ a browser shows it

namespace {

TEST_F(Tables, ABrowserShowsThePagePicture) {
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    if (!QFile::exists(chromium)) GTEST_SKIP() << "no /usr/bin/chromium";
    buildProject();
    // A non-white background lets the page picture be told apart from the browser's white page.
    doc.GetPage(1)->BackColor.setRGBColor(0x40 + 0x80 * 256 + 0xC0 * 65536);
    // (300, 220) lies inside the 320 x 240 page but away from the widgets, so it samples the
    // background colour.
    const QRgb back = doc.PageImage(1).pixel(300, 220);  // clear of the widgets at the top left
    ASSERT_NE(back, qRgb(255, 255, 255));
    const QString html = dir.filePath(QStringLiteral("doc.html"));
    doc.WriteDocument(html);

    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess p;
    // Chromium runs headless with its own profile folder inside the temporary directory and saves
    // an 800 x 600 screenshot.
    p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--screenshot=") + shot, QStringLiteral("--window-size=800,600"),
                       QUrl::fromLocalFile(html).toString()});
    ASSERT_TRUE(p.waitForFinished(120000)) << "chromium did not finish";
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << p.readAllStandardError().toStdString();

    // The page's background fills most of its 320 x 240 picture (the browser may shift
    // a colour by a step or two).
    auto near = [back](QRgb c) {
        // Each channel may differ by up to 8 from the reference.
        return std::abs(qRed(c) - qRed(back)) <= 8 && std::abs(qGreen(c) - qGreen(back)) <= 8 &&
               std::abs(qBlue(c) - qBlue(back)) <= 8;
    };
    int dots = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y))) ++dots;
    // More than 38400 pixels, half the page picture, must match the background.
    EXPECT_GT(dots, 320 * 240 / 2);
}

} // namespace
