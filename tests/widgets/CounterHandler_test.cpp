// Counter handlers: the condition record and the list section of the project file, the
// parts-file form, the download-script blocks and their sizes, the list's editing
// positions, damaged records, and the condition as a 32 x 32 page object.
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemoryLists.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzIfs.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lines as the file holds them: CP932, each ended by CR LF. "␕" stands for 0x15.
QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    for (QString l : lines) b += Cp932::Encode(l.replace(QStringLiteral("␕"), QString(QChar(0x15)))) + "\r\n";
    return b;
}

// The writer lives in its own block and is flushed there, so every byte is in the buffer before
// buf.data() is read.
QByteArray Written(const std::function<void(EvzWriter&)>& save) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        save(w);
        w.flush();
    }
    return buf.data();
}

// Bytes shown with 0x15 as "␕" and line ends as "|", for readable failures.
QString Shown(const QByteArray& bytes) {
    // Decodes the CP932 bytes, then replaces 0x15 and each CR LF so a failing comparison prints
    // one record per line.
    QString s;
    Cp932::Decode(bytes, s);
    return s.replace(QChar(0x15), QStringLiteral("␕")).replace(QStringLiteral("\r\n"), QStringLiteral("|\n"));
}

// Collects every message a refusal raises. It answers No to any question, and reports properties
// as not edited, so no test can stop waiting for a user.
struct RecordingUi : CVzUi {
    QStringList messages;
    Answer Question(const QString&, bool) override { return Answer::No; }
    void Message(const QString& text, const QString&) override { messages << text; }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}
};

// A list of three conditions written out by hand:
//  1. MS005 > 100 (caption カウンタハンドラ0 at 10, 20) assigning 10 to MS003;
//  2. MS(MS005+3) != -999999999, locked, MemSelectMode 2, jumping to the next page;
//  3. an unbound condition that always holds, no caption, no actions.
const QStringList kListLines = {
    "IFS",
    "IF",
    "10␕20␕1␕100␕5␕False␕カウンタハンドラ0␕False␕-1␕-1␕0␕",
    "<TRUE_MA>",
    "<MEM_ACTION>",
    "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕",
    "<END MEM ACTION>",
    "IF",
    "0␕0␕3␕-999999999␕0␕True␕カウンタハンドラ1␕True␕5␕3␕2␕",
    "<TRUE_MA>",
    "<MEM_ACTION>",
    "0␕2␕-1␕False␕1␕0␕-1␕False␕␕␕-1␕-1␕-1␕-1␕0␕",
    "<END MEM ACTION>",
    "IF",
    "0␕0␕4␕0␕-1␕False␕␕False␕-1␕-1␕0␕",
    "<TRUE_MA>",
    "<MEM_ACTION>",
    "<END MEM ACTION>",
    "IFS_END",
};

// A list read from a section (its "IFS" line first, as the page record reads it), with
// the reader left where the list stopped.
struct ReadBack {
    // The reader is kept in a unique_ptr so it outlives ReadList; callers can then read the next
    // line and see where the list stopped.
    std::unique_ptr<EvzReader> reader;
    CVzIfs list;
};

ReadBack ReadList(const QByteArray& bytes) {
    ReadBack b{std::make_unique<EvzReader>(bytes), CVzIfs()};
    // ReadList reads the "IFS" line itself because Loadevz starts after it. ADD_FAILURE is used
    // rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
    if (b.reader->readLine() != QLatin1String("IFS")) ADD_FAILURE() << "no IFS line";
    b.list.Loadevz(*b.reader);
    return b;
}

} // namespace

