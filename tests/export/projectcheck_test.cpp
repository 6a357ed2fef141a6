// The project check's own rules: a clean project gives nothing, and each case of one
// fault gives its finding at its place.
#include "export/ProjectCheck.h"

#include "media/CVzPictures.h"
#include "shapes/CVzImage.h"
#include "tools/CheckFixture.h"

#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace checkfixture;

// Puts each finding in its line form under a fixed file name, one per line, so a failed
// expectation prints every finding.
QString dump(const std::vector<CheckFinding>& findings) {
    QString s;
    for (const CheckFinding& f : findings) s += ProjectCheck::Line(QStringLiteral("p.evz"), f) + QLatin1Char('\n');
    return s;
}

// Every rule case starts from a Clean project, so Clean itself must give no finding; otherwise the
// rule cases could pass on findings it already had.
TEST(ProjectCheck, CleanProjectHasNoFinding) {
    Clean c;
    const auto findings = ProjectCheck::Run(c.doc);
    EXPECT_TRUE(findings.empty()) << qPrintable(dump(findings));
}

// change puts exactly one fault into a Clean project. page, error, message and object describe the
// finding it must cause. Page 0 is used for project-wide findings such as memory settings and the
// start page.
struct RuleCase {
    const char* name;
    std::function<void(Clean&)> change;
    int page;
    bool error;
    const char* message;  // part of the message
    const char* object;   // the finding's name
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, FindsTheFaultWhereItIs) {
    const RuleCase& rc = GetParam();
    Clean c;
    rc.change(c);
    const auto findings = ProjectCheck::Run(c.doc);
    const QString message = QString::fromUtf8(rc.message);
    bool found = false;
    // A match needs page, severity, message part and name together. Other findings may appear
    // beside it without failing the case.
    for (const CheckFinding& f : findings)
        found = found || (f.page == rc.page && f.error == rc.error && f.message.contains(message) &&
                          f.name == QString::fromUtf8(rc.object));
    EXPECT_TRUE(found) << qPrintable(dump(findings));
    // Error cases must give at least one error. Warning cases must give none, so a warning rule
    // that starts reporting errors fails here.
    EXPECT_EQ(ProjectCheck::ErrorCount(findings) > 0, rc.error) << qPrintable(dump(findings));
}

