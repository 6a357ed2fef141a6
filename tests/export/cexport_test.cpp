// The C source export: the four files of a small project against hand-written text, the
// names taken from the chosen file, the generated code through the C compiler, and the
// command-line form with its exit codes.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/CExportFiles.h"
#include "export/CVzButtonArray.h"
#include "media/CVzPicture.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzText.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The declarations the export is expected to write, in this order and spelt exactly as here, at
// the head of both panel.c and panelButtons.c; the expected texts below take them from library().
const char* const kLibrary[] = {
    "#define VZCOLOR_TARNSPARENT 300 ",
    "extern void  dot(int x,int y,int color);",
    "extern void  lineV(int x,int y1,int y2,int color);",
    "extern void  lineH(int y,int x1,int x2,int color);",
    "extern void  drawLine(int x1, int y1, int x2, int y2, int color);",
    "extern void  rectangle( int x1, int y1, int x2, int y2, int pcolor,int bcolor);",
    "extern void  ellipse( int x1, int y1, int rx, int ry, int pcolor,int bcolor);",
    "extern void  rectangleR(int x1,int y1,int x2,int y2,int rad,int pcolor,int bcolor);",
    "extern void  framerect(int x1,int y1,int x2,int y2,int pcolor,int bcolor,int h);",
    "extern void  fnBitmapPattern(unsigned int uiX,unsigned int uiY ,unsigned char * ptr);",
    "extern void  putS(int x,int y,int gap ,int size,unsigned char *str,int pcolor,int bcolor);",
    "extern void  cls(int color);",
    "extern void  EntryButton(int x1,int y1,int x2,int y2,int id,void (*funcRelaseDraw)(),void (*funcPressDraw)());",
    "#define FALSE 0",
    "extern void  EntryTextBox(int x1,int y1,int x2,int y2,int id,int multi,int bcolor,int pcolor,int size,int gap,const char *str);",
};

QStringList library() {
    QStringList l;
    for (const char* d : kLibrary) l << QString::fromLatin1(d);
    return l;
}

