/*
 * Tests for the counter, text, graph and buffer memory lists, covering their section save and
 * load, script export per model code, CSV tables, block marking and the LON definition file. Each
 * section test builds its bytes with the shared helpers, reads the start marker itself, and lets
 * Loadevz consume the rest up to the end marker; atEnd then shows that nothing more was read.
 * Counter memories also get NewMemory, GetNewBlock and GetBlock tests. These show that a memory
 * counts as taken when its changed flag is set or its status is non-zero, and that Count tracks a
 * different thing: records that carry an upper limit, plus memories that NewMemory or GetNewBlock
 * take.
 */
#include "MemTestUtil.h"

#include "core/EvzError.h"
#include "memory/CVzMemoryLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iterator>
#include <gtest/gtest.h>

using namespace memtest;

namespace {

// ---------------------------------------------------------------- counter memories

QString defaultCounterRecord() {
    // Eleven fields, each ended by 0x15, in the order the tests read back: port, name, index
    // counter, block start, block size, value, lower limit, upper limit, status, loop flag and
    // changed flag. A fresh list saves exactly this record for each memory.
    return Rec({"", "-", "0", "-1", "0", "0", "0", "65535", "0", "0", "False"});
}

// A counter section: the given records for the first memories, defaults for the rest.
QByteArray counterSection(const QStringList& first) {
    // Always 256 records, whatever the size of first. Entries of first past index 255 are dropped,
    // and missing ones fall back to the default record.
    QStringList lines{QStringLiteral("MEM_COUNTER")};
    for (int i = 0; i < 256; ++i) lines << (i < first.size() ? first[i] : defaultCounterRecord());
    lines << QStringLiteral("MEM_COUNTEREND");
    return Lines(lines);
}

// The caller passes the whole section, but Loadevz expects the start marker to be consumed
// already. If the marker does not match, the ASSERT leaves only this helper, and the calling test
// goes on.
void loadCounters(CVzCounterMemoryList& list, const QByteArray& section) {
    EvzReader r(section);
    ASSERT_EQ(r.readLine(), QStringLiteral("MEM_COUNTER"));
    list.Loadevz(r);
    EXPECT_TRUE(r.atEnd());
}

// A new list has no memory in use, so Count is 0. Max is the last valid index, and indexes outside
// 0..Max give nullptr rather than an item.
TEST(CounterMemoryList, NewListSavesTheDefaults) {
    CVzCounterMemoryList list;
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), counterSection({}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Max(), 255);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(256), nullptr);
    EXPECT_FALSE(list.GetItem(0)->isnotDefault());
}

TEST(CounterMemoryList, SectionRoundTripsByteForByte) {
    // Memories 2 and 3 form a two-memory block starting at 2, and memory 4 carries status 1 with
    // limits near the 32-bit edge.
    const QByteArray file = counterSection({
        Rec({"COM", "温度", "3", "-1", "0", "25", "-10", "100", "0", "1", "True"}),
        QString(),  // an empty line keeps its place: memory 1 stays as it was
        Rec({"", "連続エリア1/2", "7", "2", "2", "0", "0", "65535", "0", "2", "True"}),
        Rec({"", "連続エリア2/2", "7", "2", "2", "0", "0", "65535", "0", "2", "True"}),
        Rec({"12", "LON共有", "0", "-1", "0", "0", "-999999999", "999999999", "1", "0", "True"}),
    });
    // The empty line is the only record without an upper limit field, so Count is 256 - 1 = 255.
    CVzCounterMemoryList list;
    loadCounters(list, file);
    const CVzCounterMemory& m0 = *list.GetItem(0);
    EXPECT_EQ(m0.SendToPort(), QStringLiteral("COM"));
    EXPECT_EQ(m0.Name(), QStringLiteral("温度"));
    EXPECT_EQ(m0.IndexCounter(), 3);
    EXPECT_EQ(m0.Value(), 25);
    EXPECT_EQ(m0.LowerLimit(), -10);
    EXPECT_EQ(m0.UpperLimit(), 100);
    EXPECT_EQ(m0.isloop(), 1);
    EXPECT_TRUE(m0.isnotDefault());
    EXPECT_EQ(list.GetItem(2)->BlockStart(), 2);
    EXPECT_EQ(list.Status(4), 1);
    EXPECT_EQ(list.GetItem(4)->LowerLimit(), -999999999);
    // 255 records with an upper limit (the empty line holds none).
    EXPECT_EQ(list.Count(), 255);

    // Written again, the empty line comes back as the untouched default record.
    QByteArray expected = file;
    // Only record 0 ends in "True" followed by the empty line. The rest end in "True\x15" with a
    // record after them, or in "False\x15", so the replace hits just that one spot.
    expected.replace(QByteArray("True\x15\r\n\r\n"), QByteArray("True\x15\r\n") + Cp932::Encode(defaultCounterRecord()) + "\r\n");
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), expected);
}

