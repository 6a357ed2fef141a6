// The group: its box, moving and scaling its members, colours, hit tests, its record
// with groups inside groups, and its script through the members.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzRect.h"
#include "widgets/CVzIf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include "ShapeScript.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Joins the lines with CRLF endings, turns each ␕ into the 0x15 code that separates the IF
// record's fields, and encodes in CP932 so the Japanese text in records keeps its file bytes; l is
// taken by value because replace changes the string in place.
QByteArray crlf(const QStringList& lines) {
    QString all;
    for (QString l : lines) all += l.replace(QStringLiteral("␕"), QString(QChar(0x15))) + QStringLiteral("\r\n");
    return Cp932::Encode(all);
}

// An object read from its record (the lines after the keyword line).
std::unique_ptr<CVzObject> load(const char* keyword, const QStringList& lines, CVzDoc* doc = nullptr) {
    auto o = Vizmo_Define::CreateObjectByType(QLatin1String(keyword));
    // The parent is set before reading, and the nested-group test expects members read this way to
    // carry the same document.
    o->setParent(doc);
    EvzReader r(crlf(lines));
    o->Loadevz(r);
    // A reader that is not at its end means the record left lines unread.
    EXPECT_TRUE(r.atEnd()) << keyword;
    return o;
}

// The fill defaults to 0, a filled black box; pass -1 for a transparent one.
std::unique_ptr<CVzObject> box(double l, double t, double w, double h, qint32 fill = 0) {
    auto b = std::make_unique<CVzRect>();
    b->setLeft(l);
    b->setTop(t);
    b->setWidth(w);
    b->setHeight(h);
    b->setBackColor(fill);
    return b;
}

// A group of two boxes: one at (10, 10, 20 x 20) and one at (50, 40, 10 x 10).
std::unique_ptr<CVzGroup> twoBoxes() {
    auto g = std::make_unique<CVzGroup>();
    g->add(box(10, 10, 20, 20));
    g->add(box(50, 40, 10, 10));
    return g;
}

// The defaulted == lets EXPECT_EQ compare whole boxes, and operator<< prints them when a
// comparison fails.
struct Box {
    double l, t, w, h;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.l << ", " << b.t << ", " << b.w << " x " << b.h << ")";
}
Box boxOf(const CVzObject& o) { return {o.left(), o.top(), o.width(), o.height()}; }

// partsFile picks SavePvz, the parts-file form, over SaveEvz, the project form.
QByteArray saved(const CVzObject& o, bool partsFile = false) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    if (partsFile)
        o.SavePvz(w);
    else
        o.SaveEvz(w);
    w.flush();
    return bytes;
}

using Model = ShapeScript::Model;
using enum ShapeScript::Model;

QByteArray script(const CVzObject& o, Model m, long* steps = nullptr) {
    return ShapeScript::Export(o, m, steps).bytes();
}

// The C form has no size, so it counts 0; the final return covers a value outside the enum.
long sizeOf(const CVzObject& o, Model m) {
    switch (m) {
    case Ksv850: return o.ExportSizeKsv850();
    case Ksv740: return o.ExportSizeKsv740();
    case Ksv730: return o.ExportSizeKsv730();
    case Demo: return o.ExportSizeKsv850DEMO();
    case C: return 0;
    }
    return 0;
}

// Members of a group: a filled box, a transparent box and a nested group of a rounded
// box and an ellipse, with a locked keypad-typed outer group.
const QStringList kNested{
    "RECT", "10,10,20,20,0,16776444,False,",
    "RECT", "50,40,10,10,252,-1,False,",
    "GROUP",
    "ROUNDRECT", "100,100,60,30,16711680,11168876,6,False,",
    "ELLIPSE", "170,120,41,41,0,16776444,True,",
    "EXTYPE", "", "MOVELOCK", "False", "GROUP_END",
    "EXTYPE", "ALPHAKEY", "MOVELOCK", "True", "GROUP_END"};

class Group : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