// Lines as the files hold them: CP932, each ended by CR LF.
QByteArray Lines(const QStringList& lines) {
    // Every line gets its own CR LF, the last one included, so an expected file always ends with a
    // line break.
    QByteArray b;
    for (const QString& l : lines) b += Cp932::Encode(l) + "\r\n";
    return b;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields the marker text instead of an empty array, so the
    // comparison that follows prints a readable mismatch rather than passing against an empty
    // expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Compares line by line so a failure names the first differing line.
void expectLines(const QByteArray& got, const QByteArray& want, const char* what) {
    SCOPED_TRACE(what);
    QString g, w;
    // Decode reports whether the bytes are valid CP932, so an export that writes bytes outside it
    // fails here before any line is compared.
    ASSERT_TRUE(Cp932::Decode(got, g));
    ASSERT_TRUE(Cp932::Decode(want, w));
    const QStringList gl = g.split(QStringLiteral("\r\n")), wl = w.split(QStringLiteral("\r\n"));
    // ASSERT inside the loop stops at the first differing line, and the lines are turned into
    // std::string so gtest can print them.
    for (int i = 0; i < std::min(gl.size(), wl.size()); ++i)
        ASSERT_EQ(gl[i].toStdString(), wl[i].toStdString()) << "line " << i + 1;
    // The count and the whole-array check catch what the loop cannot see: extra or missing lines
    // after the shorter list ends, and any byte that does not survive the decode and split.
    EXPECT_EQ(gl.size(), wl.size());
    EXPECT_EQ(got, want);
}

class CExport : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetKsvType(1);
    }
    void TearDown() override {
        // Clears the state held by CExportTexts::Current() together with the globals, so names
        // given out in one test's export cannot change the numbering or suffixes seen by the next.
        CExportTexts::Current().Clear();
        ResetVzGlobals();
    }

    CVzPageCollection& page(int n, qint32 background) {
        // Replaces slot n with a fresh empty page owned by doc; the returned reference stays valid
        // only while doc keeps that page.
        doc.SetPage(n, std::make_unique<CVzPageCollection>());
        CVzPageCollection* p = doc.GetPage(n);
        p->BackColor.setRGBColor(background);
        return *p;
    }
    template <typename T>
    T& add(CVzPageCollection& p, double l, double t, double w, double h) {
        // The object gets its parent before it joins the page, and the reference is taken before
        // the move because obj is null once its ownership passes to PageDATA.
        auto obj = std::make_unique<T>();
        obj->setParent(&doc);
        obj->setLeft(l);
        obj->setTop(t);
        obj->setWidth(w);
        obj->setHeight(h);
        T& ref = *obj;
        p.PageDATA.push_back(std::move(obj));
        return ref;
    }
    CVzSW& addSwitch(CVzPageCollection& p, const QString& caption, double l, double t, double w, double h) {
        CVzSW& sw = add<CVzSW>(p, l, t, w, h);
        sw.setCaption(caption);
        sw.FrameType = CVzSW::FrameBox;
        sw.setForeColor(0x000000);
        sw.OffColor.setRGBColor(0xFFFFFF);
        // With IsChangeColor off, both looks use OffColor: the expected release and press bodies
        // are the same rectangle with fill 0xff.
        sw.IsChangeColor = 0;
        return sw;
    }

    // Page 1 (white): a box, a text, a switch. Page 2 (black): a switch, a text box, an
    // image of picture 3. Page 3 is not exported; page 4 is an empty slot.
    void buildFixture() {
        QImage image(2, 1, QImage::Format_RGB32);
        image.fill(qRgb(255, 255, 255));
        auto picture = std::make_unique<CVzPicture>();
        // A 2 by 1 all-white picture stored at index 3; the image on page 2 refers to it by that
        // index, and the expected panel.c holds it as bitmapdata_B3.
        ASSERT_TRUE(picture->SetImage(image, 0, 0, 0));
        picture->setColormode(CVzPicture::Colors256);
        doc.vzImageList.SetPicture(3, std::move(picture));

        CVzPageCollection& p1 = page(1, 0xFFFFFF);
        // Left 10, top 20, width 30, height 40 is expected to export as
        // rectangle(10,20,39,59,...): right is 10+30-1 and bottom is 20+40-1.
        CVzRect& box = add<CVzRect>(p1, 10, 20, 30, 40);
        box.setForeColor(0x000000);
        box.setBackColor(0x0000FF);  // red
        CVzText& text = add<CVzText>(p1, 5, 7, 0, 0);
        // A quote and a backslash in the text must come out escaped inside the C string literal
        // that putS receives.
        text.setTEXT(QStringLiteral("表示 \"OK\" C:\\"));
        text.setForeColor(0x000000);
        // A back colour of -1 is expected to export as VZCOLOR_TARNSPARENT, which the stub run
        // prints as 300.
        text.setBackColor(-1);
        addSwitch(p1, QStringLiteral("SW1"), 50, 60, 40, 20);

        CVzPageCollection& p2 = page(2, 0x000000);
        addSwitch(p2, QStringLiteral("SW2"), 0, 0, 10, 10);
        CVzTextBox& tb = add<CVzTextBox>(p2, 4, 6, 0, 0);
        tb.setCaption(QStringLiteral("TB1"));
        tb.Length = 2;
        tb.setForeColor(0xFFFFFF);
        CVzImage& img = add<CVzImage>(p2, 100, 110, 2, 1);
        img.Index = 3;

        CVzPageCollection& p3 = page(3, 0xFFFFFF);
        // With IsExport set on page 3, the expected files below hold nothing of it, not even its
        // switch SW9.
        p3.IsExport = true;
        addSwitch(p3, QStringLiteral("SW9"), 0, 0, 10, 10);
    }

    static QStringList switchFunctions(const QString& c, int no, const QString& box) {
        // Expected body for one switch in panelButtons.c: no is the switch's position in the file
        // counting from 0, while its BT_ macro in panel.h counts from 1.
        return {QStringLiteral("/*ﾎﾞﾀﾝの定義 ButtonArray No = %1  */").arg(no),
                QStringLiteral("\t/*押されていない時の絵柄*/"),
                QStringLiteral("\tvoid Draw%1Release(){").arg(c),
                QStringLiteral("\t\trectangle(%1,0x00,0xff);").arg(box),
                QStringLiteral("\t}"),
                QStringLiteral("\t/*押されている時の絵柄*/"),
                QStringLiteral("\tvoid Draw%1Press(){").arg(c),
                QStringLiteral("\t\trectangle(%1,0x00,0xff);").arg(box),
                QStringLiteral("\t}"),
                QStringLiteral("/* ﾎﾞﾀﾝ定義終了 */")};
    }

    // Runs the C compiler in dir; the output on failure. Warnings count as failures.
    static QString cc(const QString& dir, const QStringList& args) {
        QProcess cc;
        cc.setWorkingDirectory(dir);
        cc.setProcessChannelMode(QProcess::MergedChannels);
        // -Werror turns every warning from -Wall, -Wextra and -pedantic into a failure, and CP932
        // input matches the encoding the export writes.
        cc.start(QStringLiteral("cc"), QStringList{"-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror",
                                                   "-finput-charset=CP932"} + args);
        // An empty string means success, so a caller's EXPECT_EQ against QString() prints the
        // compiler's merged output when it fails.
        if (!cc.waitForFinished(60000)) return QStringLiteral("cc did not finish");
        if (cc.exitStatus() != QProcess::NormalExit || cc.exitCode() != 0)
            return QStringLiteral("cc failed:\n") + QString::fromLocal8Bit(cc.readAll());
        return {};
    }
    static QString compile(const QString& dir) {
        // Only checks syntax and types; the headers are reached through the includes of the two
        // sources, and nothing is linked.
        return cc(dir, {"-fsyntax-only", "panel.c", "panelButtons.c"});
    }
    CVzTextBox& addTextBox(CVzPageCollection& p, const QString& caption, double l, double t) {
        CVzTextBox& tb = add<CVzTextBox>(p, l, t, 0, 0);
        tb.setCaption(caption);
        tb.Length = 2;
        return tb;
    }
    void addKeypad(CVzPageCollection& p, double l, double t) {
        auto pad = CVzKeypad::MakeSkeleton(CVzKeypad::Numeric, &doc);
        pad->setLeft(l);
        pad->setTop(t);
        // Build fills the skeleton with the numeric pad's default keys; each key is a button the
        // export must number.
        CVzKeypad::Build(*pad, CVzKeypad::Defaults(CVzKeypad::Numeric, &doc));
        p.PageDATA.push_back(std::move(pad));
    }

    CVzDoc doc;
};