// Count counts records whose eighth field, the upper limit, is present and ended by 0x15. It does
// not depend on the value in that field.
TEST(CounterMemoryList, InUseCountFollowsTheUpperLimitField) {
    CVzCounterMemoryList list;
    loadCounters(list, Lines({QStringLiteral("MEM_COUNTER"),
                              Rec({"", "a", "0", "-1", "0", "0", "0", "10"}),      // eight fields: counted
                              Rec({"", "b", "0", "-1", "0", "0", "0"}),            // no upper limit: not counted
                              QStringLiteral("\x15" "c\x15" "0\x15" "-1\x15" "0\x15" "0\x15" "0\x15" "10"),  // unterminated
                              QStringLiteral("MEM_COUNTEREND")}));
    // Only record a qualifies. Record b has seven fields, and record c's last value has no
    // separator after it.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->UpperLimit(), 10);
    EXPECT_EQ(list.GetItem(1)->Name(), QStringLiteral("b"));
    EXPECT_EQ(list.GetItem(2)->UpperLimit(), 65535);  // the last value without its separator is no field
    // isnotDefault comes from the eleventh field, False when it is missing.
    EXPECT_FALSE(list.GetItem(0)->isnotDefault());
    // A second load starts the count again.
    loadCounters(list, counterSection({}));
    // A full default section has 256 upper limits. A result of 256 rather than 1 + 256 shows that
    // Loadevz resets Count first.
    EXPECT_EQ(list.Count(), 256);
}

// The fields are malformed here, but no exception is raised. Each field falls back to the default,
// a leading number, a rounded value or a saturated value.
TEST(CounterMemoryList, BadRecordsNeverStopTheLoad) {
    CVzCounterMemoryList list;
    QStringList lines{QStringLiteral("MEM_COUNTER"),
                      Rec({"", "x", "abc", "1.5", "2.5", "12abc", "", "65535", "", "", "maybe"}),
                      Rec({"", "big", "99999", "-99999", "0", "1e20", "-1e20", "65535", "70000", "0", "1"}),
                      Rec({"", "extra", "0", "-1", "0", "0", "0", "65535", "0", "0", "True", "more", "fields"}),
                      QStringLiteral("no separator at all")};
    // The bad records fill memories 0..3, so these lines land in 4..255, and the last 48 of them
    // are read and discarded.
    for (int i = 0; i < 300; ++i) lines << Rec({"", "later"});  // more lines than memories
    lines << QStringLiteral("MEM_COUNTEREND");
    loadCounters(list, Lines(lines));

    const CVzCounterMemory& a = *list.GetItem(0);
    EXPECT_EQ(a.IndexCounter(), 0);  // not a number
    EXPECT_EQ(a.BlockStart(), 2);    // rounded half to even
    EXPECT_EQ(a.BlockSize(), 2);
    EXPECT_EQ(a.Value(), 12);        // leading number
    EXPECT_EQ(a.LowerLimit(), 0);
    EXPECT_FALSE(a.isnotDefault());  // not a Boolean: the default
    const CVzCounterMemory& b = *list.GetItem(1);
    EXPECT_EQ(b.IndexCounter(), 32767);  // saturated to the field
    EXPECT_EQ(b.BlockStart(), -32768);
    EXPECT_EQ(b.Value(), 2147483647);
    EXPECT_EQ(b.LowerLimit(), -2147483647 - 1);
    // The ninth field, 70000, is clamped to 32767 in the same way as the index counter.
    EXPECT_EQ(list.Status(1), 32767);
    EXPECT_TRUE(b.isnotDefault());  // a number other than 0
    EXPECT_TRUE(list.GetItem(2)->isnotDefault());
    // A line with no separator at all leaves its memory untouched, yet it still uses up index 3.
    EXPECT_EQ(list.GetItem(3)->Name(), QStringLiteral("-"));
    EXPECT_EQ(list.GetItem(255)->Name(), QStringLiteral("later"));
    // Only the first three records reach the upper limit field. The "later" records have two
    // fields each.
    EXPECT_EQ(list.Count(), 3);
}

