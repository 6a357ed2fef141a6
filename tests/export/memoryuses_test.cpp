// Where a memory is used, and moving those uses to another memory: widgets, switch
// actions, page actions, I/O watches, counter handlers, indirect references and keypads,
// checked through the download script the project then writes.
#include "export/MemoryUses.h"

#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "shapes/CVzGroup.h"
#include "tools/CheckFixture.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzLamp.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace checkfixture;
using MemoryUses::MemoryId;
using MemoryUses::MemoryRange;

MemoryId mem(const char* text) {
    MemoryId id;
    EXPECT_TRUE(MemoryId::Parse(QString::fromUtf8(text), id)) << text;
    return id;
}

MemoryRange range(const char* text) {
    MemoryRange r;
    EXPECT_TRUE(MemoryRange::Parse(QString::fromUtf8(text), r)) << text;
    return r;
}

QString script(CVzDoc& doc) {
    BufferScriptOut out;
    ProgressSink progress;
    ScriptExport::Write(doc, ScriptExport::Kind::Ksv850, out, progress);
    return out.text();
}

// MS005 in every kind of place, MS006 beside it. Page 1: counter box CB5 shows MS005;
// switch SW5 adds 1 to MS005 on press and copies MS005 into MS006 on release; lamp L7
// shows MS(MS005+2); keypad writes MS005. Page 2: entry action MS005 = 0, an I/O watch
// sets MS005 = 1, a counter handler compares MS005 and sets MS006 = 7, and counter box
// CB6 shows MS006.
struct Uses : Clean {
    CVzGroup* keypad = nullptr;
    Uses() {
        addCounter(doc, 1, QStringLiteral("CB5"), 5, 100, 60);
        CVzSW* sw = addSwitch(doc, 1, QStringLiteral("SW5"), 10, 60);
        sw->PressMA.Add(counterAction(5, 1, "1"));
        sw->ReleaseMA.Add(copyAction(6, 5));
        auto lamp = std::make_unique<CVzLamp>();
        lamp->IsRef = true;
        lamp->memIndex = 0;
        lamp->RefIndex = 5;
        lamp->RefOffset = 2;
        place(doc, 1, std::move(lamp), QStringLiteral("L7"), 10, 110, 30, 30);
        std::unique_ptr<CVzGroup> pad = CVzKeypad::MakeSkeleton(CVzKeypad::Numeric, &doc);
        pad->setLeft(160);
        pad->setTop(100);
        CVzKeypad::Settings s = CVzKeypad::Defaults(CVzKeypad::Numeric, &doc);
        s.destIndex = 5;
        s.buttonWidth = 20;
        s.buttonHeight = 20;
        CVzKeypad::Build(*pad, s);
        keypad = place(doc, 1, std::move(pad), QString(), 160, 100);

        page(2).MemActions.Add(counterAction(5, 0, "0"));
        auto io = std::make_unique<CVzIoAction>();
        io->MemActions.Add(counterAction(5, 0, "1"));
        page(2).IoActions.Add(std::move(io));
        auto item = std::make_unique<CVzIf>();
        item->memIndex = 5;
        item->setCaption(QStringLiteral("IF5"));
        item->TrueMA.Add(counterAction(6, 0, "7"));
        page(2).Ifs.add(std::move(item));
        addCounter(doc, 2, QStringLiteral("CB6"), 6, 100, 60);
        doc.changepage(1);

        // Project settings: a common I/O watch sets MS005 = 2; the block MS020-MS022
        // takes its element from MS005.
        auto common = std::make_unique<CVzIoAction>();
        common->MemActions.Add(counterAction(5, 0, "2"));
        doc.CommonIoActions.Add(std::move(common));
        for (int i = 20; i <= 22; ++i) {
            doc.vzCounterMEM.GetItem(i)->setBlockStart(20);
            doc.vzCounterMEM.GetItem(i)->setBlockSize(3);
            doc.vzCounterMEM.GetItem(i)->setIndexCounter(5);
        }
    }
    // (page, name, kind, write) of each use, counted.
    std::map<QString, int> found(const char* memory) {
        std::map<QString, int> m;
        for (const MemoryUses::Use& u : MemoryUses::Find(doc, mem(memory)))
            ++m[QStringLiteral("%1 %2 %3 %4").arg(u.site.page).arg(u.site.name, u.site.kind,
                                                       u.write ? QStringLiteral("W") : QStringLiteral("R"))];
        return m;
    }
};

TEST(MemoryUses, FindsEveryKindOfUse) {
    Uses u;
    const std::map<QString, int> expected{
        {QStringLiteral("1 CB5 カウンター R"), 1},
        {QStringLiteral("1 SW5 スイッチ W"), 1},            // press: MS005 + 1
        {QStringLiteral("1 SW5 スイッチ R"), 1},            // release: MS006 = MS005
        {QStringLiteral("1 L7 ランプ R"), 1},               // MS(MS005+2) takes MS005 as index
        {QStringLiteral("1 KEY_NUM9 スイッチ W"), 1},
        {QStringLiteral("2 ページ2 ページアクション W"), 1},
        {QStringLiteral("2 -------- I/O監視 W"), 1},
        {QStringLiteral("2 IF5 カウンタハンドラ R"), 1},
        {QStringLiteral("0 -------- 共通I/O監視 W"), 1},
        {QStringLiteral("0 MS020 カウンタメモリ R"), 1},
    };
    const std::map<QString, int> got = u.found("MS005");
    for (const auto& [key, count] : expected) EXPECT_EQ(got.count(key) ? got.at(key) : 0, count) << qPrintable(key);
    // Every key of the keypad writes MS005, each a use in the keypad group.
    int keys = 0;
    for (const MemoryUses::Use& use : MemoryUses::Find(u.doc, mem("MS005"))) keys += use.site.object == u.keypad;
    EXPECT_EQ(keys, 12);
    EXPECT_TRUE(u.found("MS200").empty());
}

