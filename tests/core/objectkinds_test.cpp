/*
 * Checks the object-kind table against the rest of the code. For each row that has a make
 * function, the built object must report the row's type, keyword and display name. It must also
 * read its sample record from kSamples to the very end and write it back byte for byte, both
 * itself and through CopyObj. Keywords must be unique and resolvable through IsObjectKeyword and
 * ByKeyword. Short records keep defaults, wide numbers saturate and bad fields throw with their
 * line. Renaming must move the document's counters exactly as GetNewNO moves a copy.
 */
#include "core/COjectCounter.h"
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ObjectKinds.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"

#include <QBuffer>
#include <QSet>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A sample record of every kind that is built, as the project file holds it after the
// keyword line (␕ is the separator 0x15 of the newer records). A kind added to the
// table without a sample here fails the walk below.
const std::map<std::string, QStringList> kSamples = {
    {"RECT", {"10,20,30,40,252,-1,True,"}},
    {"ROUNDRECT", {"1,2,300,200,0,16776444,12,False,"}},
    {"ELLIPSE", {"5,6,7,8,16711680,11168876,False,"}},
    {"3DRECT", {"0,0,64,32,0,11187380,5589064,11187380,4,True,"}},
    {"EMBOSSRECT", {"100,50,20,10,0,-1,5589064,11187380,False,"}},
    {"LINE", {"252,-1,10,20,110.5,20,30,45,M,2,True,", ""}},
    {"GROUP",
     {"RECT", "10,20,30,40,252,-1,False,",
      "GROUP", "ELLIPSE", "5,6,7,8,16711680,11168876,False,", "EXTYPE", "", "MOVELOCK", "True", "GROUP_END",
      "EXTYPE", "TENKEY", "MOVELOCK", "False", "GROUP_END"}},
    {"IMAGE", {"10,20,3,"}},
    {"CLOCK_CALENDAR", {"12␕34␕252␕-1␕3␕2␕1␕3␕0␕True␕"}},
    {"SW730", {"10,20,30,40,"}},
    {"TEXT", {"12,34,16711680,-1,2,1,A,B\x13ｶﾅ漢字␕True␕1␕"}},
    {"LAMP",
     {"5␕5␕20␕20␕252␕64512␕16711680␕0␕1␕-5␕3␕False␕ランプ,1␕4␕5␕-1␕-1␕0␕False␕-1␕-1␕0␕True␕36␕72␕108␕144␕3␕",
      "<-LABEL", "TEXT", "6,6,0,-1,0,0,ON␕False␕0␕", "LABEL->", "<-LABEL2", "LABEL->"}},
    {"TEXTBOX", {"10␕20␕160␕16␕16776444␕0␕1␕0␕2␕3␕False␕TEXTBOX0␕20␕False␕-1␕-1␕0␕False␕"}},
    {"COUNTERBOX", {"1␕2␕53␕16␕252␕0␕1␕0␕1␕-1␕True␕カウンタ3␕5␕2␕0␕0␕True␕5␕3␕2␕-1␕1␕"}},
    {"SW",
     {"10␕20␕60␕30␕11187380␕5589064␕3␕0␕0␕SW1␕0␕16739436␕0␕0␕0␕5␕2␕16767192␕-1␕-1␕0␕0␕False␕True␕-1␕",
      "<-LABEL", "TEXT", "12,22,0,-1,0,0,ON␕False␕0␕", "LABEL->", "<-LABEL2", "LABEL->",
      "<-SCRIPT", " 0 ", "", "SCRIPT->",
      "<MEM_ACTION>", "<END MEM ACTION>", "<PRESS_MA>", "<MEM_ACTION>", "<END MEM ACTION>",
      "<RELEASE_MA>", "<MEM_ACTION>", "<END MEM ACTION>"}},
    {"TREND", {"10,20,100,50,252,16776444,False,5,False,-1,0,6,True,7,2,1,0,1000,10,2,トレンドグラフ1,"}},
    {"BAR_METER", {"10␕20␕100␕30␕0␕5635180␕5598460␕5␕False␕メーター1␕False␕-1␕-1␕2␕500␕-100␕0␕"}},
    {"BARGRAF", {"10,20,8,24,18,120,5,64512,-1,グラフ1,True,"}},
    {"CHARTGRAF", {"0,239,20,16,1,19,252,16711680,グラフ2,False,"}},
    {"IF",
     {"10␕20␕1␕100␕5␕False␕カウンタハンドラ0␕False␕-1␕-1␕0␕", "<TRUE_MA>", "<MEM_ACTION>",
      "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕", "<END MEM ACTION>"}},
};