TEST(CounterHandlerRecord, ListReadsAndWritesBackByteForByte) {
    const QByteArray file = Lines(kListLines);
    CVzIfs list = std::move(ReadList(file).list);
    ASSERT_EQ(list.Count(), 3);

    // Item positions start at 1. The field line maps in order to left, top, CMPCODE, cmpValue,
    // memIndex, IsRef, caption, IsMoveLock, RefIndex, RefOffset and MemSelectMode.
    const CVzIf& a = *list.Item(1);
    EXPECT_EQ(a.left(), 10);
    EXPECT_EQ(a.top(), 20);
    EXPECT_EQ(a.CMPCODE, 1);
    EXPECT_EQ(a.cmpValue, 100);
    EXPECT_EQ(a.memIndex, 5);
    EXPECT_FALSE(a.IsRef);
    EXPECT_EQ(a.Caption(), QStringLiteral("カウンタハンドラ0"));
    ASSERT_EQ(a.TrueMA.Count(), 1);
    EXPECT_EQ(a.TrueMA.GetMemActionlist()[0]->DestMemIndex, 3);
    EXPECT_EQ(a.TrueMA.GetMemActionlist()[0]->Value, QStringLiteral("10"));

    // Its field line gives IsRef True, RefIndex 5 and RefOffset 3; in the script below this
    // becomes MS(MS005+3).
    const CVzIf& b = *list.Item(2);
    EXPECT_TRUE(b.IsRef);
    EXPECT_TRUE(b.IsMoveLock);
    EXPECT_EQ(b.RefIndex, 5);
    EXPECT_EQ(b.RefOffset, 3);
    EXPECT_EQ(b.MemSelectMode, 2);
    EXPECT_EQ(b.cmpValue, -999999999);

    // Code 4 with memIndex -1 and no index counter: a comparison that always holds, bound to no
    // memory.
    const CVzIf& c = *list.Item(3);
    EXPECT_EQ(c.CMPCODE, CVzIf::CmpAlways);
    EXPECT_TRUE(c.IsUnbound());
    EXPECT_TRUE(c.Caption().isEmpty());
    EXPECT_TRUE(c.TrueMA.isEmpty());

    // true selects the newer form, with fields separated by 0x15. The bytes written must match the
    // bytes read, action block included.
    const QByteArray saved = Written([&](EvzWriter& w) { list.SaveEvz(w, true); });
    EXPECT_EQ(saved, file) << Shown(saved).toStdString();
}

TEST(CounterHandlerRecord, EmptyListStillWritesItsTwoLines) {
    CVzIfs list;
    // An empty list still writes its opening and closing lines, but exports nothing and counts no
    // progress or size.
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w, true); }), QByteArray("IFS\r\nIFS_END\r\n"));
    BufferScriptOut out;
    ProgressSink p;
    list.ExportKsv850(out, p, 1);
    EXPECT_TRUE(out.bytes().isEmpty());
    EXPECT_EQ(p.Value(), 0);
    EXPECT_EQ(list.ExportSizeKsv850(), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.HasItems());

    CVzIfs back = std::move(ReadList("IFS\r\nIFS_END\r\n").list);
    EXPECT_EQ(back.Count(), 0);
}

TEST(CounterHandlerRecord, OlderFormatWritesCommaActionsAndKeepsTheConditionLine) {
    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    // The third item is removed before the second so that position 2 still names the second item.
    list.remove(3);
    list.remove(2);
    // false selects the older form. The action goes out comma-separated with fewer fields
    // ("1,1,3,False,0,5,-1,False,10,,"), while the condition line keeps its 0x15 form.
    const QByteArray saved = Written([&](EvzWriter& w) { list.SaveEvz(w, false); });
    const QByteArray expected = Lines({
        "IFS",
        "IF",
        "10␕20␕1␕100␕5␕False␕カウンタハンドラ0␕False␕-1␕-1␕0␕",
        "<TRUE_MA>",
        "<MEM_ACTION>",
        "1,1,3,False,0,5,-1,False,10,,",
        "<END MEM ACTION>",
        "IFS_END",
    });
    EXPECT_EQ(saved, expected) << Shown(saved).toStdString();
}

TEST(CounterHandlerRecord, OldFalseMarkerIsConsumedAndNotWrittenAgain) {
    const QByteArray file = Lines({
        "IFS", "IF", "1␕2␕0␕7␕9␕False␕H␕False␕-1␕-1␕0␕", "<TRUE_MA>", "<MEM_ACTION>", "<END MEM ACTION>",
        "<FALSE_MA>", "IFS_END", "NEXT",
    });
    // A "<FALSE_MA>" line after the action block is read and dropped. The reader then stops right
    // after IFS_END, so the next line is "NEXT".
    auto [r, list] = ReadList(file);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->cmpValue, 7);
    EXPECT_EQ(r->readLine(), QStringLiteral("NEXT"));
    const QByteArray saved = Written([&](EvzWriter& w) { list.SaveEvz(w, true); });
    EXPECT_FALSE(saved.contains("<FALSE_MA>"));
}