TEST(CounterMemoryList, EndOfFileOrAnUnreadableNumberIsAnError) {
    {
        CVzCounterMemoryList list;
        EvzReader r(Lines({QStringLiteral("MEM_COUNTER"), defaultCounterRecord(), QStringLiteral("MEM_TEXT")}));
        r.readLine();
        try {
            list.Loadevz(r);
            FAIL() << "no error at the end of the file";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), 4);
        }
        // Memory 0 was loaded from the default record before the error.
        EXPECT_EQ(list.GetItem(0)->Name(), QStringLiteral("-"));
    }
    {
        CVzCounterMemoryList list;
        EvzReader r(Lines({QStringLiteral("MEM_COUNTER"), defaultCounterRecord(),
                           Rec({"", "n", "0", "-1", "0", "1e999"}), QStringLiteral("MEM_COUNTEREND")}));
        r.readLine();
        try {
            list.Loadevz(r);
            FAIL() << "a number beyond any range was taken";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), 3);
        }
        // The fields before the failing one have already been applied to memory 1.
        EXPECT_EQ(list.GetItem(1)->Name(), QStringLiteral("n"));  // what was read stays
    }
}

TEST(CounterMemoryList, SettersMarkTheMemoryAsChanged) {
    CVzCounterMemory m;
    EXPECT_FALSE(m.isnotDefault());
    // Any setter sets the changed flag, with no comparison against the old value. That flag is
    // what makes a memory count as taken.
    m.setValue(0);  // even the value it already had
    EXPECT_TRUE(m.isnotDefault());
}

TEST(CounterMemoryList, NewMemoryTakesTheFirstFreeMemory) {
    // Setting a name is enough to make memory 0 taken, and status 1 makes memory 1 taken.
    // NewMemory skips both.
    CVzCounterMemoryList list;
    list.GetItem(0)->setName(QStringLiteral("温度"));  // set up by the user
    list.setStatus(1, 1);                              // LON locked
    EXPECT_EQ(list.NewMemory(), 2);
    EXPECT_EQ(list.NewMemory(), 3);
    const CVzCounterMemory& m = *list.GetItem(2);
    // A new memory is named from the counter prefix plus its index, is given no block (-1), and
    // gets the default upper limit.
    EXPECT_EQ(m.Name(), QStringLiteral("カウンター2"));
    EXPECT_EQ(m.BlockStart(), -1);
    EXPECT_EQ(m.UpperLimit(), 65535);
    EXPECT_EQ(list.GetItem(0)->Name(), QStringLiteral("温度"));
    EXPECT_EQ(list.GetItem(1)->Name(), QStringLiteral("-"));
    // Memory 0, which only got a name, is not counted; only the two memories that NewMemory took
    // are.
    EXPECT_EQ(list.Count(), 2);
    // Every memory but the two is taken, MS255 included; then none is left.
    for (int taken = 2; taken < 254; ++taken) ASSERT_GE(list.NewMemory(), 0);
    EXPECT_EQ(list.GetItem(255)->Name(), QStringLiteral("カウンター255"));
    EXPECT_EQ(list.NewMemory(), -1);
    EXPECT_EQ(list.Count(), 254);

    // A project as a save writes it (all 256 records, the untouched ones at their
    // defaults) still has its free memories.
    CVzCounterMemoryList loaded;
    // The saved section holds 256 upper limits, so Count is 256. Memories 1..255 still carry the
    // False changed flag, though, which is why they stay free.
    loadCounters(loaded, counterSection({Rec({"", "温度", "0", "-1", "0", "0", "0", "100", "0", "0", "True"})}));
    EXPECT_EQ(loaded.Count(), 256);
    EXPECT_EQ(loaded.NewMemory(), 1);
    // NewMemory has just taken memory 1, so the first two free memories in a row are 2 and 3.
    EXPECT_EQ(loaded.GetNewBlock(2, 0, QString(), QString(), 0, 0), 2);
    EXPECT_EQ(loaded.GetItem(0)->Name(), QStringLiteral("温度"));
}