// The loop variable is a copy, so replace leaves the list untouched. Every line, the last
// included, gets CRLF before CP932 encoding: {"a␕"} gives "a\x15\r\n".
QByteArray crlf(const QStringList& lines) {
    QString all;
    for (QString l : lines) all += l.replace(QStringLiteral("␕"), QString(QChar(0x15))) + QStringLiteral("\r\n");
    return Cp932::Encode(all);
}

// The writer is flushed before returning, so bytes it still holds reach the array the caller
// compares.
QByteArray saved(const CVzObject& o) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    o.SaveEvz(w);
    w.flush();
    return bytes;
}

// Only rows with a make function are walked; the closing count check makes a sample for a kind
// that is no longer built fail as well.
TEST(ObjectKinds, EveryBuiltKindReadsWritesBackAndCopies) {
    ResetVzGlobals();
    int built = 0;
    for (const ObjectKind& kind : ObjectKinds::All()) {
        SCOPED_TRACE(kind.keyword);
        if (!kind.make) continue;
        ++built;
        const auto sample = kSamples.find(kind.keyword);
        ASSERT_NE(sample, kSamples.end()) << "no sample record for a built kind";

        auto o = kind.make();
        EXPECT_EQ(o->VzType(), QLatin1String(kind.vzType));
        EXPECT_EQ(o->FileKeyword(), QLatin1String(kind.keyword));
        EXPECT_EQ(Vizmo_Define::ObjectTypeDisplayName(o->VzType()), QString::fromUtf8(kind.displayName));
        EXPECT_TRUE(Vizmo_Define::CreateObjectByType(QLatin1String(kind.keyword)));

        // The expected record is the keyword line followed by the sample body, because SaveEvz
        // writes its keyword while Loadevz starts after it.
        const QByteArray body = crlf(sample->second);
        EvzReader r(body);
        o->Loadevz(r);
        // atEnd proves the load consumed exactly the sample's lines, neither stopping early nor
        // needing more.
        EXPECT_TRUE(r.atEnd());
        const QByteArray record = crlf({QLatin1String(kind.keyword)}) + body;
        EXPECT_EQ(saved(*o), record);
        EXPECT_EQ(saved(*o->CopyObj()), record);
    }
    EXPECT_EQ(built, static_cast<int>(kSamples.size()));
}

// A duplicate keyword shows up because the set is checked before the insert. ByKeyword must return
// this very row, not just an equal one.
TEST(ObjectKinds, KeywordsAreUniqueAndKnownToTheReaders) {
    QSet<QString> keywords;
    for (const ObjectKind& kind : ObjectKinds::All()) {
        EXPECT_FALSE(keywords.contains(QLatin1String(kind.keyword))) << kind.keyword;
        keywords.insert(QLatin1String(kind.keyword));
        EXPECT_TRUE(Vizmo_Define::IsObjectKeyword(QLatin1String(kind.keyword)));
        EXPECT_EQ(ObjectKinds::ByKeyword(QLatin1String(kind.keyword)), &kind);
    }
    // "rect" and the empty string show that matching is case-sensitive and that blank lines are no
    // keyword.
    for (const char* other : {"PAGE", "IFS", "METER", "rect", ""}) EXPECT_FALSE(Vizmo_Define::IsObjectKeyword(other));
}

