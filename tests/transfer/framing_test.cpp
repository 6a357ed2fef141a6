// Framed commands, control codes, received bytes and the log box.

#include "transfer/SerialFraming.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace SerialFraming;

TEST(Framing, FrameCommandChecksTheCp932Bytes) {
    struct Case {
        QString text;
        QString frame;
    };
    const Case cases[] = {
        {QStringLiteral("US"), QStringLiteral("\x02US\x03" "06")},
        {QStringLiteral("UJ,1"), QStringLiteral("\x02UJ,1\x03" "02")},
        {QStringLiteral("Ud"), QStringLiteral("\x02Ud\x03" "31")},
        {QStringLiteral("MWS,Page,3"), QStringLiteral("\x02MWS,Page,3\x03" "49")},
        // A double-byte character gives both bytes: 頁 is 95 C5, 95 ^ C5 = 50.
        {QStringLiteral("頁"), QStringLiteral("\x02頁\x03" "50")},
        // Half-width katakana is one byte: ｱ is B1.
        {QStringLiteral("ｱ"), QStringLiteral("\x02ｱ\x03" "B1")},
        {QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameCommand(c.text), c.frame) << c.text.toStdString();
}

TEST(Framing, StripControlCodesKeepsPrintableTextBeforeEtx) {
    EXPECT_EQ(StripControlCodes(QStringLiteral("\x02KSV850 Ver1.20\x03" "5A\r\n")), QStringLiteral("KSV850 Ver1.20"));
    EXPECT_EQ(StripControlCodes(QStringLiteral("a\x01" "b\tc\r\n")), QStringLiteral("abc"));
    EXPECT_EQ(StripControlCodes(QStringLiteral("\x03" "after")), QString());
    EXPECT_EQ(StripControlCodes(QStringLiteral("通信設定")), QStringLiteral("通信設定"));
}

TEST(Framing, ReceivedBytesNeverFailToDecode) {
    EXPECT_EQ(DecodeReceived(QByteArray("\x82\xa0" "OK")), QStringLiteral("あOK"));
    // A lone lead byte, an invalid trail, a byte CP932 does not map.
    const QString bad = DecodeReceived(QByteArray("\x82\xa0\x81", 3));
    EXPECT_EQ(bad, QStringLiteral("あ") + QChar(QChar::ReplacementCharacter));
    const QString mixed = DecodeReceived(QByteArray("A\x81\x20" "B", 4));
    EXPECT_TRUE(mixed.startsWith(QLatin1Char('A')));
    EXPECT_TRUE(mixed.endsWith(QStringLiteral(" B")));
    EXPECT_EQ(DecodeReceived(QByteArray("\x00x", 2)), QString(QChar(0)) + QLatin1Char('x'));
}

TEST(Framing, ControlCodesAreShownByName) {
    const QString framed = QStringLiteral("\x02US\x03" "06");
    EXPECT_EQ(ShowControlCodes(framed, false), framed);
    EXPECT_EQ(ShowControlCodes(framed, true), QStringLiteral("[STX]US[ETX]06"));
    EXPECT_EQ(ShowControlCodes(QStringLiteral("\x06\x15"), true), QStringLiteral("[ACK][NAK]"));
    // For a console every control character is made harmless.
    EXPECT_EQ(ShowControlCodes(QStringLiteral("\x1b[2Jx\x02"), false, true), QStringLiteral("[1b][2Jx[STX]"));
}

TEST(Framing, LogBoxKeepsTheNewestEntryAndThreeThousandCharacters) {
    QString box;
    for (int i = 0; i < 500; ++i) {
        const QString entry = QStringLiteral("entry %1 ").arg(i).repeated(3);
        box = LogBoxText(box, entry);
        EXPECT_TRUE(box.startsWith(entry + QStringLiteral("\r\n")));
        EXPECT_LE(box.size(), entry.size() + 2 + 3000);
    }
    const QString previous(5000, QLatin1Char('x'));
    EXPECT_EQ(LogBoxText(previous, QStringLiteral("new")), QStringLiteral("new\r\n") + previous.left(3000));
}

// Numbers in what the terminal or the writer sends are read as Val reads them, but a
// number out of range is an infinity (or 0), never an exception.
TEST(Framing, ReceivedNumbersNeverThrow) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("2"), 2},        {QStringLiteral(" \t2"), 2},    {QStringLiteral("2.0"), 2},
        {QStringLiteral("02"), 2},       {QStringLiteral("2abc"), 2},    {QStringLiteral("2e0"), 2},
        {QStringLiteral("+4"), 4},       {QStringLiteral("-3"), -3},     {QStringLiteral("1D2"), 100},
        {QStringLiteral("5e"), 5},       {QStringLiteral(""), 0},        {QStringLiteral("x2"), 0},
        {QStringLiteral("."), 0},        {QStringLiteral("1e999"), inf}, {QStringLiteral("-1e999"), -inf},
        {QStringLiteral("1e-999"), 0},   {QString(400, QLatin1Char('9')), inf},
        {QString(500, QLatin1Char('0')) + QStringLiteral("2"), 2},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ReceivedNumber(text), value) << text.toStdString();
}