TEST_F(CExport, NamesComeFromTheFileNameOnly) {
    const struct { const char* path; const char* base; const char* name; } cases[] = {
        {"/w/panel.c", "/w/panel", "panel"},
        {"C:\\my.proj\\panel.c", "C:\\my.proj\\panel", "panel"},
        {"/a.b/c.d/panel.v2.c", "/a.b/c.d/panel", "panel"},
        {"panel", "panel", "panel"},
    };
    for (const auto& c : cases) {
        // Only the file name decides the names: the extension is cut from its first dot on, as in
        // panel.v2.c giving panel, while dots in folder names stay, and a name with no dot stays
        // whole.
        const CExportFiles::Names n = CExportFiles::NamesOf(QString::fromLatin1(c.path));
        EXPECT_EQ(n.base, QString::fromLatin1(c.base)) << c.path;
        EXPECT_EQ(n.name, QString::fromLatin1(c.name)) << c.path;
    }
}

TEST_F(CExport, FourFilesOfASmallProject) {
    buildFixture();
    // Exporting visits pages, so the test starts on page 2 to check the page being edited is
    // restored afterwards.
    doc.changepage(2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("panel"));
    doc.ExportCFiles(base + QStringLiteral(".c"));
    EXPECT_EQ(doc.GetCurrentPage(), 2) << "the page being edited comes back";

    QStringList main{QStringLiteral("#include \"panelButtons.h\"")};
    main << library();
    // The expected array data of the 2 by 1 white picture, which the stub test prints back as 0 2
    // 0 1 255 255.
    main << QStringLiteral("const unsigned char bitmapdata_B3[]={") << QStringLiteral("0x00,0x02,0x00,0x01,")
         << QStringLiteral("\t0xff,0xff") << QStringLiteral("};");
    main << QStringLiteral("void page1(){") << QStringLiteral("\tcls(0xff);")
         << QStringLiteral("\trectangle(10,20,39,59,0x00,0xe0);")
         << QStringLiteral("\tputS(5,7,0,0,(unsigned char *)\"表示 \\\"OK\\\" C:\\\\\",0x00,VZCOLOR_TARNSPARENT);")
         << QStringLiteral("\tEntryButton(50,60,89,79,BT_SW1,DrawSW1Release,DrawSW1Press);") << QStringLiteral("}");
    // Page 2 has a black background, expected as cls(0x00), and its text box is expected at 4,6 to
    // 19,21 even though its width and height were set to 0.
    main << QStringLiteral("void page2(){") << QStringLiteral("\tcls(0x00);")
         << QStringLiteral("\tEntryButton(0,0,9,9,BT_SW2,DrawSW2Release,DrawSW2Press);")
         << QStringLiteral("\t EntryTextBox(4,6,19,21,TB1,FALSE,0x00,0xff,0,0,\"\");")
         << QStringLiteral("\t/*ﾋﾞｯﾄﾏｯﾌﾟの描画*/") << QStringLiteral("\tfnBitmapPattern(100,110,(unsigned char *)bitmapdata_B3);")
         << QStringLiteral("}");
    expectLines(readFile(base + QStringLiteral(".c")), Lines(main), "panel.c");

    expectLines(readFile(base + QStringLiteral(".h")),
                Lines({"#define BT_SW1 1", "#define BT_SW2 2", "#define TB1 1", "extern void page1();",
                       "extern void page2();"}),
                "panel.h");

    QStringList buttons = library();
    buttons << QStringLiteral("extern const unsigned char bitmapdata_B3[];");
    buttons << switchFunctions(QStringLiteral("SW1"), 0, QStringLiteral("50,60,89,79"));
    buttons << switchFunctions(QStringLiteral("SW2"), 1, QStringLiteral("0,0,9,9"));
    expectLines(readFile(base + QStringLiteral("Buttons.c")), Lines(buttons), "panelButtons.c");

    expectLines(readFile(base + QStringLiteral("Buttons.h")),
                Lines({"#include \"panel.h\"", "void DrawSW1Release();", "void DrawSW1Press();",
                       "void DrawSW2Release();", "void DrawSW2Press();"}),
                "panelButtons.h");

    // A second export starts its numbering again.
    doc.ExportCFiles(base + QStringLiteral(".c"));
    // Were numbering carried over from the first export, this line would read a higher number than
    // 1.
    EXPECT_EQ(readFile(base + QStringLiteral(".h")).left(17), QByteArray("#define BT_SW1 1\r"));
}