TEST(CounterHandlerRecord, PartsFileLeavesMemoryAndActionsOutUnlessAsked) {
    CVzDoc doc;
    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    list.setParent(&doc);
    const CVzIf& item = *list.Item(2);  // indirect, with one action

    // Without memory info the parts record writes memIndex -1, IsRef False and both reference
    // fields as -1. It keeps the lock flag and MemSelectMode 2 and leaves out the action block.
    doc.PartsWithMeminfo = false;
    const QByteArray bare = Written([&](EvzWriter& w) { item.SavePvz(w); });
    EXPECT_EQ(bare, Lines({"IF", "0␕0␕3␕-999999999␕-1␕False␕カウンタハンドラ1␕True␕-1␕-1␕2␕"})) << Shown(bare).toStdString();
    // The condition itself keeps its memory.
    EXPECT_EQ(item.memIndex, 0);
    EXPECT_TRUE(item.IsRef);
    EXPECT_EQ(item.RefIndex, 5);

    doc.PartsWithMeminfo = true;
    const QByteArray full = Written([&](EvzWriter& w) { item.SavePvz(w); });
    // With memory info the parts record is the same as the newer project record.
    EXPECT_EQ(full, Written([&](EvzWriter& w) { item.SaveEvz(w, true); }));

    // Read back as the parts file does: the record ends where "PVZ_END" begins.
    EvzReader r(bare + "PVZ_END\r\n");
    ASSERT_EQ(r.readLine(), QStringLiteral("IF"));
    auto obj = Vizmo_Define::CreateObjectByType(QStringLiteral("IF"));
    ASSERT_TRUE(obj);
    obj->setParent(&doc);
    // LoadPvz stops before "PVZ_END" without reading it. The record it read held no memory and no
    // actions, so the object comes back unbound and empty.
    obj->LoadPvz(r);
    EXPECT_EQ(r.readLine(), QStringLiteral("PVZ_END"));
    auto* back = dynamic_cast<CVzIf*>(obj.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsUnbound());
    EXPECT_TRUE(back->TrueMA.isEmpty());
}

// Damaged condition records. Each case is the item's lines after "IF"; the list must end
// where its "IFS_END" is (the line after it reads "NEXT"), and the condition written back
// shows what was taken from the record.
TEST(CounterHandlerRecord, DamagedRecordsReadWithoutLosingTheListEnd) {
    // Each case shows how a damaged field line is read. Position fields go down to the next
    // integer (10.9 becomes 10, -0.5 becomes -1), and the others round half to even (2.5 becomes
    // 2, 3.5 and 4.5 become 4). Numbers out of range saturate to the field's limits: 70000 becomes
    // 32767 and 99999999999 becomes 2147483647. Booleans read "-1" as True and "0" as False.
    const struct {
        const char* name;
        QStringList body;
        const char* fieldsBack;  // the condition's field line when written again
        int actions;
    } cases[] = {
        {"missing fields keep their defaults", {"10␕20␕"}, "10␕20␕0␕0␕-1␕False␕␕False␕-1␕-1␕0␕", 0},
        {"text after the last separator is no field", {"10␕20␕1"}, "10␕20␕0␕0␕-1␕False␕␕False␕-1␕-1␕0␕", 0},
        {"extra fields are ignored", {"1␕2␕2␕3␕4␕False␕C␕False␕-1␕-1␕0␕x␕y␕"},
         "1␕2␕2␕3␕4␕False␕C␕False␕-1␕-1␕0␕", 0},
        {"numbers that are not numbers read as 0", {"ab␕ ␕x␕-␕?␕False␕C␕False␕q␕r␕s␕"},
         "0␕0␕0␕0␕0␕False␕C␕False␕0␕0␕0␕", 0},
        {"position is cut, the others rounded half to even", {"10.9␕-0.5␕2.5␕3.5␕4.5␕False␕C␕False␕-1.5␕0.5␕1.5␕"},
         "10␕-1␕2␕4␕4␕False␕C␕False␕-2␕0␕2␕", 0},
        // The position is limited to what a page can hold, as every coordinate read.
        {"huge numbers saturate", {"1e300␕-1e300␕70000␕99999999999␕-70000␕-1␕C␕0␕1e20␕-1e20␕40000␕"},
         "32767␕-32768␕32767␕2147483647␕-32768␕True␕C␕False␕32767␕-32768␕32767␕", 0},
        {"no field line at all", {}, "0␕0␕0␕0␕-1␕False␕␕False␕-1␕-1␕0␕", 0},
        {"field line lost before the action block", {"<TRUE_MA>", "<MEM_ACTION>", "<END MEM ACTION>"},
         "0␕0␕0␕0␕-1␕False␕␕False␕-1␕-1␕0␕", 0},
        {"action block without its header", {"1␕1␕0␕5␕6␕False␕C␕False␕-1␕-1␕0␕", "<TRUE_MA>",
                                             "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕", "<END MEM ACTION>"},
         "1␕1␕0␕5␕6␕False␕C␕False␕-1␕-1␕0␕", 1},
        {"empty action block without its header", {"1␕1␕0␕5␕6␕False␕C␕False␕-1␕-1␕0␕", "<TRUE_MA>",
                                                   "<END MEM ACTION>"},
         "1␕1␕0␕5␕6␕False␕C␕False␕-1␕-1␕0␕", 0},
    };
    // Every case wraps the body in the same lines, so a wrong stopping point shows up as a line
    // other than "NEXT".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines{"IFS", "IF"};
        lines << c.body << "IFS_END" << "NEXT";
        auto [r, list] = ReadList(Lines(lines));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(r->readLine(), QStringLiteral("NEXT"));
        const CVzIf& item = *list.Item(1);
        EXPECT_EQ(item.TrueMA.Count(), c.actions);
        // startsWith is used because any action block follows the field line.
        const QByteArray back = Written([&](EvzWriter& w) { item.SaveEvz(w, true); });
        const QByteArray fields = Lines({"IF", QString::fromUtf8(c.fieldsBack)});
        EXPECT_TRUE(back.startsWith(fields)) << Shown(back).toStdString();
    }
}

