/*
 * Checks the free helpers in Vizmo_Define and the Cp932 codec by comparing their results with
 * fixed expected values. The number tests pin down parsing, rounding and text formatting case by
 * case. The path and separator tests cover both separators and empty input. Byte counts and
 * written text go through Cp932, so those tests also fix its exact output. Only KeypadHelpers
 * resets the globals before it runs.
 */
#include "core/CVzColor.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "core/CVzObject.h"

#include <gtest/gtest.h>

using namespace Vizmo_Define;

// Val reads the longest numeric prefix after leading spaces, so "-12abc" gives -12 and "1.5E2x"
// gives 150; text with no number gives 0, and a value out of double range throws EvzError.
TEST(VizmoDefine, NumberConversions) {
    EXPECT_EQ(Val(" 320 "), 320);
    EXPECT_EQ(Val("-12abc"), -12);
    EXPECT_EQ(Val("1.5E2x"), 150);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val(""), 0);
    EXPECT_EQ(Val(".5"), 0.5);
    EXPECT_THROW(Val("1e400"), EvzError);
    // CLng rounds halves to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2) and clamps at the
    // 32-bit limit, while Int floors, so -0.5 gives -1.
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
    EXPECT_EQ(CLng(-2.5), -2);
    EXPECT_EQ(CLng(1e30), 2147483647);
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(7.9), 7);
    EXPECT_EQ(FormatNumber(320), "320");
    EXPECT_EQ(FormatNumber(-5), "-5");
    EXPECT_EQ(FormatNumber(10.5), "10.5");
    // FormatNumber drops the zero before the point, so 0.25 gives ".25" and -0.25 gives "-.25";
    // large values switch to the exponent form.
    EXPECT_EQ(FormatNumber(0.25), ".25");
    EXPECT_EQ(FormatNumber(-0.25), "-.25");
    EXPECT_EQ(FormatNumber(1e20), "1E+20");
    // The second argument reports whether the text was a boolean word at all: "yes" is refused by
    // setting ok to false.
    bool ok = false;
    EXPECT_TRUE(CBool("True", &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(CBool("False", &ok));
    EXPECT_TRUE(ok);
    CBool("yes", &ok);
    EXPECT_FALSE(ok);
    // Hex2 keeps only the last two hex digits: 300 is 0x12C, giving "2c", and -1 gives "ff".
    EXPECT_EQ(Hex2(300), "2c");
    EXPECT_EQ(Hex2(-1), "ff");
    EXPECT_EQ(HexDigits(10, 4), "000a");
}

TEST(VizmoDefine, ComparisonsAndPaths) {
    // The third argument is tested against the range of the first two in either order, bounds
    // included: 7 lies in 5..10 and 10 lies in 5..10, but 11 does not.
    EXPECT_TRUE(IsBetween(10, 5, 7));
    EXPECT_TRUE(IsBetween(5, 10, 10));
    EXPECT_FALSE(IsBetween(5, 10, 11));
    EXPECT_TRUE(IsNear(4, 5, 1));
    EXPECT_FALSE(IsNear(3.9, 5, 1));
    // A folder keeps its trailing separator, and a path ending in a separator has an empty file
    // name; forward slashes work the same way.
    EXPECT_EQ(FolderOfPath("C:\\data\\a.evz"), "C:\\data\\");
    EXPECT_EQ(FolderOfPath("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(FileNameOfPath("C:\\data\\"), "");
    EXPECT_EQ(FileNameOfPath("a.evz"), "a.evz");
    EXPECT_EQ(FolderOfPath("/home/u/a.evz"), "/home/u/");
    // Everything from the first dot is cut, so "proj.v2.evz" gives "proj".
    EXPECT_EQ(StripExtension("proj.v2.evz"), "proj");
    EXPECT_EQ(StripExtension("proj"), "proj");
}

TEST(VizmoDefine, TextSplitting) {
    const QString sep(QChar(0x13));
    QString t = QStringLiteral("ab");
    // Without a separator CutHead returns the whole text and leaves it empty; with one it returns
    // the head and keeps the rest.
    EXPECT_EQ(CutHead(t, sep), "ab");
    EXPECT_TRUE(t.isEmpty());
    t = QStringLiteral("ab") + sep + QStringLiteral("cd");
    EXPECT_EQ(CutHead(t, sep), "ab");
    EXPECT_EQ(t, "cd");
    EXPECT_EQ(CountParts("", sep), 0);
    EXPECT_EQ(CountParts("abc", sep), 1);
    EXPECT_EQ(CountParts("a" + sep + "b" + sep + "c", sep), 3);
    EXPECT_EQ(MaxPartBytes("ab" + sep + "cde", sep), 3);
    EXPECT_EQ(MaxPartBytes("abc" + sep + "def", sep), 3);
    // Widths are counted in CP932 bytes, so the two kanji count as 4 and beat "abc".
    EXPECT_EQ(MaxPartBytes(QStringLiteral("漢字") + sep + "abc", sep), 4);
    EXPECT_EQ(LongestPart("abc" + sep + "def", sep), "abc");
    EXPECT_EQ(LongestPart("", sep), "");
    QString lines = QStringLiteral("one\r\n\r\ntwo");
    // An empty line between two separators comes back as an empty string, not skipped.
    EXPECT_EQ(CutLine(lines, "\r\n"), "one");
    EXPECT_EQ(CutLine(lines, "\r\n"), "");
    EXPECT_EQ(CutLine(lines, "\r\n"), "two");
    EXPECT_TRUE(lines.isEmpty());
}

TEST(VizmoDefine, WriteTextWritesExactlyTheConvertedBytes) {
    BufferScriptOut out;
    WriteText("ABCD", out);
    EXPECT_EQ(out.bytes(), QByteArray("ABCD"));
    BufferScriptOut wide;
    WriteText(QStringLiteral("漢"), wide);
    EXPECT_EQ(wide.bytes(), QByteArray("\x8a\xbf"));
}

TEST(VizmoDefine, KeypadHelpers) {
    ResetVzGlobals();
    // A light and dark pair maps back to its set number only when both belong to the same set; a
    // mismatched pair gives 0, and so does an unknown set number such as 99.
    EXPECT_EQ(KeyColorSetOf(KeyColorLight(14), KeyColorDark(14)), 14);
    EXPECT_EQ(KeyColorSetOf(KeyColorLight(2), KeyColorDark(2)), 2);
    EXPECT_EQ(KeyColorSetOf(KeyColorLight(2), KeyColorDark(3)), 0);
    EXPECT_EQ(KeyColorDark(99), 0);
    // Indexes 0 to 25 are letters, with the flag choosing the case; a few indexes past them give
    // punctuation, and 30 gives an empty string.
    EXPECT_EQ(AlphaKeyChar(0, true), "A");
    EXPECT_EQ(AlphaKeyChar(25, false), "z");
    EXPECT_EQ(AlphaKeyChar(28, true), "'");
    EXPECT_EQ(AlphaKeyChar(30, true), "");
    EXPECT_EQ(KanaKeyChar(0, false), QStringLiteral("ｱ"));
    EXPECT_EQ(KanaKeyChar(29, false), QStringLiteral("ﾎ"));
    EXPECT_EQ(KanaKeyChar(0, true), QStringLiteral("ﾏ"));
    EXPECT_EQ(KanaKeyChar(14, true), QStringLiteral("ﾝ"));
    EXPECT_EQ(KanaKeyChar(15, true), QStringLiteral("ｦ"));
    EXPECT_EQ(KanaKeyChar(24, true), QStringLiteral("ｯ"));
    EXPECT_EQ(KanaKeyChar(25, true), QStringLiteral("ﾞ"));
    EXPECT_EQ(KanaKeyChar(29, true), QStringLiteral("｡"));
    EXPECT_EQ(KanaKeyChar(30, true), "");
}

TEST(VizmoDefine, FactoryAndDisplayNames) {
    for (const char* k : {"RECT", "ROUNDRECT", "ELLIPSE", "3DRECT", "EMBOSSRECT"}) {
        auto o = CreateObjectByType(QLatin1String(k));
        ASSERT_TRUE(o) << k;
        EXPECT_EQ(o->VzType(), QLatin1String(k));
        EXPECT_EQ(o->Parent(), nullptr);
    }
    // Type keys are matched exactly: lower case, empty and unsupported keys all give no object.
    for (const char* k : {"METER", "IFS", "PAGE", "", "rect"}) EXPECT_FALSE(CreateObjectByType(QLatin1String(k))) << k;
    EXPECT_EQ(ObjectTypeDisplayName("METER"), QStringLiteral("メーター"));
    EXPECT_EQ(ObjectTypeDisplayName("BAR_METER"), QStringLiteral("？"));
    EXPECT_EQ(ObjectTypeDisplayName("IF"), QStringLiteral("カウンタハンドラー"));
    EXPECT_EQ(ObjectTypeDisplayName("IFS"), QStringLiteral("？"));
    EXPECT_EQ(ObjectTypeDisplayName("3DRECT"), QStringLiteral("立体枠付ボックス"));
}

TEST(Cp932, ByteExactBothWays) {
    // Half-width katakana, the user-defined area, a backslash-code yen sign position,
    // the control bytes Qt's converter swaps, and NEC/IBM rows.
    const QByteArray bytes("\xb1\xdd\x1a\x1c\x7f\x5c\x7e\xf0\x40\xf9\xfc\x87\x40\xfa\x40\x82\xa0", 17);
    QString text;
    ASSERT_TRUE(Cp932::Decode(bytes, text));
    // The 17 bytes decode to 12 characters, because some of them are two-byte codes; encoding
    // those characters again must give back the same bytes.
    EXPECT_EQ(text.size(), 12);
    EXPECT_EQ(text[0], QChar(0xFF71));
    EXPECT_EQ(text[2], QChar(0x1A));
    EXPECT_EQ(text[3], QChar(0x1C));
    EXPECT_EQ(text[4], QChar(0x7F));
    EXPECT_EQ(text[7], QChar(0xE000));
    EXPECT_EQ(Cp932::Encode(text), bytes);
    EXPECT_EQ(Cp932::ByteLength(text), 17);
}

TEST(Cp932, InvalidBytesAreRefused) {
    QString out;
    // Decoding fails on a lead byte with no trail, on a bad trail byte, or on an undefined single
    // byte; encoding instead writes "?" for a character CP932 lacks.
    EXPECT_FALSE(Cp932::Decode(QByteArray("ab\x81", 3), out));        // lead byte at the end
    EXPECT_FALSE(Cp932::Decode(QByteArray("\x81\x20", 2), out));      // bad trail byte
    EXPECT_FALSE(Cp932::Decode(QByteArray("\xa0", 1), out));          // undefined single byte
    EXPECT_EQ(Cp932::Encode(QString(QChar(0x4E02))), QByteArray("?"));  // not in CP932
}

TEST(Cp932, ByteLengthIsTheLengthOfTheEncodedText) {
    const QString texts[] = {
        QStringLiteral("ABC"), QStringLiteral("ｱｲｳ"), QStringLiteral("温度"),
        QString(QChar(0x4E02)),                           // not in CP932: one '?'
        QStringLiteral("A") + QChar(0x4E02) + QStringLiteral("温"),
        QString::fromUcs4(U"\U0001F600"),                 // a surrogate pair: two '?'
        QStringLiteral("€"),                               // no CP932 code either
    };
    // ByteLength must agree with the size of Encode for every text, including unencodable
    // characters and surrogate pairs.
    for (const QString& t : texts) EXPECT_EQ(Cp932::ByteLength(t), Cp932::Encode(t).size()) << t.toStdString();
}