TEST_F(CExport, WithoutSwitchesOrTextBoxesTheHeadersHoldOnlyPrototypesAndTheInclude) {
    // Removing page 1 leaves slots 7 and 9 only; the expected header lists page7 and page9 and
    // nothing for the empty slots between.
    doc.SetPage(1, nullptr);  // a new document's first page; empty slots are skipped
    CVzPageCollection& p = page(7, 0x0000FF);
    add<CVzRect>(p, 0, 0, 2, 2);
    page(9, 0xFFFFFF);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("plain"));
    doc.ExportCFiles(base + QStringLiteral(".c"));
    EXPECT_EQ(readFile(base + QStringLiteral(".h")), Lines({"extern void page7();", "extern void page9();"}));
    EXPECT_EQ(readFile(base + QStringLiteral("Buttons.h")), Lines({"#include \"plain.h\""}));
    // With no switch or text box anywhere, the buttons source holds the library declarations alone
    // and its header only the include.
    EXPECT_EQ(readFile(base + QStringLiteral("Buttons.c")), Lines(library()));
    const QByteArray main = readFile(base + QStringLiteral(".c"));
    // The red page background is expected as cls(0xe0), and the 2 by 2 box at 0,0 ends at 1,1 with
    // colours left at their defaults giving 0x00 for both.
    EXPECT_TRUE(main.endsWith("void page7(){\r\n\tcls(0xe0);\r\n\trectangle(0,0,1,1,0x00,0x00);\r\n}\r\n"
                              "void page9(){\r\n\tcls(0xff);\r\n}\r\n"))
        << main.toStdString();
}