TEST(CounterMemoryList, GetNewBlockMarksConsecutiveFreeMemories) {
    CVzCounterMemoryList list;
    // Takes memory 0, so the first run of three free memories starts at 1.
    list.NewMemory();
    // The arguments are: size, index counter, name, port, lower limit and upper limit. An empty
    // name gives each memory a name built from a block prefix plus its position, such as k/3.
    EXPECT_EQ(list.GetNewBlock(3, 9, QString(), QStringLiteral("COM"), 0, 100), 1);
    for (int k = 1; k <= 3; ++k) {
        const CVzCounterMemory& m = *list.GetItem(k);
        EXPECT_EQ(m.Name(), QStringLiteral("連続エリア%1/3").arg(k));
        EXPECT_EQ(m.BlockStart(), 1);
        EXPECT_EQ(m.BlockSize(), 3);
        EXPECT_EQ(m.IndexCounter(), 9);
        EXPECT_EQ(m.SendToPort(), QStringLiteral("COM"));
        EXPECT_EQ(m.LowerLimit(), 0);
        EXPECT_EQ(m.UpperLimit(), 100);
    }
    // Memory 0 from NewMemory plus the three block memories.
    EXPECT_EQ(list.Count(), 4);
    // A run is not cut by a memory in use, nor ends before a locked one.
    list.GetItem(5)->setValue(5);
    list.setStatus(8, 1);
    list.setStatus(11, 1);
    // 4 is cut by 5 in use; 6..7 is followed by the locked 8; 9..10 by the locked 11.
    EXPECT_EQ(list.GetNewBlock(2, 0, QStringLiteral("温度"), QString(), 0, 0), 12);
    // A given name gets the position suffix k/n appended.
    EXPECT_EQ(list.GetItem(13)->Name(), QStringLiteral("温度2/2"));
    EXPECT_EQ(list.GetItem(13)->UpperLimit(), 65535);  // 0 leaves the limit alone
    EXPECT_EQ(list.GetItem(4)->Name(), QStringLiteral("-"));
    // A single memory needs no free neighbour, so memory 4 is still usable.
    EXPECT_EQ(list.NewMemory(), 4) << "single memories still fill the gaps";
    // Sizes of zero or below are refused.
    EXPECT_EQ(list.GetNewBlock(0, 0, QString(), QString(), 0, 0), -1);
    EXPECT_EQ(list.GetNewBlock(-2, 0, QString(), QString(), 0, 0), -1);
    // As for GetBlock, first + size + 1 may not pass Max: 14 + 240 + 1 = 255 fits.
    EXPECT_EQ(list.GetNewBlock(241, 0, QString(), QString(), 0, 0), -1);
    // The refused calls took nothing: 0, 1..3, 4, 12 and 13 make 7. Memory 5 changed only through
    // setValue.
    EXPECT_EQ(list.Count(), 7);
    // 14 is the lowest free index left, and memories 14..253 plus the check on 254 all pass.
    EXPECT_EQ(list.GetNewBlock(240, 0, QString(), QString(), 0, 0), 14);
}