TEST(CounterHandlerRecord, CaptionWithSeparatorOrLineBreakIsWrittenAsBlanks) {
    CVzIf item;
    // The 0x15 and the CR and LF each become one blank, so "b\r\nc" is written as "b  c" with two
    // blanks.
    item.setCaption(QStringLiteral("a") + QChar(0x15) + QStringLiteral("b\r\nc"));
    const QByteArray back = Written([&](EvzWriter& w) { item.SaveEvz(w, true); });
    EXPECT_TRUE(back.startsWith(Lines({"IF", "0␕0␕0␕0␕-1␕False␕a b  c␕False␕-1␕-1␕0␕"}))) << Shown(back).toStdString();
}

TEST(CounterHandlerRecord, UnreadableInputStopsWithTheLineNumber) {
    const struct {
        const char* name;
        QByteArray bytes;
        int line;       // where reading stopped
        int keptItems;  // conditions read before it
    } cases[] = {
        {"missing IFS_END", Lines({"IFS", "IF", "1␕2␕0␕0␕5␕False␕A␕False␕-1␕-1␕0␕", "IF",
                                   "3␕4␕0␕0␕6␕False␕B␕False␕-1␕-1␕0␕"}),
         6, 2},
        {"missing end of the action list", Lines({"IFS", "IF", "1␕2␕0␕0␕5␕False␕A␕False␕-1␕-1␕0␕", "<TRUE_MA>",
                                                  "<MEM_ACTION>", "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕"}),
         7, 0},
        {"end of file after <TRUE_MA>", Lines({"IFS", "IF", "1␕2␕0␕0␕5␕False␕A␕False␕-1␕-1␕0␕", "<TRUE_MA>"}), 5, 0},
        {"end of file after IF", Lines({"IFS", "IF"}), 3, 0},
        {"Boolean that is not one", Lines({"IFS", "IF", "1␕2␕0␕0␕5␕Maybe␕A␕False␕-1␕-1␕0␕", "IFS_END"}), 3, 0},
        {"number beyond any range", Lines({"IFS", "IF", "1e400␕2␕0␕0␕5␕False␕A␕False␕-1␕-1␕0␕", "IFS_END"}), 3, 0},
        {"bytes that are not CP932", QByteArray("IFS\r\nIF\r\n1\x15\x82\r\nIFS_END\r\n"), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EvzReader r(c.bytes);
        ASSERT_EQ(r.readLine(), QStringLiteral("IFS"));
        CVzIfs list;
        // Loadevz throws EvzError. Conditions completed before the fault stay in the list, and the
        // one being read is not added.
        try {
            list.Loadevz(r);
            ADD_FAILURE() << "read without error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
        }
        EXPECT_EQ(list.Count(), c.keptItems);
    }
}

TEST(CounterHandlerScript, ListWritesOneBlockPerConditionInOrder) {
    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    BufferScriptOut out;
    ProgressSink p;
    // 4 is the exported page, so the "next page" action of the second item is written as Page = 4
    // + 1 = 5.
    list.ExportKsv850(out, p, 4);
    EXPECT_EQ(out.text(), QStringLiteral("Is\r\n"
                                         "If,MS005,>,100\r\n"
                                         "It,MA,MS003,=,10\r\n"
                                         "Ie\r\n"
                                         "Is\r\n"
                                         "If,MS(MS005+3),!,-999999999\r\n"
                                         "It,MA,Page,=,5\r\n"
                                         "Ie\r\n"
                                         "Is\r\n"
                                         "If,未設定,*,0\r\n"
                                         "Ie\r\n"));
    // The unset memory goes out as CP932.
    EXPECT_TRUE(out.bytes().contains(Cp932::Encode(QStringLiteral("If,未設定,*,0"))));
    // 10 per condition; the action lines add nothing.
    EXPECT_EQ(p.Value(), 30);
    // Sizes: 10 + actions + 1 per condition.
    EXPECT_EQ(list.Item(1)->ExportSizeKsv850(), 12);
    EXPECT_EQ(list.Item(2)->ExportSizeKsv850(), 12);
    EXPECT_EQ(list.Item(3)->ExportSizeKsv850(), 11);
    // Each condition counts 10, plus 1 per action, plus 1, giving 12 + 12 + 11 = 35 for the list.
    EXPECT_EQ(list.ExportSizeKsv850(), 35);
    EXPECT_EQ(list.ExportSizeKsv740(), 35);

    BufferScriptOut out740;
    ProgressSink p740;
    list.ExportKsv740(out740, p740, 4);
    EXPECT_EQ(out740.bytes(), out.bytes());
    EXPECT_EQ(p740.Value(), 30);

    // No handler commands for the KSV730 and the demonstration unit.
    BufferScriptOut none;
    // The KSV730 and demo exports write no bytes, and both report size 0 for the list and for an
    // item.
    list.ExportKsv730(none, p);
    list.ExportKsv850DEMO(none, p);
    EXPECT_TRUE(none.bytes().isEmpty());
    EXPECT_EQ(list.ExportSizeKsv730() + list.ExportSizeKsv850DEMO(), 0);
    EXPECT_EQ(list.Item(1)->ExportSizeKsv730() + list.Item(1)->ExportSizeKsv850DEMO(), 0);
}

TEST(CounterHandlerScript, ComparisonSignsAndTheListTexts) {
    const struct {
        short code;
        const char* sign;
    } signs[] = {{0, "="}, {1, ">"}, {2, "<"}, {3, "!"}, {4, "*"}, {5, ""}, {-1, ""}};
    for (const auto& s : signs) {
        SCOPED_TRACE(s.code);
        CVzIf item;
        item.memIndex = 12;
        item.CMPCODE = s.code;
        item.cmpValue = 7;
        // memIndex 12 is shown padded to three digits as MS012.
        EXPECT_EQ(item.CompType(), QStringLiteral("MS012 %1 7").arg(QString::fromUtf8(s.sign)));
        BufferScriptOut out;
        ProgressSink p;
        item.ExportKsv850(out, p, 1);
        EXPECT_EQ(out.text(), QStringLiteral("Is\r\nIf,MS012,%1,7\r\nIe\r\n").arg(QString::fromUtf8(s.sign)));
    }

    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    // The first item starts with five blanks, and every later item starts with "Else ". An unbound
    // item shows 未設定, and a position past the end gives empty text.
    EXPECT_EQ(list.ItemListText(1), QStringLiteral("     IF MS005 > 100 Then ･････"));
    EXPECT_EQ(list.ItemListText(2), QStringLiteral("Else IF MS(MS005+3) ! -999999999 Then ･････"));
    EXPECT_EQ(list.ItemListText(3), QStringLiteral("Else IF 未設定 * 0 Then ･････"));
    EXPECT_TRUE(list.ItemListText(4).isEmpty());
}

TEST(CounterHandlerScript, ContractFormsUseTheDocumentsCurrentPage) {
    CVzDoc doc;
    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    list.setParent(&doc);
    BufferScriptOut byPage, byContract;
    ProgressSink p;
    list.ExportKsv850(byPage, p, doc.GetCurrentPage());
    // The contract form takes no page, so it uses the document's current page; its bytes must
    // equal the explicit call above.
    static_cast<const CVzObject&>(list).ExportKsv850(byContract, p);
    EXPECT_EQ(byContract.bytes(), byPage.bytes());
    EXPECT_TRUE(byContract.text().contains(QStringLiteral("It,MA,Page,=,%1").arg(doc.GetCurrentPage() + 1)));
}

TEST(CounterHandlerList, InsertRemoveAndPositions) {
    CVzDoc doc;
    RecordingUi ui;
    doc.SetUi(&ui);
    CVzIfs list;
    list.setParent(&doc);
    auto make = [](qint32 v) {
        auto item = std::make_unique<CVzIf>();
        item->cmpValue = v;
        return item;
    };
    auto values = [&list] {
        QList<qint32> v;
        for (int i = 1; i <= list.Count(); ++i) v << list.Item(i)->cmpValue;
        return v;
    };
    const QString range = QStringLiteral("値範囲がｵｰﾊﾞｰしています");

    EXPECT_TRUE(list.add(make(1)));
    // -1 appends the item. Items added to the list take the list's document as their parent.
    EXPECT_TRUE(list.add(make(3), -1));
    EXPECT_EQ(list.Item(2)->Parent(), &doc);  // a new condition belongs to the list's document

    // Position 3 in a list of 2 is refused; position 2 puts the new condition second.
    EXPECT_FALSE(list.add(make(9), 3));
    EXPECT_EQ(ui.messages, QStringList{range});
    EXPECT_TRUE(list.add(make(2), 2));
    EXPECT_EQ(values(), (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(list.add(make(0), 1));
    EXPECT_EQ(values(), (QList<qint32>{0, 1, 2, 3}));

    // Positions below 1 are as far out of range.
    EXPECT_FALSE(list.add(make(9), 0));
    EXPECT_FALSE(list.add(make(9), -2));
    EXPECT_FALSE(list.remove(0));
    EXPECT_FALSE(list.remove(5));
    // Five refusals (3, 0 and -2 on add, 0 and 5 on remove) each add the range message once.
    EXPECT_EQ(ui.messages.size(), 5);
    EXPECT_EQ(list.Count(), 4);

    EXPECT_TRUE(list.remove(2));
    EXPECT_EQ(values(), (QList<qint32>{0, 2, 3}));
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(4), nullptr);
    // A null item is refused.
    EXPECT_FALSE(list.add(nullptr));
}

TEST(CounterHandlerList, FullAtTwentyOneConditions) {
    CVzIfs list;
    for (int i = 0; i < 20; ++i) list.add(std::make_unique<CVzIf>());
    // IsFull turns true only once 21 conditions are held.
    EXPECT_FALSE(list.IsFull());  // 20 held: one more may be added
    list.add(std::make_unique<CVzIf>());
    EXPECT_EQ(list.Count(), 21);
    EXPECT_TRUE(list.IsFull());
}

TEST(CounterHandlerList, CopiesAreDeepAndCarryDocumentAndMemoryLists) {
    CVzDoc doc;
    CVzMemoryLists lists;
    CVzIfs list = std::move(ReadList(Lines(kListLines)).list);
    list.setParent(&doc);
    list.SetMemLists(&lists);
    list.setCaption(QStringLiteral("カウンタハンドラ4"));
    list.IsMoveLock = true;
    EXPECT_EQ(list.Item(1)->TrueMA.MemLists(), &lists);

    // The copy holds new items that still point to the same document and memory lists, so editing
    // the copy's first item leaves the original's value and action intact.
    CVzIfs copy(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_NE(copy.Item(1), list.Item(1));
    EXPECT_EQ(copy.Item(1)->Parent(), &doc);
    EXPECT_EQ(copy.Item(1)->TrueMA.MemLists(), &lists);
    EXPECT_EQ(copy.Caption(), list.Caption());
    EXPECT_TRUE(copy.IsMoveLock);
    copy.Item(1)->cmpValue = 555;
    copy.Item(1)->TrueMA.Claer();
    EXPECT_EQ(list.Item(1)->cmpValue, 100);
    EXPECT_EQ(list.Item(1)->TrueMA.Count(), 1);

    auto obj = list.CopyObj();
    auto* viaContract = dynamic_cast<CVzIfs*>(obj.get());
    ASSERT_TRUE(viaContract);
    EXPECT_EQ(Written([&](EvzWriter& w) { viaContract->SaveEvz(w, true); }), Lines(kListLines));

    CVzIfs assigned;
    // Assignment copies deeply as well; the assigned list writes the same bytes as the original.
    assigned = list;
    EXPECT_EQ(Written([&](EvzWriter& w) { assigned.SaveEvz(w, true); }), Lines(kListLines));

    // Conditions read or added later get the lists too.
    EvzReader r(Lines(kListLines));
    r.readLine();
    // Conditions read into the list, and later ones added to it, also get the list's memory lists
    // and document.
    assigned.Loadevz(r);
    EXPECT_EQ(assigned.Item(2)->TrueMA.MemLists(), &lists);
    EXPECT_EQ(assigned.Item(2)->Parent(), &doc);
    assigned.add(std::make_unique<CVzIf>());
    EXPECT_EQ(assigned.Item(4)->TrueMA.MemLists(), &lists);

    // The item's own copy keeps its actions apart as well.
    auto itemCopy = list.Item(1)->CopyObj();
    static_cast<CVzIf&>(*itemCopy).TrueMA.Claer();
    EXPECT_EQ(list.Item(1)->TrueMA.Count(), 1);
}

TEST(CounterHandlerList, ContractMembersOfTheList) {
    CVzDoc doc;
    CVzIfs list;
    list.setParent(&doc);
    EXPECT_EQ(list.VzType(), QStringLiteral("IFS"));
    EXPECT_EQ(Vizmo_Define::ObjectTypeDisplayName(list.VzType()), QStringLiteral("？"));
    // The list is written only inside a page record, so the factory makes nothing for "IFS" and
    // has no display name for it.
    EXPECT_EQ(Vizmo_Define::CreateObjectByType(QStringLiteral("IFS")), nullptr);
    EXPECT_EQ(list.width(), 32);
    EXPECT_EQ(list.height(), 32);
    EXPECT_FALSE(list.IsResizeble());
    EXPECT_FALSE(list.SetLabel());
    EXPECT_EQ(list.GetChildObject(0, 0), nullptr);
    EXPECT_TRUE(list.CreateReadTableCSV(1).isEmpty());
    EXPECT_TRUE(list.CreateSpec(1).isEmpty());

    // The project form follows the document's SaveVer.
    list.add(std::make_unique<CVzIf>());
    list.Item(1)->TrueMA.Add(std::make_unique<CVzMemAction>());
    // The contract's SaveEvz follows doc.SaveVer. With it false, a default action is written in
    // the comma form.
    doc.SaveVer = false;
    EXPECT_TRUE(Written([&](EvzWriter& w) { static_cast<const CVzObject&>(list).SaveEvz(w); })
                    .contains("\r\n0,0,-1,False,0,0,-1,False,,,\r\n"));

    // A list read from a parts file gets a new caption.
    doc.OBJCOUNTER.setValue(COjectCounter::SlotOf(QStringLiteral("IF")), 6);
    EvzReader r(QByteArray("IFS_END\r\n"));
    list.LoadPvz(r);
    EXPECT_EQ(list.Caption(), QStringLiteral("カウンタハンドラ6"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(CounterHandlerObject, FactoryMakesTheIconObject) {
    auto obj = Vizmo_Define::CreateObjectByType(QStringLiteral("IF"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->VzType(), QStringLiteral("IF"));
    EXPECT_EQ(Vizmo_Define::ObjectTypeDisplayName(obj->VzType()), QStringLiteral("カウンタハンドラー"));
    EXPECT_EQ(obj->Parent(), nullptr);
    obj->setWidth(100);
    obj->setHeight(-7);
    // Size is fixed at the 32 × 32 icon, so both 100 and -7 are ignored.
    EXPECT_EQ(obj->width(), 32);
    EXPECT_EQ(obj->height(), 32);
    EXPECT_FALSE(obj->IsResizeble());
    BufferScriptOut c;
    obj->ExportC(c);
    EXPECT_TRUE(c.bytes().isEmpty());
}

TEST(CounterHandlerObject, ProjectWithAnIfAmongThePageObjectsReadsItAsAnIcon) {
    const QByteArray file = Lines({
        "DOCWIDTH", " 320 ", "DOCHEIGHT", " 240 ",
        "IF", "40␕50␕0␕1␕7␕False␕カウンタハンドラ2␕False␕-1␕-1␕0␕", "<TRUE_MA>", "<MEM_ACTION>",
        "1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕", "<END MEM ACTION>",
        "PAGE", "1,16777215,ページ1,False",
        "DATAEND",
    });
    CVzDoc doc;
    EvzReader r(file);
    doc.Loadevz(r);
    const CVzPageCollection* page = doc.GetPage(1);
    ASSERT_TRUE(page);
    // The condition written before the PAGE record ends up among page 1's objects.
    ASSERT_EQ(page->PageDATA.size(), 1u);
    const CVzObject& obj = *page->PageDATA[0];
    EXPECT_EQ(obj.VzType(), QStringLiteral("IF"));
    EXPECT_EQ(obj.Caption(), QStringLiteral("カウンタハンドラ2"));
    EXPECT_EQ(obj.Parent(), &doc);
    EXPECT_EQ(obj.left(), 40);
    EXPECT_EQ(obj.top(), 50);
    EXPECT_EQ(obj.width(), 32);
    EXPECT_EQ(obj.height(), 32);
    EXPECT_EQ(static_cast<const CVzIf&>(obj).TrueMA.Count(), 1);
    // Its hit box is the 32 x 32 icon.
    EXPECT_TRUE(obj.IsExistPoint(40, 50));
    // The hit box runs from 40 to 71 and from 50 to 81 inclusive, 32 pixels each way, so x = 72
    // misses.
    EXPECT_TRUE(obj.IsExistPoint(71, 81));
    EXPECT_FALSE(obj.IsExistPoint(72, 60));
    EXPECT_FALSE(obj.IsExistPoint(39, 60));
    // A rectangle hits only when it encloses the whole icon, given in either corner order. A
    // rectangle to (70, 81) leaves out column 71 and misses.
    EXPECT_TRUE(obj.IsExistRect(80, 90, 40, 50));
    EXPECT_FALSE(obj.IsExistRect(40, 50, 70, 81));
    // The marker test returns 4 one pixel past the bottom-right corner.
    EXPECT_EQ(obj.IsExistMaker(72, 82, 0), 4);

    // As a page object it writes its block with the exported page's number.
    BufferScriptOut out;
    ProgressSink p;
    // No page is passed, so the export uses the document's current page. The single action adds
    // one to the size: 10 + 1 + 1 = 12.
    obj.ExportKsv850(out, p);
    EXPECT_EQ(out.text(), QStringLiteral("Is\r\nIf,MS007,=,1\r\nIt,MA,MS003,=,10\r\nIe\r\n"));
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(obj.ExportSizeKsv850(), 12);
    // The read table lists the memory, the given page 3, the caption and the half-width type name;
    // the write table stays empty.
    EXPECT_EQ(obj.CreateReadTableCSV(3), QStringLiteral("MS007,3,カウンタハンドラ2,ｶｳﾝﾀﾊﾝﾄﾞﾗ\r\n"));
    EXPECT_TRUE(obj.CreateWriteTableCSV(3).isEmpty());
}

TEST(CounterHandlerObject, IconWithWarningMarkOnlyWhileGuidesAreDrawn) {
    CVzDoc doc;
    const QRgb white = 0xFFFFFFFF, red = 0xFFFF0000;
    auto paint = [&](const CVzIf& item) {
        QImage img(100, 80, QImage::Format_RGB32);
        img.fill(white);
        QPainter p(&img);
        item.ReDraw(p);
        p.end();
        return img;
    };
    CVzIf item;
    item.setParent(&doc);
    item.setLeft(20);
    item.setTop(10);
    const QImage& icon = CVzIf::Icon();
    ASSERT_EQ(icon.size(), QSize(32, 32));

    // Bound: exactly the icon at (20, 10), nothing around it.
    item.memIndex = 3;
    // A new document draws guides, so a bound item paints an exact copy of the icon with its
    // top-left at (20, 10) and touches no other pixel.
    QImage img = paint(item);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= 20 && x < 52 && y >= 10 && y < 42;
            const QRgb want = inside ? icon.pixel(x - 20, y - 10) : white;
            ASSERT_EQ(img.pixel(x, y), want) << x << "," << y;
        }

    // Unbound (memory and index counter both -1): the red exclamation mark on top.
    item.memIndex = -1;
    img = paint(item);
    EXPECT_EQ(img.pixel(25, 14), red);   // the stroke
    EXPECT_EQ(img.pixel(25, 21), red);   // the dot
    EXPECT_EQ(img.pixel(24, 13), white); // its white ground
    // Indirect through an index counter is bound.
    item.RefIndex = 4;
    item.IsRef = true;
    // Going through an index counter counts as bound, so the pixel is the icon's own pixel at (25
    // - 20, 14 - 10).
    EXPECT_EQ(paint(item).pixel(25, 14), icon.pixel(5, 4));

    // Without guides nothing is drawn.
    doc.IsDrawGuide = false;
    img = paint(item);
    QImage blank(100, 80, QImage::Format_RGB32);
    blank.fill(white);
    EXPECT_EQ(img, blank);

    // A position from an odd file far off the surface is not painted and does not fail.
    doc.IsDrawGuide = true;
    // The position is far beyond the canvas, so nothing is painted.
    item.setLeft(1e300);
    EXPECT_EQ(paint(item), blank);
}

TEST(CounterHandlerObject, CreationPlacesTheIconAtTheMouseAndRenameNumbers) {
    CVzDoc doc;
    CVzIf item;
    item.setParent(&doc);
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(0xFFFFFFFF);
    QPainter p(&canvas);
    item.addStart(5, 6);
    // The icon's top-left follows the mouse (30, 40), not the start point (5, 6). Drawing the same
    // outline a second time takes it off again.
    item.AddDraw(p, 0, 30, 40);
    item.AddDraw(p, 0, 30, 40);  // drawing the same outline twice restores the canvas
    p.end();
    EXPECT_EQ(item.left(), 30);
    EXPECT_EQ(item.top(), 40);
    EXPECT_EQ(item.width(), 32);
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(0xFFFFFFFF);
    EXPECT_EQ(canvas, blank);

    item.ReName();
    EXPECT_EQ(item.Caption(), QStringLiteral("カウンタハンドラ0"));
    CVzIfs list;
    list.setParent(&doc);
    // The list takes its number from the same counter as the item, so after the item's 0 it gets
    // 1.
    list.ReName();
    EXPECT_EQ(list.Caption(), QStringLiteral("カウンタハンドラ1"));
    // Without a document there is no counter to take a number from.
    CVzIf loose;
    loose.setCaption(QStringLiteral("x"));
    // With no document there is no counter, so ReName keeps the caption.
    loose.ReName();
    EXPECT_EQ(loose.Caption(), QStringLiteral("x"));
}
