/*
 * Tests CVzMaintenance: the command line getExport builds, loading a record through EvzReader and
 * saving a copy back unchanged through EvzWriter, and how short, long or malformed records load.
 * load reads a record body that follows its keyword into a fresh object.
 */
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/CVzMaintenance.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

CVzMaintenance load(const QByteArray& body) {
    CVzMaintenance m;
    EvzReader r(body);
    m.Loadevz(r);
    return m;
}

TEST(Maintenance, CommandLine) {
    CVzMaintenance m;
    EXPECT_EQ(m.getExport(), "FI,0,3,1,000,0,0");
    m.BackLight = 12;
    // The BackLight field is printed times ten in three digits: 12 gives 120 and 1 gives 010.
    EXPECT_EQ(m.getExport(), "FI,0,3,1,120,0,0");
    m.BackLight = 1;
    EXPECT_EQ(m.getExport(), "FI,0,3,1,010,0,0");
}

TEST(Maintenance, RecordRoundTrip) {
    const QByteArray record(" 2 \r\n 1 \r\n 1 \r\n 3 \r\n 1 \r\n 1 \r\nTrue\r\nMAINTENANCE_END\r\n");
    CVzMaintenance m = load(record);
    EXPECT_EQ(m.getExport(), "FI,2,1,2,030,1,1");
    EXPECT_TRUE(m.Enable);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    m.CopyObj()->SaveEvz(w);
    w.flush();
    // The saved copy starts with the MAINTENANCE keyword, which the record given to load leaves
    // out.
    EXPECT_EQ(out, "MAINTENANCE\r\n" + record);
}

TEST(Maintenance, ShortLongAndBadRecords) {
    CVzMaintenance shortRec = load(" 2 \r\nMAINTENANCE_END\r\n");
    EXPECT_EQ(shortRec.getExport(), "FI,2,3,1,000,0,0");  // the rest keep their defaults
    // The extra line before the end keyword is skipped, and the fields before it still load.
    CVzMaintenance longRec = load(" 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nFalse\r\nextra\r\nMAINTENANCE_END\r\n");
    EXPECT_EQ(longRec.Port, 1);
    EXPECT_THROW(load(" 1 \r\n 1 \r\n"), EvzError);                                      // no end keyword
    // The last value must read True or False, so "yes" throws.
    EXPECT_THROW(load(" 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nyes\r\nMAINTENANCE_END\r\n"), EvzError);
}

} // namespace