TEST(CounterMemoryList, GetBlockRefusesLockedMemoriesAndRangesThatDoNotFit) {
    CVzCounterMemoryList list;
    RecordingUi ui;
    // GetBlock takes a fixed start and checks the block's memories plus the one after it for
    // locks, but not whether they are in use.
    list.setStatus(13, 1);
    // 10..12 plus the memory after the block (13) are checked.
    EXPECT_EQ(list.GetBlock(10, 3, 0, QString(), QString(), 0, 0, ui), -1);
    // When a memory is locked, the refusal shows one message, and no memory in the range is
    // marked.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ロックされたメモリがあります。")});
    EXPECT_EQ(list.GetItem(10)->BlockStart(), -1);
    EXPECT_FALSE(list.GetItem(10)->isnotDefault());

    // Index counter 4 and lower limit 5 are copied into both memories, and the name gets the k/2
    // suffix.
    EXPECT_EQ(list.GetBlock(20, 2, 4, QStringLiteral("圧力"), QString(), 5, 0, ui), 20);
    EXPECT_EQ(list.GetItem(20)->Name(), QStringLiteral("圧力1/2"));
    EXPECT_EQ(list.GetItem(21)->Name(), QStringLiteral("圧力2/2"));
    EXPECT_EQ(list.GetItem(21)->LowerLimit(), 5);
    EXPECT_EQ(list.GetItem(22)->BlockStart(), -1);
    EXPECT_EQ(list.Count(), 0);  // marking takes nothing into use

    // 252 + 2 + 1 = 255 fits within Max, while 253 + 2 + 1 = 256 does not.
    EXPECT_EQ(list.GetBlock(252, 2, 0, QString(), QString(), 0, 0, ui), 252);
    EXPECT_EQ(list.GetBlock(253, 2, 0, QString(), QString(), 0, 0, ui), -1);
    EXPECT_EQ(list.GetBlock(-1, 2, 0, QString(), QString(), 0, 0, ui), -1);
    EXPECT_EQ(list.GetBlock(5, 0, 0, QString(), QString(), 0, 0, ui), -1);
    // Out-of-range starts and zero sizes are refused without a message; only the locked case shows
    // one.
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST(CounterMemoryList, ScriptLinesPerModelCode) {
    CVzCounterMemoryList list;
    // Memory 1 gets a non-default value in each field that the script writes, so the column order
    // can be checked.
    list.GetItem(1)->setSendToPort(QStringLiteral("COM"));
    list.GetItem(1)->setValue(-5);
    list.GetItem(1)->setLowerLimit(-10);
    list.GetItem(1)->setUpperLimit(10);
    list.GetItem(1)->setisloop(2);
    // KsvType sets the global model code for this pass, and its destructor restores the start-up
    // values when the pass ends.
    for (short model : {1, 2, 4, 5}) {
        KsvType type(model);
        BufferScriptOut out;
        ProgressSink progress;
        list.ExportKsv850(out, progress);
        const QStringList lines = out.text().split(QStringLiteral("\r\n"));
        // Each line ends in CR LF, so the split leaves one empty string after the 256th line.
        ASSERT_EQ(lines.size(), 257) << model;  // 256 lines, each ended
        EXPECT_TRUE(lines.last().isEmpty());
        // Model 1 writes port, value, lower limit and upper limit. The other codes add the loop
        // flag as a sixth column.
        if (model == 1) {
            EXPECT_EQ(lines[0], QStringLiteral("MS000,,0,0,65535"));
            EXPECT_EQ(lines[1], QStringLiteral("MS001,COM,-5,-10,10"));
        } else {
            EXPECT_EQ(lines[0], QStringLiteral("MS000,,0,0,65535,0")) << model;
            EXPECT_EQ(lines[1], QStringLiteral("MS001,COM,-5,-10,10,2"));
        }
        EXPECT_EQ(lines[255].left(6), QStringLiteral("MS255,"));
        // Progress moves one step per memory, and this matches the size that ExportSizeKsv850
        // reports.
        EXPECT_EQ(progress.Value(), 256);
    }
    EXPECT_EQ(list.ExportSizeKsv850(), 256);
}

TEST(CounterMemoryList, CsvTable) {
    CVzCounterMemoryList list;
    list.GetItem(0)->setName(QStringLiteral("温度"));
    list.GetItem(0)->setSendToPort(QStringLiteral("IO"));
    CVzNullUi ui;
    // This marks memories 10 and 11 as a block with index counter 5, without taking them into use.
    list.GetBlock(10, 2, 5, QString(), QString(), 0, 0, ui);
    const QStringList rows = list.CreateMemCsv().split(QStringLiteral("\r\n"));
    // One header row, 256 memory rows and a trailing empty string after the final CR LF. Row i + 1
    // holds memory i.
    ASSERT_EQ(rows.size(), 258);
    EXPECT_EQ(rows[0], QStringLiteral("MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,MIN,MAX,INITVAL"));
    // An unblocked memory shows "-" for both reference columns.
    EXPECT_EQ(rows[1], QStringLiteral("MS000,温度,-,-,IO,0,65535,0"));
    EXPECT_EQ(rows[2], QStringLiteral("MS001,-,-,-,,0,65535,0"));
    // For a block memory, REFINDEX is the index counter written as a counter memory number, and
    // REFOFFSET is the block start.
    EXPECT_EQ(rows[12], QStringLiteral("MS011,連続エリア2/2,MS005,10,,0,65535,0"));
    EXPECT_TRUE(rows[257].isEmpty());
}

// ---------------------------------------------------------------- LON definition file

class LonFile : public ::testing::Test {
protected:
    // Each test gets a fresh temporary directory, which is removed with the fixture.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const char* name) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

// Only memories with status 1 are written. Memory 9 has a name, but it is not locked and so is
// left out.
TEST_F(LonFile, SaveWritesLockedMemoriesInCp932) {
    CVzCounterMemoryList list;
    list.GetItem(5)->setSendToPort(QStringLiteral("12"));
    list.GetItem(5)->setName(QStringLiteral("温度"));
    list.setStatus(5, 1);
    // Quotes inside a name are doubled in the file.
    list.GetItem(7)->setName(QStringLiteral("say \"hi\""));
    list.GetItem(7)->setUpperLimit(100);
    list.GetItem(7)->setLowerLimit(-100);
    list.setStatus(7, 1);
    list.GetItem(9)->setName(QStringLiteral("not locked"));
    list.SaveLonInitFile(path("lon.csv"));
    // 温度 is 89 B7 93 78 in CP932.
    EXPECT_EQ(read("lon.csv"), QByteArray("5,\"12\",\"\x89\xb7\x93\x78\",65535,0\r\n"
                                          "7,\"\",\"say \"\"hi\"\"\",100,-100\r\n"));
}

TEST_F(LonFile, LoadSetsAndLocksTheNamedMemories) {
    // This line is padded with spaces and has a comma and doubled quotes inside a quoted field.
    // The empty line that follows is passed over without being counted, and the last line has
    // unquoted fields and an empty port.
    write("lon.csv", QByteArray("5,\"12\",\"\x89\xb7\x93\x78\",65535,0\r\n"
                                " 7 , \"003\" , \"a, \"\"b\"\"\" , 100 , -100\r\n"
                                "\r\n"
                                "9,,plain,1,0\r\n"));
    CVzCounterMemoryList list;
    list.setStatus(1, 1);
    // The return value is the number of skipped lines, and none are skipped here.
    EXPECT_EQ(list.LoadLonInitFile(path("lon.csv")), 0);
    EXPECT_EQ(list.GetItem(5)->Name(), QStringLiteral("温度"));
    EXPECT_EQ(list.GetItem(5)->SendToPort(), QStringLiteral("12"));
    EXPECT_EQ(list.Status(5), 1);
    EXPECT_EQ(list.GetItem(7)->Name(), QStringLiteral("a, \"b\""));
    // The port is read as a number, so "003" comes back as "3".
    EXPECT_EQ(list.GetItem(7)->SendToPort(), QStringLiteral("3"));
    EXPECT_EQ(list.GetItem(7)->UpperLimit(), 100);
    EXPECT_EQ(list.GetItem(7)->LowerLimit(), -100);
    EXPECT_EQ(list.GetItem(9)->Name(), QStringLiteral("plain"));
    EXPECT_EQ(list.GetItem(9)->SendToPort(), QString());
    // Loading only sets and locks the memories named in the file. It never clears other statuses.
    EXPECT_EQ(list.Status(1), 1);  // not named: left as it was
    EXPECT_EQ(list.Status(2), 0);

    // Saved and loaded again into a fresh list: the same file.
    list.setStatus(1, 0);
    list.SaveLonInitFile(path("again.csv"));
    CVzCounterMemoryList other;
    EXPECT_EQ(other.LoadLonInitFile(path("again.csv")), 0);
    other.SaveLonInitFile(path("third.csv"));
    // Save, load and save again must give identical bytes.
    EXPECT_EQ(read("again.csv"), read("third.csv"));
}

TEST_F(LonFile, MalformedLinesAreSkippedWhole) {
    // Each line breaks one rule of the format: the index range, the field count, the quoting, the
    // port as a number from 0 to 255, or the limits as whole numbers that fit.
    const char* bad[] = {
        "256,\"1\",\"x\",1,0",        // index beyond the list
        "-1,\"1\",\"x\",1,0",
        "abc,\"1\",\"x\",1,0",
        "1.5,\"1\",\"x\",1,0",
        "3,\"1\",\"x\",1",            // a field missing
        "3,\"1\",\"x\",1,0,9",        // a field too many
        "3,\"1\",\"x,1,0",            // quote not closed
        "3,\"1\"z,\"x\",1,0",         // text after the closing quote
        "3,\"COM\",\"x\",1,0",        // not a network number
        "3,\"256\",\"x\",1,0",
        "3,\"1\",\"x\",1e3,0",
        "3,\"1\",\"x\",1,",
        "3,\"1\",\"x\",99999999999,0",
    };
    QByteArray file;
    for (const char* b : bad) file += QByteArray(b) + "\r\n";
    file += QByteArray("4,\"\x81\",\"x\",1,0\r\n");  // not CP932
    file += QByteArray("2,\"1\",\"good\",1,0\r\n");
    write("bad.csv", file);
    CVzCounterMemoryList list;
    // Every skipped line is counted: the 13 lines in bad plus the undecodable port line make 14.
    EXPECT_EQ(list.LoadLonInitFile(path("bad.csv")), int(std::size(bad)) + 1);
    // No malformed line may leave part of itself behind, either as a name or as a lock.
    for (int i = 0; i <= 255; ++i) {
        if (i == 2) continue;
        EXPECT_EQ(list.Status(i), 0) << i;
        EXPECT_EQ(list.GetItem(i)->Name(), QStringLiteral("-")) << i;
    }
    EXPECT_EQ(list.GetItem(2)->Name(), QStringLiteral("good"));
    EXPECT_EQ(list.Status(2), 1);
}

TEST_F(LonFile, MissingFileIsAnError) {
    CVzCounterMemoryList list;
    // Both a missing file and a folder that cannot be written raise EvzError rather than returning
    // a count.
    EXPECT_THROW(list.LoadLonInitFile(path("none.csv")), EvzError);
    EXPECT_THROW(list.SaveLonInitFile(path("no/such/folder/x.csv")), EvzError);
}

// ---------------------------------------------------------------- text memories

QString defaultTextRecord() { return Rec({"", "", "0", "-1", "0", "", "40", "False"}); }

// This has the same layout as counterSection, with eight-field text records.
QByteArray textSection(const QStringList& first) {
    QStringList lines{QStringLiteral("MEM_TEXT")};
    for (int i = 0; i < 256; ++i) lines << (i < first.size() ? first[i] : defaultTextRecord());
    lines << QStringLiteral("MEM_TEXTEND");
    return Lines(lines);
}

void loadTexts(CVzTextMemoryList& list, const QByteArray& section) {
    EvzReader r(section);
    ASSERT_EQ(r.readLine(), QStringLiteral("MEM_TEXT"));
    list.Loadevz(r);
    EXPECT_TRUE(r.atEnd());
}

TEST(TextMemoryList, SectionRoundTripsByteForByte) {
    CVzTextMemoryList fresh;
    EXPECT_EQ(Written([&](EvzWriter& w) { fresh.SaveEvz(w); }), textSection({}));

    const QByteArray file = textSection({
        Rec({"COM", "品名", "0", "-1", "0", "ﾃｽﾄ,ABC", "20", "True"}),
        Rec({"", "", "5", "1", "3", "", "40", "False"}),
    });
    CVzTextMemoryList list;
    loadTexts(list, file);
    EXPECT_EQ(list.GetItem(0)->Value(), QStringLiteral("ﾃｽﾄ,ABC"));
    EXPECT_EQ(list.GetItem(0)->Length(), 20);
    EXPECT_EQ(list.GetItem(1)->BlockSize(), 3);
    // Each default text record has the sixth (value) field, even when it is empty, so all 256 are
    // counted.
    EXPECT_EQ(list.Count(), 256);
    // The whole section, untouched defaults included, is written back byte for byte.
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), file);
}

