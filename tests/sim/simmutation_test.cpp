// Damaged download scripts: the simulator reads whatever it gets, draws what it can and
// names every line it could not read, never crashing on numbers out of any range.
#include "sim/SimTerminal.h"
#include "tools/Mutations.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray readData(const QString& name) {
    QFile f(QStringLiteral(VIZMO_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every message names the line it is about.
void expectLinesNamed(const SimTerminal& t) {
    static const QRegularExpression named(QStringLiteral("^line \\d+: "));
    for (const QString& e : t.Errors()) ASSERT_TRUE(named.match(e).hasMatch()) << e.toStdString();
}

// Lines that once crashed the simulator or overflowed its arithmetic.
const std::vector<QByteArray> kTroublemakers = {
    "MS2147483648,,0,0,10,0",  "MT2147483648,,4,'AB",   "MS4294967296,,0,0,10,0", "MS001,,2147483647,-2147483648,2147483647,1",
    "MS(MS000+2147483647),=,1", "MS000,*,9223372036854775807", "MS000,&,9223372036854775807", "MG0,*,9223372036854775807",
    "MS000,+,9223372036854775807,-9223372036854775808", "UR,2147483647,2147483647,2147483647", "IT,2147483647",
    "DB,2147483647,2147483647,2147483647,2147483647,00,ff", "DI,-2147483648,-2147483648,1023", "P255,{",
    "B1023", "2147483647, 2147483647", "C2,48,48,2147483647",
};

} // namespace

TEST(SimMutation, NumbersOutOfRangeAreUnreadableLines) {
    SimTerminal t(4, QSize(320, 240));
    EXPECT_FALSE(t.Load(readData(QStringLiteral("sim_bad_numbers.txt"))));
    expectLinesNamed(t);
    const QString all = t.Errors().join(u'\n');
    for (int line : {2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(all.contains(QStringLiteral("line %1: ").arg(line))) << line << "\n" << all.toStdString();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(t.Memory().ms[size_t(i)].value, 0) << i;
    // The page still shows; its entry action names no memory and does nothing.
    EXPECT_EQ(t.CurrentPage(), 1);
    QString why;
    EXPECT_FALSE(t.SetMemory(QStringLiteral("MS4294967296"), QStringLiteral("7"), &why));
    EXPECT_FALSE(t.SetMemory(QStringLiteral("MT2147483648"), QStringLiteral("x"), &why));
    EXPECT_EQ(t.Memory().ms[0].value, 0);
    // Arithmetic on 64-bit operands saturates, then the memory's limits apply.
    ASSERT_TRUE(t.ShowPage(2));
    EXPECT_EQ(t.Memory().ms[2].value, 65535);
    EXPECT_EQ(t.Memory().ms[3].value, 65535);
    EXPECT_EQ(t.Memory().mg[1], 2147483647);
    EXPECT_EQ(t.Memory().mg[2], -2147483647 - 1);
}

class SimMutation : public ::testing::TestWithParam<int> {};

TEST_P(SimMutation, DamagedScriptsLoadRunAndNameTheirLines) {
    const int model = GetParam();
    const QByteArray original = readData(QStringLiteral("script_m%1.txt").arg(model));
    ASSERT_FALSE(original.isEmpty());
    const std::vector<QByteArray> variants =
        mutations::Variants(original, 2700 + std::uint64_t(model), 100, QByteArray(",{}'\r\n-9P\x81\xFC M(+)"), kTroublemakers);
    int clean = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "variant " << i);
        SimTerminal t(model, QSize(320, 240));
        clean += t.Load(variants[i]) ? 1 : 0;
        expectLinesNamed(t);
        // Run what was read: touches, time, and every page it holds.
        t.Press(QPoint(40, 40));
        t.Advance(300);
        t.Release();
        t.Advance(200);
        for (int p : t.Pages()) t.ShowPage(p);
        QString why;
        t.SetMemory(QStringLiteral("MS000"), QStringLiteral("2147483647"), &why);
        if (HasFailure()) break;
    }
    EXPECT_LT(clean, int(variants.size()));
}

INSTANTIATE_TEST_SUITE_P(Models, SimMutation, ::testing::Values(0, 1, 2, 4, 5));
