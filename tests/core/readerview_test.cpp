// The allocation-free reading path of the many-object records: a line decoded into the
// reader's own buffer, split into field views, and the number and Boolean readers on
// those views. It must read exactly what the string path reads.
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"

#include <gtest/gtest.h>

TEST(ReaderViews, LineViewReadsWhatReadLineReads) {
    const QByteArray bytes("3DRECT\r\n10,20,300,40,-1,255,True,\r\n\x83\x79\x81\x5b\x83\x57,1,\r\nx\n\r\nlast");
    EvzReader byString(bytes);
    EvzReader byView(bytes);
    int lines = 0;
    while (!byString.atEnd()) {
        const QString expected = byString.readLine();
        EXPECT_EQ(byView.readLineView(), expected);
        EXPECT_EQ(byView.lineNumber(), byString.lineNumber());
        ++lines;
    }
    EXPECT_EQ(lines, 6);
    EXPECT_TRUE(byView.atEnd());

    // The buffer is reused: a short line after a long one is only the short line,
    // and a look-ahead that goes back reads the same line again.
    EvzReader r(QByteArray("a long first line\r\nab\r\nペ\r\n").replace("ペ", "\x83\x79"));
    EXPECT_EQ(r.readLineView(), QStringLiteral("a long first line"));
    const EvzReader::Mark m = r.mark();
    EXPECT_EQ(r.readLineView(), QStringLiteral("ab"));
    r.reset(m);
    EXPECT_EQ(r.readLineView(), QStringLiteral("ab"));
    EXPECT_EQ(r.readLineView(), QStringLiteral("ペ"));
}

TEST(ReaderViews, LineViewErrorsCarryTheLineNumber) {
    EvzReader bad(QByteArray("ok\r\n1,\x81\r\n"));
    bad.readLineView();
    try {
        bad.readLineView();
        FAIL();
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.message(), QStringLiteral("invalid CP932 bytes"));
    }
    EvzReader empty(QByteArray("only\r\n"));
    empty.readLineView();
    try {
        empty.readLineView();
        FAIL();
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 2);
    }
}

TEST(ReaderViews, FieldViewsMatchTheStringSplit) {
    const struct { const char16_t* line; QChar sep; } cases[] = {
        {u"", u','},          {u",", u','},        {u"a", u','},          {u"a,", u','},
        {u"1,2,3,", u','},    {u"1,2,3", u','},    {u",,", u','},         {u" 1 ,-2.5,,x", u','},
        {u"ページ,1,", u','}, {u"a\x15,b\x15", QChar(0x15)}, {u"a,b\x15", QChar(0x15)},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const QStringList strings = SplitTerminatedFields(line, c.sep);
        const FieldViews views = SplitTerminatedFieldViews(line, c.sep);
        ASSERT_EQ(views.size(), strings.size()) << line.toStdString();
        for (qsizetype i = 0; i < views.size(); ++i) EXPECT_EQ(views[i], strings[i]) << line.toStdString();
    }
}

TEST(ReaderViews, NumbersAndBooleansStopAtTheEndOfTheirView) {
    // Each view is followed by characters that would continue it if read past its end.
    const QString text = QStringLiteral("12345 1.5E3 -7.25e1 True  False Truex");
    const QStringView all(text);
    const struct { qsizetype from, length; double value; } numbers[] = {
        {0, 2, 12}, {0, 5, 12345}, {6, 3, 1.5}, {6, 4, 1.5}, {6, 5, 1.5e3}, {12, 5, -7.25}, {12, 7, -72.5},
    };
    for (const auto& n : numbers) {
        const QStringView v = all.sliced(n.from, n.length);
        EXPECT_EQ(Vizmo_Define::Val(v), n.value) << v.toString().toStdString();
        EXPECT_EQ(Vizmo_Define::Val(v), Vizmo_Define::Val(v.toString()));
    }
    const struct { qsizetype from, length; bool ok, value; } words[] = {
        {20, 4, true, true}, {20, 5, true, true}, {26, 5, true, false}, {25, 7, true, false},
        {32, 4, true, true}, {32, 5, false, false}, {20, 3, false, false},
    };
    for (const auto& w : words) {
        const QStringView v = all.sliced(w.from, w.length);
        bool ok = !w.ok;
        EXPECT_EQ(Vizmo_Define::CBool(v, &ok), w.value) << v.toString().toStdString();
        EXPECT_EQ(ok, w.ok) << v.toString().toStdString();
    }
}