TEST_F(CExport, NamesThatAreNoCIdentifiersAreSpeltOut) {
    const struct { const char* name; bool leading; const char* want; } cases[] = {
        {"SW1", false, "SW1"},
        {"運転ボタン・ー々", false, "運転ボタン・ー々"},  // letters C99 takes stay
        {"運転　停止", false, "運転_u3000停止"},
        {"【運転】、A〜B", false, "_u3010運転_u3011_u3001A_u301CB"},
        {"ｽｲｯﾁ", false, "_uFF7D_uFF72_uFF6F_uFF81"},
        {"ＳＷ１", false, "_uFF33_uFF37_uFF11"},
        {"運転 \"A&B\"", false, "運転_20_22A_26B_22"},
        {"1 <x>", true, "_1_20_3Cx_3E"},
        {"1", false, "1"},
    };
    // Characters C99 rejects become _uXXXX with four hex digits, such as the ideographic space as
    // _u3000, and rejected ASCII becomes _XX with two, such as the space as _20; with leading set,
    // a name starting with a digit gets a leading underscore, giving _1 from 1.
    for (const auto& c : cases)
        EXPECT_EQ(CExportTexts::Identifier(QString::fromUtf8(c.name), c.leading).toStdString(), c.want) << c.name;
}

// Projects whose names used to break the generated C: each compiles cleanly as C99 with
// every warning on, with no declarations but the generated ones, and its names are the
// ones the export promises.
TEST_F(CExport, EveryProjectCompilesWithoutWarnings) {
    struct Case {
        const char* what;
        std::function<void()> build;
        QStringList headerHas;
    };
    // Each case lists header lines it must produce; the numbers show the order of allocation, and
    // a name already taken gets _2 appended.
    const std::vector<Case> cases = {
        {"two keypads and two switches of one caption on two pages",
         [&] {
             CVzPageCollection& p1 = page(1, 0xFFFFFF);
             addKeypad(p1, 0, 0);
             addKeypad(p1, 200, 0);
             addSwitch(p1, QStringLiteral("SW1"), 0, 300, 10, 10);
             addSwitch(page(2, 0), QStringLiteral("SW1"), 0, 0, 10, 10);
         },
         {"#define BT_KEY_NUM9 1", "#define BT_KEY_NUM0 10", "#define BT_KEY_NUM9_2 13", "#define BT_KEYCLR_2 24",
          "#define BT_SW1 25", "#define BT_SW1_2 26"}},
        {"Japanese captions with characters C does not take",
         [&] {
             CVzPageCollection& p = page(1, 0xFFFFFF);
             addSwitch(p, QStringLiteral("運転　停止"), 0, 0, 10, 10);
             addSwitch(p, QStringLiteral("【運転】、A〜B"), 0, 20, 10, 10);
             addSwitch(p, QStringLiteral("ｽｲｯﾁ"), 0, 40, 10, 10);
             addSwitch(p, QStringLiteral("ＳＷ１"), 0, 60, 10, 10);
             addSwitch(p, QStringLiteral("運転"), 0, 80, 10, 10);
             addTextBox(p, QStringLiteral("１番"), 50, 0);
             addTextBox(p, QStringLiteral("ﾃｷｽﾄ"), 50, 40);
         },
         {"#define BT_運転_u3000停止 1", "#define BT__u3010運転_u3011_u3001A_u301CB 2",
          "#define BT__uFF7D_uFF72_uFF6F_uFF81 3", "#define BT__uFF33_uFF37_uFF11 4", "#define BT_運転 5",
          "#define _uFF11番 1", "#define _uFF83_uFF77_uFF7D_uFF84 2"}},
        {"text boxes named as keywords, library names, page functions and buttons",
         [&] {
             CVzPageCollection& p = page(1, 0xFFFFFF);
             addSwitch(p, QStringLiteral("SW1"), 0, 0, 10, 10);
             int y = 20;
             for (const char* name : {"int", "x", "cls", "dot", "FALSE", "page1", "page2", "BT_SW1", "TB", "TB",
                                      "TB_2", "", "", "a b", "a_20b"}) {
                 addTextBox(p, QString::fromLatin1(name), 0, y);
                 y += 20;
             }
         },
         {"#define TB_int 1", "#define TB_x 2", "#define TB_cls 3", "#define TB_dot 4", "#define TB_FALSE 5",
          "#define page1_2 6", "#define page2 7", "#define BT_SW1_2 8", "#define TB 9", "#define TB_2 10",
          "#define TB_2_2 11", "#define _ 12", "#define __2 13", "#define a_20b 14", "#define a_20b_2 15"}},
        {"a bitmap switch, an image, texts with quotes, backslashes and trigraphs",
         [&] {
             buildFixture();
             auto& sw = static_cast<CVzSW&>(*doc.GetPage(1)->PageDATA.back());
             sw.SetLabel(QStringLiteral("\"A\\B\" 表?\?= ソ"), 0, 0, 0, 1);
             sw.FrameType = CVzSW::FrameBitmap;
             sw.OffBitmap = 3;
             sw.OnBitmap = 3;
             static_cast<CVzText&>(*doc.GetPage(1)->PageDATA[1]).setTEXT(QStringLiteral("?\?/ ?\?' 能"));
         },
         {"#define BT_SW1 1", "#define TB1 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // doc lives for the whole test, so every case first empties slots 1 to 9 to export only
        // what it builds.
        for (int n = 1; n <= 9; ++n) doc.SetPage(n, nullptr);
        c.build();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        doc.ExportCFiles(dir.filePath(QStringLiteral("panel.c")));
        QString header;
        ASSERT_TRUE(Cp932::Decode(readFile(dir.filePath(QStringLiteral("panel.h"))), header));
        const QStringList lines = header.split(QStringLiteral("\r\n"));
        for (const QString& want : c.headerHas) EXPECT_TRUE(lines.contains(want)) << want.toStdString() << "\n"
                                                                                   << header.toStdString();
        EXPECT_EQ(compile(dir.path()), QString());
    }
}

TEST_F(CExport, TheCompilerCatchesABrokenFile) {
    page(1, 0xFFFFFF);
    QTemporaryDir dir;
    doc.ExportCFiles(dir.filePath(QStringLiteral("panel.c")));
    ASSERT_EQ(compile(dir.path()), QString());
    QFile broken(dir.filePath(QStringLiteral("panelButtons.c")));
    ASSERT_TRUE(broken.open(QIODevice::Append));
    // The appended function compares an unsigned with a signed int, which -Wall -Wextra report;
    // with -Werror the check must then fail.
    broken.write("static void f(void){ unsigned u = 1; int i = -1; if (u < i) cls(1); }\r\n");
    broken.close();
    EXPECT_NE(compile(dir.path()), QString()) << "a warning fails";
}

// The generated files linked with a stand-in display library that prints each call: the
// pages draw what the project holds and the registered buttons draw their two looks.
TEST_F(CExport, LinkedWithAStubLibraryThePagesDrawTheirObjects) {
    buildFixture();
    auto& sw = static_cast<CVzSW&>(*doc.GetPage(1)->PageDATA.back());
    sw.SetLabel(QStringLiteral("運転"), 0, 0, 0, 1);
    addSwitch(*doc.GetPage(2), QStringLiteral("SW1"), 20, 30, 5, 5);  // same caption as page 1's
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    doc.ExportCFiles(dir.filePath(QStringLiteral("panel.c")));
    QFile stub(dir.filePath(QStringLiteral("stub.c")));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // The stub records each button's release and press functions under its id in a 16-entry table
    // and the highest id seen; main draws page 1, then page 2, then calls both looks of ids 1 up
    // to that highest id.
    stub.write(R"(#include <stdio.h>
#include "panel.h"
typedef void (*Draw)();
static Draw looks[16][2];
static int buttons;
void dot(int x,int y,int c){printf("dot %d %d %d\n",x,y,c);}
void lineV(int x,int y1,int y2,int c){printf("lineV %d %d %d %d\n",x,y1,y2,c);}
void lineH(int y,int x1,int x2,int c){printf("lineH %d %d %d %d\n",y,x1,x2,c);}
void drawLine(int x1,int y1,int x2,int y2,int c){printf("drawLine %d %d %d %d %d\n",x1,y1,x2,y2,c);}
void rectangle(int x1,int y1,int x2,int y2,int p,int b){printf("rectangle %d %d %d %d %d %d\n",x1,y1,x2,y2,p,b);}
void ellipse(int x,int y,int rx,int ry,int p,int b){printf("ellipse %d %d %d %d %d %d\n",x,y,rx,ry,p,b);}
void rectangleR(int x1,int y1,int x2,int y2,int r,int p,int b){printf("rectangleR %d %d %d %d %d %d %d\n",x1,y1,x2,y2,r,p,b);}
void framerect(int x1,int y1,int x2,int y2,int p,int b,int h){printf("framerect %d %d %d %d %d %d %d\n",x1,y1,x2,y2,p,b,h);}
void fnBitmapPattern(unsigned int x,unsigned int y,unsigned char *d){printf("bitmap %u %u %d %d %d %d %d %d\n",x,y,d[0],d[1],d[2],d[3],d[4],d[5]);}
void putS(int x,int y,int g,int s,unsigned char *t,int p,int b){printf("putS %d %d %d %d [%s] %d %d\n",x,y,g,s,(char*)t,p,b);}
void cls(int c){printf("cls %d\n",c);}
void EntryButton(int x1,int y1,int x2,int y2,int id,void (*r)(),void (*p)()){printf("button %d %d %d %d %d\n",x1,y1,x2,y2,id);looks[id][0]=r;looks[id][1]=p;if(id>buttons)buttons=id;}
void EntryTextBox(int x1,int y1,int x2,int y2,int id,int m,int b,int p,int s,int g,const char *t){printf("textbox %d %d %d %d %d %d %d %d %d %d [%s]\n",x1,y1,x2,y2,id,m,b,p,s,g,t);}
int main(void){
    int i;
    page1();
    page2();
    for(i=1;i<=buttons;++i){printf("look %d\n",i);looks[i][0]();looks[i][1]();}
    return 0;
}
)");
    stub.close();
    // -fexec-charset=CP932 keeps the string literals as CP932 bytes at run time, so the printed
    // output is decoded from CP932 below.
    ASSERT_EQ(cc(dir.path(), {"-fexec-charset=CP932", "-o", "panel", "panel.c", "panelButtons.c", "stub.c"}),
              QString());
    QProcess run;
    run.start(dir.filePath(QStringLiteral("panel")), QStringList());
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0);
    QString got;
    ASSERT_TRUE(Cp932::Decode(run.readAllStandardOutput(), got));
    // The second SW1, at 20,30 with size 5 by 5, is registered as id 3 and drawn at 20,30 to
    // 24,34; only switch 1 has a label, so its look prints putS at 54,62 in addition to its
    // rectangles.
    const QString want = QStringLiteral(
        "cls 255\n"
        "rectangle 10 20 39 59 0 224\n"
        "putS 5 7 0 0 [表示 \"OK\" C:\\] 0 300\n"
        "button 50 60 89 79 1\n"
        "cls 0\n"
        "button 0 0 9 9 2\n"
        "textbox 4 6 19 21 1 0 0 255 0 0 []\n"
        "bitmap 100 110 0 2 0 1 255 255\n"
        "button 20 30 24 34 3\n"
        "look 1\n"
        "rectangle 50 60 89 79 0 255\n"
        "putS 54 62 0 0 [運転] 0 300\n"
        "rectangle 50 60 89 79 0 255\n"
        "look 2\n"
        "rectangle 0 0 9 9 0 255\n"
        "rectangle 0 0 9 9 0 255\n"
        "look 3\n"
        "rectangle 20 30 24 34 0 255\n"
        "rectangle 20 30 24 34 0 255\n");
    EXPECT_EQ(got.toStdString(), want.toStdString());
}

TEST_F(CExport, AFailedWriteNamesTheFileAndKeepsTheOldOnes) {
    page(1, 0xFFFFFF);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("old"));
    doc.ExportCFiles(base + QStringLiteral(".c"));
    const QByteArray before = readFile(base + QStringLiteral(".c"));
    // The buttons source cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(base + QStringLiteral("Buttons.c")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("oldButtons.c")));
    // A second page makes the new files differ from the old ones, so any file that was replaced
    // would show in the checks below.
    page(2, 0xFFFFFF);
    try {
        doc.ExportCFiles(base + QStringLiteral(".c"));
        ADD_FAILURE() << "no error";
    } catch (const EvzError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(base + QStringLiteral("Buttons.c"))))
            << e.message().toStdString();
    }
    EXPECT_EQ(readFile(base + QStringLiteral(".c")), before) << "nothing replaced";
    EXPECT_EQ(readFile(base + QStringLiteral(".h")), Lines({"extern void page1();"}));
    // QDir::Files leaves the folder out, so the three are old.c, old.h and oldButtons.h; any
    // fourth file would be a leftover.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file left";

    // A target folder that does not exist is also reported as EvzError rather than ignored.
    EXPECT_THROW(doc.ExportCFiles(dir.filePath(QStringLiteral("no/such/folder/x.c"))), EvzError);
}