// Each entry's name becomes its test name through the generator below, so names must be unique and
// valid as identifiers.
const RuleCase kRules[] = {
    {"WidgetWithoutMemory", [](Clean& c) { c.cb1->memIndex = -1; }, 1, true, "メモリが設定されていません", "CB1"},
    {"SwitchJumpsToMissingPage", [](Clean& c) { c.sw2->PressMA.GetMemActionlist().front()->Value = QStringLiteral("9"); },
     2, true, "ページ9がありません", "SW2"},
    {"EntryJumpToEmptyPage",
     [](Clean& c) {
         // Calling page(3) creates an empty page 3, so the jump targets a page that exists but has
         // no objects, as opposed to a missing page.
         c.page(3);
         c.page(1).MemActions.Add(jumpAction(3));
     },
     1, true, "ページ3にオブジェクトがありません", "ページ1"},
    {"IoWatchJumpsToMissingPage",
     [](Clean& c) {
         auto io = std::make_unique<CVzIoAction>();
         io->MemActions.Add(jumpAction(7));
         c.page(2).IoActions.Add(std::move(io));
     },
     2, true, "ページ7がありません", "--------"},
    {"CounterHandlerJumpsToMissingPage",
     [](Clean& c) {
         // memIndex is set so that the handler's only fault is its jump to page 8.
         auto item = std::make_unique<CVzIf>();
         item->memIndex = 1;
         item->setCaption(QStringLiteral("IF1"));
         item->TrueMA.Add(jumpAction(8));
         c.page(1).Ifs.add(std::move(item));
     },
     1, true, "ページ8がありません", "IF1"},
    {"MemoryOutsideRange", [](Clean& c) { c.cb1->memIndex = 260; }, 1, true, "メモリ番号260が範囲外", "CB1"},
    {"PictureSlotEmpty",
     [](Clean& c) {
         auto image = std::make_unique<CVzImage>();
         image->Index = 5;
         place(c.doc, 2, std::move(image), QString(), 100, 100, 20, 20);
     },
     2, true, "絵番号5", "IMAGE"},
    {"BitmapFontMissing",
     [](Clean& c) {
         // The expected finding names bitmap font 0 on CB1, picked through IsWideFont 2 with
         // BmpFontNo 0.
         c.cb1->IsWideFont = 2;
         c.cb1->BmpFontNo = 0;
     },
     1, true, "ビットマップフォント0", "CB1"},
    {"WidgetOffThePage", [](Clean& c) { c.sw2->setLeft(300); }, 2, true, "ページに収まりません", "SW2"},
    {"SwitchesOverlap", [](Clean& c) { addSwitch(c.doc, 2, QStringLiteral("SW3"), 40, 20); }, 2, false,
     "SW3と重なっています", "SW2"},
    {"LowerLimitAboveUpper",
     [](Clean& c) {
         c.doc.vzCounterMEM.GetItem(1)->setLowerLimit(10);
         c.doc.vzCounterMEM.GetItem(1)->setUpperLimit(5);
     },
     0, false, "下限値10が上限値5より大きい", "MS001"},
    {"WrittenButNeverRead", [](Clean& c) { c.sw1->PressMA.Add(counterAction(50, 0, "3")); }, 0, false,
     "表示も参照もされません", "MS050"},
    {"ShownButNeverWritten", [](Clean& c) { addCounter(c.doc, 2, QStringLiteral("CB2"), 60, 100, 100); }, 0, false,
     "書き込まれません", "MS060"},
    {"NameWithComma", [](Clean& c) { c.sw1->setCaption(QStringLiteral("SW,1")); }, 1, false, "カンマ", "SW,1"},
    {"CNameRepeated", [](Clean& c) { c.sw2->setCaption(QStringLiteral("SW1")); }, 2, false,
     "Cで出力すると名前がSW1_2になります", "SW1"},
    {"CNameSpeltOut", [](Clean& c) { c.sw1->setCaption(QStringLiteral("運転 1")); }, 1, false,
     "Cで出力すると名前が運転_201になります", "運転 1"},
    {"PageNeverReached", [](Clean& c) { place(c.doc, 3, std::make_unique<CVzRect>(), QString(), 5, 5, 10, 10); }, 3,
     false, "到達できません", "ページ3"},
    {"StartPageWithoutObjects", [](Clean& c) { c.doc.StartPage = 5; }, 0, false, "スタートページ5にオブジェクトがありません",
     "スタートページ"},
    {"EntryJumpsLoop",
     [](Clean& c) {
         // Two entry jumps form the cycle 1→2→1, which is reported on page 1 as a warning and not
         // as an error.
         c.page(1).MemActions.Add(jumpAction(2));
         c.page(2).MemActions.Add(jumpAction(1));
     },
     1, false, "循環します (1→2→1)", "ページ1"},
};

INSTANTIATE_TEST_SUITE_P(ProjectCheck, Rules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The line form is "file: page N: name (kind): severity: message", and the JSON object carries the
// same page, object, severity and kind.
TEST(ProjectCheck, LineAndJsonForms) {
    Clean c;
    c.cb1->memIndex = -1;
    const auto findings = ProjectCheck::Run(c.doc);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(ProjectCheck::Line(QStringLiteral("p.evz"), findings.front()),
              QStringLiteral("p.evz: page 1: CB1 (カウンター): error: メモリが設定されていません"));
    // Json returns an array whose first element matches findings.front().
    const QJsonObject o = ProjectCheck::Json(findings).at(0).toObject();
    EXPECT_EQ(o.value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("object")).toString(), QStringLiteral("CB1"));
    EXPECT_EQ(o.value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(o.value(QStringLiteral("kind")).toString(), QStringLiteral("カウンター"));
}

} // namespace
