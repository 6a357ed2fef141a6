// The document's pages and running numbers: switching and creating pages, and the
// object counter from which new widgets take their numbers.
#include "core/COjectCounter.h"
#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "shapes/CVzRect.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Document : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST(ObjectCounter, NumbersPerFamily) {
    COjectCounter counter;
    // Switches count on their own; bar and line graphs share one slot.
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("SW")), 0);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("SW")), 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("GRAF")), 0);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("GRAF")), 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("IF")), 0);
    // An unknown key gives -1 and moves nothing.
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("METERS")), -1);
    EXPECT_EQ(counter.GetNewNO(QString()), -1);
    const qint32 expected[COjectCounter::Slots] = {2, 0, 0, 2, 0, 0, 0, 1};
    for (int slot = 0; slot < COjectCounter::Slots; ++slot) EXPECT_EQ(counter.value(slot), expected[slot]) << slot;
}

TEST(ObjectCounter, ACounterAtTheTopOfItsRangeStaysThere) {
    COjectCounter counter;
    const qint32 top = std::numeric_limits<qint32>::max();
    counter.setValue(COjectCounter::SlotOf(QStringLiteral("LAMP")), top - 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top - 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top);
    EXPECT_EQ(counter.value(4), top);
}