TEST(ObjectKinds, ShortRecordsKeepDefaultsAndBadFieldsStopAtTheirLine) {
    // Fields missing from an older, shorter record keep the new object's values.
    auto rr = Vizmo_Define::CreateObjectByType(QStringLiteral("ROUNDRECT"));
    // Only four of the eight fields are given; the rest come out as the fresh object's
    // 0,0,5,False.
    EvzReader shortRecord(QByteArray("1,2,3,4,\r\n"));
    rr->Loadevz(shortRecord);
    EXPECT_EQ(saved(*rr), QByteArray("ROUNDRECT\r\n1,2,3,4,0,0,5,False,\r\n"));

    // Numbers saturate to the field's width; a number past a double and a bad Boolean
    // end the load with the line number.
    auto box = Vizmo_Define::CreateObjectByType(QStringLiteral("3DRECT"));
    // 99999 comes back as 32767 and the Boolean written as 1 comes back as True.
    EvzReader wide(QByteArray("0,0,1,1,0,0,0,0,99999,1,\r\n"));
    box->Loadevz(wide);
    EXPECT_EQ(saved(*box), QByteArray("3DRECT\r\n0,0,1,1,0,0,0,0,32767,True,\r\n"));
    // 1e999 is past the double range and "maybe" is no Boolean; both must throw EvzError rather
    // than load.
    for (const char* line : {"1e999,0,1,1,0,0,False,", "0,0,1,1,0,0,maybe,"}) {
        SCOPED_TRACE(line);
        auto o = Vizmo_Define::CreateObjectByType(QStringLiteral("RECT"));
        // An empty first line is read off first, so the expected line number 2 shows the error
        // reports the record's own line, not the line a reader starts on.
        EvzReader r(QByteArray("\r\n") + line + "\r\n");
        r.readLine();
        try {
            o->Loadevz(r);
            ADD_FAILURE() << "loaded";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), 2);
        }
    }
}

} // namespace

// A kind's row names the counter its new captions take; renaming a fresh object takes
// the next number of that counter, so a kind sharing a counter continues its count and
// a kind without one leaves every counter alone.
TEST(ObjectKinds, RenamedObjectsTakeTheirRowsCounter) {
    ResetVzGlobals();
    CVzDoc doc;
    for (const ObjectKind& kind : ObjectKinds::All()) {
        SCOPED_TRACE(kind.keyword);
        // A row names both a counter key and a caption prefix, or neither.
        EXPECT_EQ(kind.counterKey == nullptr, kind.counterPrefix == nullptr);
        if (kind.counterKey) {
            EXPECT_GE(COjectCounter::SlotOf(QLatin1String(kind.counterKey)), 0);
        }
        if (!kind.make) continue;
        auto o = kind.make();
        // The object is parented to doc, and the checks below read doc.OBJCOUNTER to see what
        // ReName changed.
        o->setParent(&doc);
        COjectCounter before = doc.OBJCOUNTER;
        o->ReName();
        if (!kind.counterKey) {
            for (int slot = 0; slot < COjectCounter::Slots; ++slot)
                EXPECT_EQ(doc.OBJCOUNTER.value(slot), before.value(slot));
            continue;
        }
        // The expected caption is taken from the copy first, so the slot comparison that follows
        // checks that the document's counter moved exactly as GetNewNO moved the copy.
        const QString expected = QString::fromUtf8(kind.counterPrefix) +
                                 QString::number(before.GetNewNO(QLatin1String(kind.counterKey)));
        EXPECT_EQ(o->Caption(), expected);
        for (int slot = 0; slot < COjectCounter::Slots; ++slot)
            EXPECT_EQ(doc.OBJCOUNTER.value(slot), before.value(slot));
    }
    // Consecutive NextCaption calls give 2 then 3, so BARGRAF and CHARTGRAF draw from one shared
    // count. A kind without a counter gets an empty caption.
    EXPECT_EQ(ObjectKinds::NextCaption(doc.OBJCOUNTER, QStringLiteral("BARGRAF")), QStringLiteral("グラフ2"));
    EXPECT_EQ(ObjectKinds::NextCaption(doc.OBJCOUNTER, QStringLiteral("CHARTGRAF")), QStringLiteral("グラフ3"));
    EXPECT_EQ(ObjectKinds::NextCaption(doc.OBJCOUNTER, QStringLiteral("RECT")), QString());
}