TEST(TextMemoryList, InUseCountAndChangedFlagFromShortRecords) {
    CVzTextMemoryList list;
    loadTexts(list, Lines({QStringLiteral("MEM_TEXT"),
                           Rec({"", "a", "0", "-1", "0", "v"}),        // value present: counted, flag True
                           Rec({"", "b", "0", "-1", "0"}),             // no value: not counted
                           Rec({"", "c", "0", "-1", "0", "", "x", "no"}),  // length not a number, flag unreadable
                           QStringLiteral("MEM_TEXTEND")}));
    // Count follows whether the sixth (value) field is present, whatever its contents.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetItem(0)->isnotDefault());
    // Unlike counter records, a text record that is read with its flag missing or unreadable is
    // marked changed.
    EXPECT_TRUE(list.GetItem(1)->isnotDefault());
    EXPECT_EQ(list.GetItem(2)->Length(), 0);
    EXPECT_TRUE(list.GetItem(2)->isnotDefault());
    // Memory 3 had no record at all, so it keeps its default flag.
    EXPECT_FALSE(list.GetItem(3)->isnotDefault());
}

TEST(TextMemoryList, ScriptLinesPerModelCode) {
    CVzTextMemoryList list;
    list.GetItem(1)->setValue(QStringLiteral("ABC"));
    list.GetItem(1)->setSendToPort(QStringLiteral("COM"));
    list.GetItem(2)->setLength(8);
    for (short model : {1, 2, 4, 5}) {
        KsvType type(model);
        BufferScriptOut out;
        ProgressSink progress;
        list.ExportKsv850(out, progress);
        const QStringList lines = out.text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 257);
        if (model == 1) {
            // Model 1 writes port and value only. A non-empty value is prefixed with an
            // apostrophe, and an empty value is written as nothing.
            EXPECT_EQ(lines[0], QStringLiteral("MT000,,"));
            EXPECT_EQ(lines[1], QStringLiteral("MT001,COM,'ABC"));
            EXPECT_EQ(lines[2], QStringLiteral("MT002,,"));
        } else {
            // The other codes insert the length (40 by default) before the value.
            EXPECT_EQ(lines[7], QStringLiteral("MT007,,40,")) << model;
            EXPECT_EQ(lines[1], QStringLiteral("MT001,COM,40,'ABC"));
            EXPECT_EQ(lines[2], QStringLiteral("MT002,,8,"));
        }
        EXPECT_EQ(progress.Value(), 256);
    }
    EXPECT_EQ(list.ExportSizeKsv850(), 256);
}