// Records whatever the document asks the user to edit.
class RecordingUi : public CVzNullUi {
public:
    // Counts the property dialogs the document opens and answers true each time, as if the edit
    // were accepted.
    bool EditProperties(CVzObject&) override {
        ++asked;
        return true;
    }
    int asked = 0;
};

} // namespace

TEST_F(Group, RecordWithNestedGroupsRoundTripsAndCopiesDeep) {
    CVzDoc doc;
    auto o = load("GROUP", kNested, &doc);
    const auto& g = dynamic_cast<const CVzGroup&>(*o);
    const QByteArray record = crlf(QStringList{"GROUP"} + kNested);
    // Both save forms give the same bytes here, since none of these members writes differently
    // into a parts file.
    EXPECT_EQ(saved(g), record);
    EXPECT_EQ(saved(g, true), record);

    ASSERT_EQ(g.Count(), 3);
    EXPECT_EQ(g.ExType, QStringLiteral("ALPHAKEY"));
    EXPECT_TRUE(g.IsMoveLock);
    // The box is the union of the members. It runs from 10 to the ellipse's right edge 170 + 41 -
    // 1 = 210, giving width 201, and from 10 to its bottom 120 + 41 - 1 = 160, giving height 151.
    EXPECT_EQ(boxOf(g), (Box{10, 10, 201, 151}));
    // Items are numbered from 1, so with three members Item(0) and Item(4) are null, and item 3 is
    // the inner group.
    const auto* inner = dynamic_cast<const CVzGroup*>(g.Item(3));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Item(2)->VzType(), QStringLiteral("ELLIPSE"));
    EXPECT_TRUE(inner->Item(2)->IsMoveLock);
    EXPECT_FALSE(inner->IsMoveLock);
    EXPECT_EQ(inner->Item(2)->Parent(), &doc);
    EXPECT_EQ(g.Item(0), nullptr);
    EXPECT_EQ(g.Item(4), nullptr);

    // The copy owns copies of the members, all the way down.
    auto copy = g.CopyObj();
    EXPECT_EQ(saved(*copy), record);
    EXPECT_EQ(copy->Parent(), &doc);
    auto& copyGroup = dynamic_cast<CVzGroup&>(*copy);
    ASSERT_NE(copyGroup.Item(3), g.Item(3));
    dynamic_cast<CVzGroup&>(*copyGroup.Item(3)).Item(1)->setBackColor(252);
    copy->MoveSet(1, 1);
    EXPECT_EQ(saved(g), record);
}

