// Damaged LON definition files: every line is read or skipped whole, the list saves a file
// that reads back to itself, and what is no definition file (a pipe, a huge file) is
// refused with a message before it is read.
#include "core/EvzError.h"
#include "memory/CVzMemoryLists.h"
#include "tools/Mutations.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A thin wrapper, so the test reads like the other file helpers.
QByteArray readAll(const QString& path) { return mutations::ReadFile(path); }

// The ASSERT returns only from this helper. The calling test keeps running and then reads whatever
// the file holds.
void writeAll(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(mutations::WriteFile(path, bytes)); }

} // namespace

TEST(LonMutation, DamagedFilesReadLineByLineAndSaveAFixedPoint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString original = dir.filePath(QStringLiteral("lon.csv"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.csv"));
    const QString again = dir.filePath(QStringLiteral("again.csv"));
    const QString third = dir.filePath(QStringLiteral("third.csv"));
    {
        CVzCounterMemoryList list;
        // Five locked memories, first and last included, with names that hold spaces, quotes and
        // commas, so saving has to quote and double them.
        for (int i : {0, 5, 17, 128, 255}) {
            list.GetItem(i)->setSendToPort(QString::number(i % 7));
            list.GetItem(i)->setName(QStringLiteral("温度 \"%1\", 計").arg(i));
            list.GetItem(i)->setUpperLimit(1000 * i + 1);
            list.GetItem(i)->setLowerLimit(-i);
            list.setStatus(i, 1);
        }
        list.SaveLonInitFile(original);
    }
    const std::vector<QByteArray> variants =
        mutations::Variants(readAll(original), 6060, 120, QByteArray(",\"\r\n-9 \x89\x81\xFC"),
                            {"2147483648,\"1\",\"x\",1,0", "5,\"1\",\"x\",2147483648,0", "5,\"256\",\"x\",1,0",
                             "5,\"1\",\"x\",99999999999999999999999,0", "\"", "5,\"1\",\"" + QByteArray(5000, 'x') + "\",1,0"});
    int skippedSome = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "variant " << i);
        writeAll(damaged, variants[i]);
        CVzCounterMemoryList list;
        // Counts the variants where at least one line was skipped, so the test can show that the
        // damage reached the skip path.
        skippedSome += list.LoadLonInitFile(damaged) > 0 ? 1 : 0;
        if (i % 4 != 0) continue;  // writing is the slow part: every fourth is written back
        list.SaveLonInitFile(again);
        CVzCounterMemoryList other;
        // Whatever a damaged file left in the list, the list's own save must load with nothing
        // skipped and save to the same bytes.
        ASSERT_EQ(other.LoadLonInitFile(again), 0);
        other.SaveLonInitFile(third);
        ASSERT_EQ(readAll(again), readAll(third));
    }
    EXPECT_GT(skippedSome, 0);
}

TEST(LonMutation, WhatIsNoDefinitionFileIsRefusedUnread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    // A named pipe with no writer would block an ordinary open for reading, so the test would hang
    // if the loader opened it.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.csv"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing extends the file without writing data. 2 << 20 is 2097152 bytes.
        ASSERT_TRUE(f.resize(qint64(2) << 20));  // sparse: two megabytes of nothing
    }
    // /dev/zero is a character device whose reads never end.
    for (const QString& path : {fifo, huge, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        CVzCounterMemoryList list;
        try {
            list.LoadLonInitFile(path);
            ADD_FAILURE() << "read";
        } catch (const EvzError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ファイルが開けません"))) << e.message().toStdString();
        }
    }
}
