/*
 * Exercises EvzReader and EvzWriter on raw CP932 bytes. Covers line numbering across CRLF, bare LF
 * and an unterminated last line, mark/reset look-ahead, and number and Boolean parsing. Every read
 * error must be an EvzError carrying its line. Also covers the padded number form the writer uses.
 */
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(EvzReader, LinesNumbersAndLookAhead) {
    // Mixes CRLF, a bare LF and a last line without a terminator. All three end a line.
    EvzReader r(QByteArray("PAGE\r\n 320 \r\n\x83\x79\x81\x5b\x83\x57\r\nTrue\nlast"));
    EXPECT_EQ(r.readLine(), "PAGE");
    auto m = r.mark();
    EXPECT_EQ(r.readLong(), 320);
    EXPECT_EQ(r.lineNumber(), 2);
    r.reset(m);
    EXPECT_EQ(r.lineNumber(), 1);
    EXPECT_EQ(r.readNumber(), 320);
    EXPECT_EQ(r.readLine(), QStringLiteral("ページ"));
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readLine(), "last");
    EXPECT_TRUE(r.atEnd());
    try {
        r.readLine();
        FAIL();
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 6);
    }
}

TEST(EvzReader, ErrorsCarryTheLineNumber) {
    EvzReader r(QByteArray("a\r\nmaybe\r\n"));
    r.readLine();
    try {
        r.readBool();
        FAIL();
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.describe("p.evz").left(8), "p.evz:2:");
    }
    // A lone 0x81 lead byte is not valid CP932 and makes the line read throw.
    EvzReader bad(QByteArray("ok\r\n\x81\r\n"));
    bad.readLine();
    EXPECT_THROW(bad.readLine(), EvzError);
    EXPECT_THROW(EvzReader::fromFile("/nonexistent/x.evz"), EvzError);
}

TEST(EvzWriter, ValueForms) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        w.number(320);
        w.number(-5);
        w.number(0);
        w.boolean(true);
        w.line(QStringLiteral("ページ1"));
        w.line(EvzFields().num(10).num(20.5).color(-1).boolean(false).str());
        w.line(EvzFields(QChar(0x15)).text("a").num(1).str());
        w.flush();
    }
    // Non-negative numbers are padded with a space on each side, while a negative one gets only
    // the trailing space.
    EXPECT_EQ(bytes, QByteArray(" 320 \r\n-5 \r\n 0 \r\nTrue\r\n\x83\x79\x81\x5b\x83\x57\x31\r\n"
                                "10,20.5,-1,False,\r\na\x15" "1\x15\r\n"));
    EXPECT_EQ(SplitTerminatedFields("1,2,3,"), (QStringList{"1", "2", "3"}));
    // A last field without its trailing separator is dropped.
    EXPECT_EQ(SplitTerminatedFields("1,2,3"), (QStringList{"1", "2"}));
    EXPECT_EQ(SplitTerminatedFields(""), QStringList{});
}
