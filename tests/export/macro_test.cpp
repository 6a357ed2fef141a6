/*
 * Checks the macro compiler through its text output. compile() runs CompileMacro with a MessageLog
 * as the UI and gathers the hex text, the byte count and the messages into a Compiled. Valid
 * statements must give the exact words and no message. Faulty ones must give no code and one
 * message. MacroBlock's wrapping is checked on its own, and seeded random texts check that the
 * size always agrees with the emitted lines.
 */
#include "core/CVzUi.h"
#include "export/DEMO_MACRO.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records the messages the compiler shows.
class MessageLog : public CVzNullUi {
public:
    // Only the first argument is kept, so the tests compare message text and nothing else.
    void Message(const QString& text, const QString&) override { messages << text; }
    QStringList messages;
};

struct Compiled {
    QString code;
    long size = 0;
    QStringList messages;
};

// A new log for each call keeps the messages of one compile out of the next.
Compiled compile(const QString& src) {
    MessageLog ui;
    Compiled c;
    // code and size are out-parameters filled here; the messages are copied afterwards because ui
    // is destroyed when the function returns.
    DEMO_MACRO::CompileMacro(src, c.code, c.size, &ui);
    c.messages = ui.messages;
    return c;
}

TEST(MacroCompiler, Statements) {
    // Each emitted line is one four-byte word ending in CRLF, so size is 4 per line. For example,
    // "LDV 5 1000:" gives two lines and size 8, with 1000 in the second word as 00,00,03,E8. Blank
    // lines, comment lines, lower case and unknown words emit nothing.
    const struct { const char* src; const char* code; long size; } cases[] = {
        {"LDV 5 1000:", "f0,05,00,00\r\n00,00,03,E8\r\n", 8},
        {"LDV 255 1:", "f0,FF,00,00\r\n00,00,00,01\r\n", 8},
        {"LDM 1 -1:", "f1,00,00,00\r\n00,00,00,01\r\nFF,FF,FF,FF\r\n", 12},
        {"INC 2 3:", "f2,02,00,00\r\n00,00,00,03\r\n", 8},
        {"DEC 2 3:", "f3,02,00,00\r\n00,00,00,03\r\n", 8},
        {"LDVW 500 7:", "f4,00,01,F4\r\n00,00,00,07\r\n", 8},
        {"INCW 65535 1:", "f6,00,FF,FF\r\n00,00,00,01\r\n", 8},
        {"DECW 1 1:", "f7,00,00,01\r\n00,00,00,01\r\n", 8},
        {"IF 10 20:", "d0,0A,00,00\r\n00,00,00,14\r\n", 8},
        {"BZ 3:", "e0,03,00,00\r\n", 4},
        {"PJ 2:", "e1,00,00,00\r\n00,00,00,02\r\n", 8},
        {"PJI 4:", "e2,00,00,00\r\n00,00,00,04\r\n", 8},
        {"WT 100:", "e3,00,00,00\r\n00,00,00,64\r\n", 8},
        {"SWRST:", "e4,00,00,00\r\n", 4},
        {"PRW:", "e5,00,00,00\r\n", 4},
        {"END:", "00,00,00,00\r\n", 4},
        {"  END:", "00,00,00,00\r\n", 4},                      // leading blanks
        {"; LDV 1 2:\r\nend:\r\nfoo LDV 1 2:", "", 0},          // comments, lower case, not a keyword
        {"LDV 1 2:\r\n\r\nEND:\r\n", "f0,01,00,00\r\n00,00,00,02\r\n00,00,00,00\r\n", 12},
        {"LDV 1 2:3 4:", "f0,01,00,00\r\n00,00,00,02\r\nf0,03,00,00\r\n00,00,00,04\r\n", 16},
    };
    // Streaming c.src after each expectation names the source that failed.
    for (const auto& c : cases) {
        Compiled r = compile(QString::fromUtf8(c.src));
        EXPECT_EQ(r.code, QLatin1String(c.code)) << c.src;
        EXPECT_EQ(r.size, c.size) << c.src;
        EXPECT_TRUE(r.messages.isEmpty()) << c.src;
    }
}

TEST(MacroCompiler, Errors) {
    // Operands above one byte (256, 300), or above 16 bits for LDVW, get the range message. A
    // non-integer, a number too long to parse or an operand with no closing colon gets the syntax
    // message.
    const struct { const char* src; const char* message; } cases[] = {
        {"LDV 300 1:", "ERROR value範囲オーバー"},
        {"LDV 256 1:", "ERROR value範囲オーバー"},
        {"BZ 256:", "ERROR value範囲オーバー"},
        {"LDVW 65536 1:", "ERROR value範囲オーバー"},
        {"LDV x 1:", "ERROR SYNTAX"},
        {"LDV 1.5 1:", "ERROR SYNTAX"},
        {"WT 99999999999:", "ERROR SYNTAX"},
        {"LDV 1 2", "ERROR SYNTAX"},  // operand never ended
    };
    for (const auto& c : cases) {
        Compiled r = compile(QString::fromUtf8(c.src));
        EXPECT_TRUE(r.code.isEmpty()) << c.src;
        // Each bad statement must give exactly one message, not one per operand.
        EXPECT_EQ(r.messages, QStringList{QString::fromUtf8(c.message)}) << c.src;
    }
    // A faulty statement drops only itself; the next line still compiles.
    Compiled r = compile("LDV x 1:\r\nEND:");
    EXPECT_EQ(r.code, "00,00,00,00\r\n");
    EXPECT_EQ(r.messages.size(), 1);
    // A missing colon takes the text up to a later colon as its operand.
    r = compile("BZ 1\r\nEND:\r\nPRW:");
    // "BZ 1\r\nEND:" is read as one faulty operand ending at the first colon, so END is lost and
    // only PRW emits a word.
    EXPECT_EQ(r.code, "e5,00,00,00\r\n");
    EXPECT_EQ(r.messages, QStringList{"ERROR SYNTAX"});
}

TEST(MacroCompiler, Block) {
    // Going by these expectations, the header count grows by 4 from 00,04 to 00,08 when END adds
    // one word. A null UI must be accepted.
    EXPECT_EQ(DEMO_MACRO::MacroBlock("", nullptr), ",00,04\r\n\r\n00,00,00,00\r\n");
    EXPECT_EQ(DEMO_MACRO::MacroBlock("END:", nullptr), ",00,08\r\n00,00,00,00\r\n\r\n00,00,00,00\r\n");
}

TEST(MacroCompiler, AnyTextCompilesOrReports) {
    // Random texts over the characters that matter to the scanner: never loops, never
    // crashes, and the size always matches the code.
    const QString alphabet = QStringLiteral("LDVMINCWEFBZPJTSRO0123456789-+ :\r\nx;");
    // The fixed seed makes all 3000 texts the same on every run, so a failure can be reproduced
    // from the printed source.
    QRandomGenerator rng(12345);
    for (int i = 0; i < 3000; ++i) {
        QString src;
        // Lengths run from 0 to 59, so the empty text is among the inputs.
        const int len = rng.bounded(60);
        for (int j = 0; j < len; ++j) src += alphabet[rng.bounded(alphabet.size())];
        Compiled r = compile(src);
        // Counting CRLF times 4 ties the reported size to the emitted lines, whether or not
        // statements in the text failed.
        EXPECT_EQ(r.code.count(QStringLiteral("\r\n")) * 4, r.size) << src.toStdString();
    }
}

} // namespace