TEST_F(CExport, CommandLine) {
    buildFixture();
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.evz"));
    doc.SaveEvzFile(project);
    auto run = [](const QStringList& args, QString* err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(VIZMO_CLI), args);
        // EXPECT rather than ASSERT because the lambda returns the exit code, and ASSERT can only
        // be used in functions returning void.
        EXPECT_TRUE(p.waitForFinished(60000));
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    const QString out = dir.filePath(QStringLiteral("out.c"));
    EXPECT_EQ(run({"c", project, out}), 0);
    for (const char* name : {"out.c", "out.h", "outButtons.c", "outButtons.h"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("out.h"))).startsWith("#define BT_SW1 1\r\n"));

    // Exit code 2 is expected for a wrong number of arguments, one too few or one too many; 1 for
    // a project that cannot be read or files that cannot be written, with the offending name on
    // standard error.
    EXPECT_EQ(run({"c", project}), 2);
    EXPECT_EQ(run({"c", project, out, "extra"}), 2);
    QString err;
    EXPECT_EQ(run({"c", dir.filePath(QStringLiteral("missing.evz")), out}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("missing.evz"))) << err.toStdString();

    // A folder where the header should go: the export fails naming it.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("out.h"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out.h")));
    EXPECT_EQ(run({"c", project, out}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("out.h"))) << err.toStdString();
}

} // namespace