TEST_F(Group, PartsFileRecordsAreTheMembersOwn) {
    // A counter handler leaves its memory out of a parts file; inside a group too.
    CVzDoc doc;
    const QStringList ifRecord{"10␕20␕1␕100␕5␕False␕カウンタハンドラ0␕False␕-1␕-1␕0␕", "<TRUE_MA>", "<MEM_ACTION>",
                               "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕", "<END MEM ACTION>"};
    auto member = load("IF", ifRecord, &doc);
    auto o = load("GROUP", QStringList{"IF"} + ifRecord + QStringList{"EXTYPE", "", "MOVELOCK", "False", "GROUP_END"},
                  &doc);
    const QByteArray tail = crlf({"EXTYPE", "", "MOVELOCK", "False", "GROUP_END"});
    // The IF record differs between the two forms, so the group must save each member in the same
    // form it is itself being saved in.
    ASSERT_NE(saved(*member, true), saved(*member));
    EXPECT_EQ(saved(*o), crlf({"GROUP"}) + saved(*member) + tail);
    EXPECT_EQ(saved(*o, true), crlf({"GROUP"}) + saved(*member, true) + tail);

    // Parts read back through LoadPvz, as the document reads a parts file.
    auto back = std::make_unique<CVzGroup>();
    back->setParent(&doc);
    EvzReader r(saved(*o, true));
    // The GROUP keyword line is read off first, because LoadPvz, like Loadevz in load, reads only
    // the lines after it.
    r.readLine();
    back->LoadPvz(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(saved(*back, true), saved(*o, true));
}

TEST_F(Group, ARecordThatDoesNotReadStopsAtItsLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int line;
        const char* message;
    };
    // Lines count from 1. A group whose input ends after its member fails at 4, one past the last
    // line. The member with "Nope" fails on its field line, 3, and the 100-deep nesting fails at
    // 66, the first group past the limit.
    const Case cases[] = {
        {"group without its end", {"GROUP", "RECT", "1,1,1,1,0,0,False,"}, 4, "GROUP"},
        {"settings line missing", {"GROUP", "EXTYPE"}, 3, "GROUP"},
        {"member that does not read", {"GROUP", "RECT", "1,1,1,1,0,0,Nope,", "GROUP_END", "DATAEND"}, 3,
         "True or False"},
        {"lock that is not a Boolean", {"GROUP", "MOVELOCK", "perhaps", "GROUP_END", "DATAEND"}, 3, "True or False"},
        {"groups nested without end", QStringList(100, QStringLiteral("GROUP")) + QStringList{"DATAEND"}, 66,
         "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        EvzReader r(crlf(c.lines));
        try {
            doc.Loadevz(r);
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
    }
    // Nesting up to the limit reads.
    CVzDoc doc;
    // Sixty-five nested groups with their ends still read, so the limit is 65 levels; page 1 then
    // holds one object.
    EvzReader r(crlf(QStringList(65, QStringLiteral("GROUP")) + QStringList(65, QStringLiteral("GROUP_END")) +
                     QStringList{"PAGE", "1,0,x,False", "DATAEND"}));
    doc.Loadevz(r);
    ASSERT_EQ(doc.GetPage(1)->PageDATA.size(), 1u);
}

TEST_F(Group, BoxFollowsTheMembers) {
    auto g = twoBoxes();
    // The members span x 10..59 and y 10..49, giving 50 x 40. The extra box at (0, 60, 5 x 5)
    // widens this to 0..59 and 10..64, giving 60 x 55.
    EXPECT_EQ(boxOf(*g), (Box{10, 10, 50, 40}));
    g->add(box(0, 60, 5, 5));
    EXPECT_EQ(boxOf(*g), (Box{0, 10, 60, 55}));

    // Moving the box moves the members.
    g->MoveSet(5, -3);
    EXPECT_EQ(boxOf(*g->Item(1)), (Box{15, 7, 20, 20}));
    EXPECT_EQ(boxOf(*g), (Box{5, 7, 60, 55}));
    // setLeft and setTop move the group rather than resize it. setLeft(0) shifts every member by
    // -5 and setTop(0) by -7, so the second box at (55, 37) lands on (50, 30).
    g->setLeft(0);
    g->setTop(0);
    EXPECT_EQ(boxOf(*g->Item(2)), (Box{50, 30, 10, 10}));
    EXPECT_EQ(boxOf(*g), (Box{0, 0, 60, 55}));

    // Taking the group apart hands out the members front to back.
    auto first = g->pull();
    EXPECT_EQ(boxOf(*first), (Box{10, 0, 20, 20}));
    EXPECT_EQ(g->Count(), 2);
    // Init empties the group; its box then reads 0 and pull returns null.
    g->Init();
    EXPECT_EQ(boxOf(*g), (Box{0, 0, 0, 0}));
    EXPECT_EQ(g->pull(), nullptr);
}

TEST_F(Group, ResizingScalesTheMembersAboutTheNearEdge) {
    struct Case {
        const char* name;
        int mark;
        double dx, dy;
        Box group, first, second;
    };
    // From the group (10, 10, 50 x 40) of boxes (10, 10, 20 x 20) and (50, 40, 10 x 10).
    const Case cases[] = {
        {"right edge to width 100", 4, 50, 0, {10, 10, 100, 40}, {10, 10, 40, 20}, {90, 40, 20, 10}},
        {"top-right mark, height halved", 3, 0, 20, {10, 30, 50, 20}, {10, 30, 20, 10}, {50, 45, 10, 5}},
        {"left edge out to 0", 1, -10, 0, {0, 10, 60, 40}, {0, 10, 24, 20}, {48, 40, 12, 10}},
        {"bottom-left mark down", 2, 0, 40, {10, 10, 50, 80}, {10, 10, 20, 40}, {50, 70, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = twoBoxes();
        // Members scale about the edge opposite the dragged one. Dragging the right edge by 50
        // doubles the width about left 10, so the second box at 50 moves to 10 + 40 x 2 = 90 and
        // grows to 20 wide. Dragging the left edge to 0 scales by 60 / 50 = 1.2 about the right
        // edge, putting that box at 40 x 1.2 = 48, 12 wide.
        g->ReSizeSet(c.mark, c.dx, c.dy);
        EXPECT_EQ(boxOf(*g), c.group);
        EXPECT_EQ(boxOf(*g->Item(1)), c.first);
        EXPECT_EQ(boxOf(*g->Item(2)), c.second);
    }

    // A nested group scales its own members.
    auto outer = std::make_unique<CVzGroup>();
    outer->add(box(0, 0, 10, 10));
    outer->add(twoBoxes());
    // The outer box spans 0..59, so width 120 doubles it: the inner group moves from 10 to 20 and
    // widens to 100, and its second box lands at 100, 20 wide.
    outer->setWidth(120);
    const auto& inner = dynamic_cast<const CVzGroup&>(*outer->Item(2));
    EXPECT_EQ(boxOf(inner), (Box{20, 10, 100, 40}));
    EXPECT_EQ(boxOf(*inner.Item(2)), (Box{100, 40, 20, 10}));

    // A negative width mirrors the members and turns the group over like a box.
    auto flipped = twoBoxes();
    // Width -20 turns the group over at its left edge, to left 10 - 20 + 1 = -9 with width 20, as
    // a negative width does for a single box.
    flipped->setWidth(-20);
    EXPECT_EQ(boxOf(*flipped), (Box{-9, 10, 20, 40}));

    // A group without extent keeps its members where they are.
    auto flat = std::make_unique<CVzGroup>();
    flat->add(box(5, 5, 0, 0));
    flat->add(box(5, 9, 0, 0));
    // Both members have no width to scale by, so they stay where they are; isfinite checks that
    // the left did not become infinite or NaN.
    flat->setWidth(30);
    EXPECT_EQ(boxOf(*flat->Item(2)), (Box{5, 9, 0, 0}));
    // The height here is 9 - 5 = 4, with no extra dot for the zero-size members.
    EXPECT_EQ(boxOf(*flat), (Box{5, 5, 0, 4}));
    EXPECT_TRUE(std::isfinite(flat->Item(1)->left()));
}

TEST_F(Group, ColoursAreSetOnEveryMemberAndReadMinusTwoWhenTheyDiffer) {
    auto g = twoBoxes();
    auto inner = twoBoxes();
    g->add(std::move(inner));
    // Setting a colour on the group sets it on every member, including the members of nested
    // groups.
    g->setBackColor(252);
    g->setForeColor(16711680);
    EXPECT_EQ(g->BackColor(), 252);
    EXPECT_EQ(g->ForeColor(), 16711680);
    const auto& nested = dynamic_cast<const CVzGroup&>(*g->Item(3));
    EXPECT_EQ(nested.Item(2)->BackColor(), 252);

    // A colour reads -2 once the members differ, and a transparent -1 counts as different; the
    // nested group's -2 carries up to the outer group, while an empty group reads 0.
    nested.Item(1)->setBackColor(-1);
    EXPECT_EQ(nested.BackColor(), -2);
    EXPECT_EQ(g->BackColor(), -2);
    EXPECT_EQ(g->ForeColor(), 16711680);
    g->Item(1)->setForeColor(0);
    EXPECT_EQ(g->ForeColor(), -2);
    EXPECT_EQ(CVzGroup().BackColor(), 0);
}

TEST_F(Group, HitTestsAndMarks) {
    auto g = twoBoxes();  // both boxes filled
    g->add(box(70, 10, 10, 10, -1));  // transparent: only its edge is hit
    // (10, 10, 70 x 40)
    EXPECT_TRUE(g->IsExistPoint(15, 15));
    // A point is hit only through a member, so the gap at (40, 30) misses although it lies inside
    // the group's box (10, 10, 70 x 40).
    EXPECT_FALSE(g->IsExistPoint(40, 30));  // inside the box, between the members
    EXPECT_TRUE(g->IsExistPoint(70, 15));
    EXPECT_FALSE(g->IsExistPoint(75, 15));
    EXPECT_FALSE(g->IsExistPoint(80, 10));  // the right edge is outside the box

    // Unlike a single box, the group is taken only when the rectangle reaches one dot past its
    // right and bottom edges: (80, 50) counts, (79, 49) does not.
    EXPECT_TRUE(g->IsExistRect(80, 50, 10, 10));
    EXPECT_FALSE(g->IsExistRect(10, 10, 79, 49));
    // Mark 4 is found one dot past the bottom-right corner, at (80, 50), even at tolerance 0.
    EXPECT_EQ(g->IsExistMaker(80, 50, 0), 4);
    EXPECT_EQ(g->IsExistMaker(9, 51, 1), 2);
    EXPECT_EQ(g->IsExistMaker(40, 30, 3), 0);
}

TEST_F(Group, ScriptIsTheMembersOwnForEveryModel) {
    CVzDoc doc;
    auto o = load("GROUP", kNested, &doc);
    const auto& g = dynamic_cast<const CVzGroup&>(*o);
    const auto& inner = dynamic_cast<const CVzGroup&>(*g.Item(3));
    // These are the members in front-to-back order with the inner group flattened. The expected
    // script is theirs concatenated, with their steps and sizes summed.
    const CVzObject* flat[] = {g.Item(1), g.Item(2), inner.Item(1), inner.Item(2)};
    for (Model m : {Ksv850, Ksv740, Ksv730, Demo, C}) {
        SCOPED_TRACE(m);
        QByteArray expected;
        long expectedSteps = 0, expectedSize = 0;
        for (const CVzObject* member : flat) {
            long steps = 0;
            expected += script(*member, m, &steps);
            expectedSteps += steps;
            expectedSize += sizeOf(*member, m);
        }
        long steps = 0;
        EXPECT_EQ(script(g, m, &steps), expected);
        // Requiring a non-empty script keeps two empty exports from passing as equal.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(sizeOf(g, m), expectedSize);
    }
}

TEST_F(Group, OtherMembersOfTheContract) {
    CVzDoc doc;
    RecordingUi ui;
    doc.SetUi(&ui);
    auto g = twoBoxes();
    g->setParent(&doc);
    // setParent on the group reaches its members.
    EXPECT_EQ(g->Item(1)->Parent(), &doc);
    EXPECT_EQ(g->VzType(), QStringLiteral("GROUP"));
    EXPECT_EQ(g->Caption(), QStringLiteral("GROUP"));
    EXPECT_TRUE(g->IsGroup());
    EXPECT_TRUE(g->IsResizeble());
    EXPECT_FALSE(g->HaveChild());

    // A plain group has no dialog; a keypad asks for its own.
    EXPECT_FALSE(g->SetProperty());
    EXPECT_EQ(ui.asked, 0);
    g->SetVzType(QStringLiteral("TENKEY"), true);
    EXPECT_TRUE(g->SetProperty());
    EXPECT_EQ(ui.asked, 1);

    // A member of fixed size makes the group fixed; the table rows are the members'.
    auto handler = std::make_unique<CVzIf>();
    handler->memIndex = 3;
    // With memIndex 3 the handler gives a non-empty row for 2, which the assertion below checks.
    const QString row = handler->CreateReadTableCSV(2);
    ASSERT_FALSE(row.isEmpty());
    g->add(std::move(handler));
    // One member that cannot be resized makes the whole group fixed.
    EXPECT_FALSE(g->IsResizeble());
    EXPECT_EQ(g->CreateReadTableCSV(2), row);
    // A copy of the handler adds its row again, since the group's rows are the members' rows
    // joined in order.
    g->add(g->Item(3)->CopyObj());
    EXPECT_EQ(g->CreateReadTableCSV(2), row + row);
}

// ------------------------------------------------------------------ vizmo-cli

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // An unreadable file gives empty bytes, so the comparisons fail rather than the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int runCli(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(VIZMO_CLI), args);
    // The CLI gets 60 seconds; after that it is killed and waited for, so no process outlives the
    // test.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "vizmo-cli did not finish";
        return -1;
    }
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    // A crash counts as -1, so it can never pass as exit code 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// VIZMO_TEST_DATA and VIZMO_CLI are string macros supplied by the build.
QString dataPath(const char* name) { return QStringLiteral(VIZMO_TEST_DATA "/") + QLatin1String(name); }

} // namespace

TEST(GroupCli, ResaveKeepsTheGroupsAndTheScriptIsThatOfTheMembers) {
    QTemporaryDir dir;
    const QString resaved = dir.filePath(QStringLiteral("resaved.evz"));
    QString err;
    ASSERT_EQ(runCli({"resave", dataPath("groups_project.evz"), resaved}, &err), 0) << err.toStdString();
    // Resaving must give the file back byte for byte.
    EXPECT_EQ(fileBytes(resaved), fileBytes(dataPath("groups_project.evz")));

    // Every model: the project with groups writes the script of the same project
    // without them.
    const QByteArray grouped = fileBytes(dataPath("groups_project.evz"));
    const QByteArray flat = fileBytes(dataPath("groups_flat.evz"));
    // Both projects hold this model line with model 4; replacing it gives copies of both for each
    // model from 0 to 5.
    const QByteArray modelLine("KSV_TYPE\r\n 4 \r\n");
    ASSERT_TRUE(grouped.contains(modelLine));
    ASSERT_TRUE(flat.contains(modelLine));
    for (int model = 0; model <= 5; ++model) {
        SCOPED_TRACE(model);
        const QByteArray line = "KSV_TYPE\r\n " + QByteArray::number(model) + " \r\n";
        QByteArray scripts[2];
        for (int i = 0; i < 2; ++i) {
            const QString in = dir.filePath(QStringLiteral("p%1.evz").arg(i));
            const QString out = dir.filePath(QStringLiteral("p%1.txt").arg(i));
            QFile f(in);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(i == 0 ? grouped : flat).replace(modelLine, line));
            f.close();
            ASSERT_EQ(runCli({"script", in, out}, &err), 0) << err.toStdString();
            scripts[i] = fileBytes(out);
        }
        EXPECT_EQ(scripts[0], scripts[1]);
        EXPECT_GT(scripts[0].size(), 0);
    }
    // The KSV850 form holds the members' commands (a box of the first group).
    const QString out = dir.filePath(QStringLiteral("m4.txt"));
    ASSERT_EQ(runCli({"script", dataPath("groups_project.evz"), out}), 0);
    // The first group's box at (10, 10), 20 x 20, ends at 29, 29.
    EXPECT_TRUE(fileBytes(out).contains("DB,10,10,29,29,"));

    // The page pictures are those of the members, dot for dot.
    for (const char* page : {"1", "2"}) {
        SCOPED_TRACE(page);
        const QString a = dir.filePath(QStringLiteral("g%1.png").arg(QLatin1String(page)));
        const QString b = dir.filePath(QStringLiteral("f%1.png").arg(QLatin1String(page)));
        ASSERT_EQ(runCli({"render", dataPath("groups_project.evz"), page, a}), 0);
        ASSERT_EQ(runCli({"render", dataPath("groups_flat.evz"), page, b}), 0);
        const QImage grouped(a), plain(b);
        ASSERT_FALSE(grouped.isNull());
        // Both pictures are brought to one format first, so only their dots are compared, whatever
        // format each PNG loads in.
        EXPECT_EQ(grouped.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32));
    }
}