TEST(MemoryUses, RebindMovesEveryUseAndTheScriptFollows) {
    Uses u;
    const size_t before = MemoryUses::Find(u.doc, mem("MS005")).size();
    QString why;
    EXPECT_EQ(MemoryUses::Rebind(u.doc, range("MS005"), mem("MS105"), 0, false, &why), int(before));
    EXPECT_TRUE(MemoryUses::Find(u.doc, mem("MS105")).empty()) << "counting changes nothing";
    EXPECT_EQ(MemoryUses::Rebind(u.doc, range("MS005"), mem("MS105"), 0, true, &why), int(before));
    EXPECT_TRUE(MemoryUses::Find(u.doc, mem("MS005")).empty());
    EXPECT_EQ(MemoryUses::Find(u.doc, mem("MS105")).size(), before);
    EXPECT_EQ(u.doc.vzCounterMEM.GetItem(20)->IndexCounter(), 105) << "the block's index counter moved too";

    const QString s = script(u.doc);
    // MS005 is left only in the list of memories the script declares.
    for (const QString& line : s.split(QStringLiteral("\r\n")))
        EXPECT_TRUE(!line.contains(QStringLiteral("MS005")) || line.startsWith(QStringLiteral("MS005,"))) << qPrintable(line);
    for (const char* line : {"MA,MS105,+,1,1", "MA,MS006,=,MS105", "MS(MS105+2)", "If,MS105,=,0", "MA,MS105,=,0",
                             "MA,MS105,=,1"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(line))) << line;
}

TEST(MemoryUses, RebindARunOnOnePage) {
    Uses u;
    // MS005-MS006 to MS110-MS111 on page 2 only: the entry action, I/O watch, handler
    // and CB6 move; page 1 and the project settings keep their MS005.
    EXPECT_EQ(MemoryUses::Rebind(u.doc, range("MS005–MS006"), mem("MS110"), 2, true), 5);
    EXPECT_EQ(u.found("MS110").size(), 3u);
    EXPECT_EQ(u.found("MS111"), (std::map<QString, int>{{QStringLiteral("2 IF5 カウンタハンドラ W"), 1},
                                                        {QStringLiteral("2 CB6 カウンター R"), 1}}));
    for (const MemoryUses::Use& use : MemoryUses::Find(u.doc, mem("MS005"))) EXPECT_NE(use.site.page, 2);
}

TEST(MemoryUses, RebindRefusesAnotherKindOrAPastTheEndTarget) {
    Uses u;
    QString why;
    EXPECT_EQ(MemoryUses::Rebind(u.doc, range("MS005"), mem("MT005"), 0, true, &why), -1);
    EXPECT_EQ(why, QStringLiteral("置換先のメモリの種類が違います"));
    EXPECT_EQ(MemoryUses::Rebind(u.doc, range("MS005-MS006"), mem("MS255"), 0, true, &why), -1);
    EXPECT_EQ(why, QStringLiteral("置換先がメモリの範囲を超えています"));
    EXPECT_EQ(MemoryUses::Find(u.doc, mem("MS005")).size(), 21u) << "nothing changed";
    MemoryRange r;
    EXPECT_FALSE(MemoryRange::Parse(QStringLiteral("MS010-MT019"), r));
    EXPECT_FALSE(MemoryRange::Parse(QStringLiteral("MS019-MS010"), r));
    EXPECT_FALSE(MemoryRange::Parse(QStringLiteral("MS256"), r));
    EXPECT_FALSE(MemoryRange::Parse(QStringLiteral("MG20"), r));
}

TEST(MemoryUses, MemoryNames) {
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"MS5", "MS005", 5}, {"mt003", "MT003", 3}, {"MG02", "MG02", 2},
                 {"MB1", "MB1", 301}, {"MB1S", "MB1S", 401}, {"ＭＢ３Ｃ", "MB3C", 503}};
    for (const auto& c : cases) {
        const MemoryId id = mem(c.typed);
        EXPECT_EQ(id.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(id.StoredIndex(), c.stored);
    }
}

TEST(MemoryUses, ReplaceIsOneUndoStep) {
    Uses u;
    u.doc.SetIsChanged(false);
    const int steps = u.doc.BufferCount();
    EXPECT_EQ(MemoryUses::Replace(u.doc, range("MS005"), mem("MS105"), 0), 21);
    EXPECT_TRUE(u.doc.IsChanged());
    EXPECT_EQ(u.doc.BufferCount(), steps + 1);
    ASSERT_TRUE(u.doc.PopBuffer());
    EXPECT_TRUE(MemoryUses::Find(u.doc, mem("MS105")).empty());
    EXPECT_EQ(MemoryUses::Find(u.doc, mem("MS005")).size(), size_t(21));
    EXPECT_TRUE(script(u.doc).contains(QStringLiteral("If,MS005,=,0")));
    // A refused or empty replacement leaves no step behind.
    EXPECT_EQ(MemoryUses::Replace(u.doc, range("MS200"), mem("MS201"), 0), 0);
    EXPECT_EQ(u.doc.BufferCount(), steps);
}

} // namespace
