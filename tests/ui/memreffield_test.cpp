/*
 * Checks how ucMemRefField parses typed memory references. Each case empties the field, types or
 * inserts text and presses Return. It then reads back the canonical text, the kind and number or
 * the indirect index and offset, the ReferenceChanged count and the ui messages. setMemType
 * narrows the kinds accepted, and with 0 a text memory is taken too. setAllowBuffer admits the
 * buffer form. A refused entry brings back the stored reference, except under FailMode::Clear,
 * which unsets it.
 */
#include "core/CVzDoc.h"
#include "ui/memory/ucMemRefField.h"

#include "UiTestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

// Select-all plus Backspace empties the field, so the new text replaces the old rather than
// joining it; Return then commits.
void typeAndLeave(ucMemRefField& f, const QString& text) {
    f.field()->selectAll();
    QTest::keyClick(f.field(), Qt::Key_Backspace);
    // Key clicks carry ASCII only; full-width text arrives as an input method would
    // put it.
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(f.field(), text);
    else
        f.field()->insert(text);
    QTest::keyClick(f.field(), Qt::Key_Return);
}

// One typed case: accept goes to setMemType and buffer to setAllowBuffer. Refused cases expect -1
// for refIndex and refOffset, where accepted direct ones expect 0.
struct Typed {
    int accept;
    bool buffer;
    const char* typed;
    bool ok;
    const char* shown;  // field text afterwards
    int type, index;
    bool isRef;
    int refIndex, refOffset;
};

} // namespace

TEST(MemRefField, TypedReferencesAreParsedAndRewrittenInCanonicalForm) {
    const Typed cases[] = {
        {1, false, "ms5", true, "MS005", 1, 5, false, 0, 0},
        {1, false, "ＭＳ１２", true, "MS012", 1, 12, false, 0, 0},
        {1, false, "ms(ms007+3)", true, "MS(MS007+3)", 1, 0, true, 7, 3},
        {1, true, "mb1s", true, "MB1S", 4, 401, false, 0, 0},
        {2, false, "mt(ms010+4)", true, "MT(MS010+4)", 2, 0, true, 10, 4},
        {3, false, "mg7", true, "MG07", 3, 7, false, 0, 0},
        {0, false, "mt3", true, "MT003", 2, 3, false, 0, 0},
        // refused: the stored reference (MS002) comes back
        {1, false, "mb1", false, "MS002", 1, 2, false, -1, -1},
        {1, false, "MT003", false, "MS002", 1, 2, false, -1, -1},
        {1, false, "MS256", false, "MS002", 1, 2, false, -1, -1},
        {1, false, "abc", false, "MS002", 1, 2, false, -1, -1},
        {3, false, "MG(MS007+1)", false, "MG02", 3, 2, false, -1, -1},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        CVzDoc doc;
        ScriptedUi ui;
        doc.SetUi(&ui);
        ucMemRefField f;
        f.setDoc(&doc);
        f.setMemType(c.accept);
        f.setAllowBuffer(c.buffer);
        // With accept 0 the stored reference is MS002; otherwise it is number 2 of the accepted
        // kind, which a refusal restores.
        f.setReference(c.accept == 0 ? 1 : c.accept, 2);
        QSignalSpy changed(&f, &ucMemRefField::ReferenceChanged);
        typeAndLeave(f, QString::fromUtf8(c.typed));
        EXPECT_EQ(f.field()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.memType(), c.type);
        EXPECT_EQ(f.memIndex(), c.index);
        EXPECT_EQ(f.isRef(), c.isRef);
        EXPECT_EQ(f.refIndex(), c.refIndex);
        EXPECT_EQ(f.refOffset(), c.refOffset);
        // One signal for each accepted entry; a refusal gives no signal and one message.
        EXPECT_EQ(changed.count(), c.ok ? 1 : 0);
        EXPECT_EQ(ui.messages, c.ok ? QStringList() : QStringList{QStringLiteral("入力に誤りがあります")});
    }
}

TEST(MemRefField, ClearModeForgetsTheMemoryOnAnErrorAndAnEmptiedFieldUnsetsIt) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    ucMemRefField f;
    f.setDoc(&doc);
    f.setMemType(2);
    f.setFailMode(ucMemRefField::FailMode::Clear);
    f.setReference(2, 9);
    EXPECT_EQ(f.field()->text(), QStringLiteral("MT009"));

    typeAndLeave(f, QStringLiteral("MT999"));
    EXPECT_FALSE(f.isSet());
    EXPECT_EQ(f.field()->text(), QString());
    EXPECT_EQ(f.field()->placeholderText(), QStringLiteral("未設定"));
    EXPECT_EQ(ui.messages.size(), 1);

    f.setReference(2, 9);
    typeAndLeave(f, QString());
    EXPECT_FALSE(f.isSet());
    EXPECT_EQ(ui.messages.size(), 1);  // emptying is no error

    // Leaving the field with the text it shows changes nothing and says nothing.
    f.setReference(2, 4);
    QSignalSpy changed(&f, &ucMemRefField::ReferenceChanged);
    // Commit with the text unchanged succeeds and emits no ReferenceChanged.
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(changed.count(), 0);
}