TEST(TextMemoryList, CsvTable) {
    CVzTextMemoryList list;
    list.GetItem(3)->setName(QStringLiteral("品名"));
    list.GetItem(3)->setValue(QStringLiteral("ABC"));
    // The block fields are set directly, and the CSV shows them without any check that they are
    // consistent.
    list.GetItem(4)->setBlockStart(4);
    list.GetItem(4)->setIndexCounter(12);
    const QStringList rows = list.CreateMemCsv().split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 258);
    EXPECT_EQ(rows[0], QStringLiteral("MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,INITVAL"));
    // Text memories show an empty default name rather than "-".
    EXPECT_EQ(rows[1], QStringLiteral("MT000,,-,-,,"));
    EXPECT_EQ(rows[4], QStringLiteral("MT003,品名,-,-,,ABC"));
    EXPECT_EQ(rows[5], QStringLiteral("MT004,,MS012,4,,"));
}

// ---------------------------------------------------------------- graph memories

TEST(GrafMemoryList, SectionRoundTripAndExtraLines) {
    // Graph lists hold 20 memories, and each is saved as a single name field ended by 0x15.
    CVzGrafMemoryList list;
    QByteArray expected = "MEM_GRAPH\r\n";
    for (int i = 0; i < 20; ++i) expected += "\x15\r\n";
    expected += "MEM_GRAPHEND\r\n";
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), expected);

    // An empty line keeps its memory's default empty name, and a second field is ignored.
    QStringList lines{QStringLiteral("MEM_GRAPH"), Rec({"圧力"}), QString(), Rec({"流量", "extra"})};
    // Lines past the twentieth record are read and dropped, so the end marker is still found.
    for (int i = 3; i < 25; ++i) lines << Rec({"more"});  // five lines beyond the twentieth
    lines << QStringLiteral("MEM_GRAPHEND");
    EvzReader r(Lines(lines));
    r.readLine();
    list.Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(list.GetItem(0)->Name(), QStringLiteral("圧力"));
    EXPECT_EQ(list.GetItem(1)->Name(), QString());
    EXPECT_EQ(list.GetItem(2)->Name(), QStringLiteral("流量"));
    EXPECT_EQ(list.GetItem(19)->Name(), QStringLiteral("more"));
    // Memory 1 has an empty name and is not counted, which leaves 19 of 20.
    EXPECT_EQ(list.Count(), 19);
    EXPECT_EQ(list.GetItem(20), nullptr);
    // HowManyIndex looks up the position of a pointer in the list, so a memory that is not in the
    // list gives -1.
    EXPECT_EQ(list.HowManyIndex(list.GetItem(19)), 19);
    CVzGrafMemory stranger;
    EXPECT_EQ(list.HowManyIndex(&stranger), -1);

    const QStringList rows = list.CreateMemCsv().split(QStringLiteral("\r\n"));
    // One header row, 20 rows and a trailing empty string.
    ASSERT_EQ(rows.size(), 22);
    EXPECT_EQ(rows[0], QStringLiteral("MENNO,NAME"));
    EXPECT_EQ(rows[1], QStringLiteral("MG00,圧力"));
    EXPECT_EQ(rows[20], QStringLiteral("MG19,more"));
}

// ---------------------------------------------------------------- buffers

TEST(BufferList, SectionRoundTripScriptAndExtraLines) {
    // Four buffer flags, each saved as the flag with a space on both sides. A fresh list has every
    // flag at 1.
    CVzBufferList list;
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }),
              QByteArray("BUFFER_MEM\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\nBUFFER_MEM_END\r\n"));

    const QByteArray file("BUFFER_MEM\r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\nBUFFER_MEM_END\r\n");
    EvzReader r(file);
    r.readLine();
    list.Loadevz(r);
    EXPECT_EQ(list.IsOverFlow(1), 0);
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), file);

    BufferScriptOut out;
    ProgressSink progress;
    // Only flags equal to 1 produce an MB line, and this export leaves progress at 0.
    list.ExportKsv650(out, progress);
    EXPECT_EQ(out.bytes(), QByteArray("MB0,1\r\nMB2,1\r\n"));
    EXPECT_EQ(progress.Value(), 0);

    CVzBufferList more;
    // Six values for four buffers: an unreadable "x" becomes 0, and the last two lines are read
    // and dropped.
    EvzReader r2(QByteArray("BUFFER_MEM\r\n0\r\n0\r\nx\r\n2\r\n1\r\n1\r\nBUFFER_MEM_END\r\n"));
    r2.readLine();
    more.Loadevz(r2);
    EXPECT_TRUE(r2.atEnd());
    EXPECT_EQ(more.IsOverFlow(0), 0);
    EXPECT_EQ(more.IsOverFlow(2), 0);  // not a number
    EXPECT_EQ(more.IsOverFlow(3), 2);
    // An index beyond the four buffers reads as 0.
    EXPECT_EQ(more.IsOverFlow(4), 0);
    more.setIsOverFlow(9, 1);  // ignored
    BufferScriptOut none;
    more.ExportKsv650(none, progress);
    EXPECT_TRUE(none.bytes().isEmpty());  // only a flag of 1 writes a line

    CVzBufferList cut;
    EvzReader r3(QByteArray("BUFFER_MEM\r\n 1 \r\n"));
    r3.readLine();
    // The section has no end marker, so reaching the end of the file raises EvzError.
    EXPECT_THROW(cut.Loadevz(r3), EvzError);
}

} // namespace
