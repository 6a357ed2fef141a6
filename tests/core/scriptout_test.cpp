// The script output path: lines built by ScriptLineBuilder and handed to the file
// output in blocks must reach the device byte for byte, whatever their length, and a
// device that refuses bytes must stop the export once.
#include "core/EvzError.h"
#include "core/ScriptOut.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes a run of lines of every kind the exporters produce: short command lines,
// extreme numbers, a CP932 text field, lines longer than the builder's stack buffer,
// and a picture-sized block, interleaved. Returns the bytes they must give.
QByteArray writeMixedLines(ScriptOut& out) {
    QByteArray expected;
    const QString longText(300, QLatin1Char('x'));
    for (int i = 0; i < 6000; ++i) {
        ScriptLineBuilder("DB,").num(i).field(-i).field(QStringLiteral("e0")).field(QStringLiteral("P")).line(out);
        expected += "DB," + QByteArray::number(i) + "," + QByteArray::number(-i) + ",e0,P\r\n";
        if (i % 97 == 0) {
            ScriptLineBuilder("MT,").num(i).field(QStringLiteral("ページ")).line(out);
            expected += "MT," + QByteArray::number(i) + ",\x83\x79\x81\x5b\x83\x57\r\n";
        }
        if (i % 1000 == 0) {
            ScriptLineBuilder("T,").str(longText).field(std::numeric_limits<qint64>::min()).line(out);
            expected += "T," + QByteArray(300, 'x') + ",-9223372036854775808\r\n";
            ScriptLineBuilder().str(longText).str(QStringLiteral("ペ")).str(longText).line(out);
            expected += QByteArray(300, 'x') + "\x83\x79" + QByteArray(300, 'x') + "\r\n";
        }
        if (i == 3000) {
            QByteArray block(200000, '\0');
            for (int k = 0; k < block.size(); ++k) block[k] = char('A' + k % 26);
            out.WriteBytes(block);
            expected += block;
        }
    }
    return expected;
}

// Takes bytes up to a limit, then refuses; counts what it was offered after that.
class RefusingDevice : public QIODevice {
public:
    explicit RefusingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    QByteArray taken;
    int refusals = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 n = std::min(size, m_limit - qint64(taken.size()));
        if (n <= 0) {
            ++refusals;
            return -1;
        }
        taken.append(data, n);
        return n;
    }

private:
    qint64 m_limit;
};

} // namespace

TEST(ScriptOutput, LinesReachEveryOutputByteForByte) {
    QByteArray fileBytes;
    QByteArray expected;
    {
        QBuffer file(&fileBytes);
        file.open(QIODevice::WriteOnly);
        DeviceScriptOut out(&file);
        expected = writeMixedLines(out);
        out.flush();
        EXPECT_EQ(fileBytes.size(), expected.size());
        out.flush();  // nothing left: writes nothing more
    }
    EXPECT_GT(expected.size(), 3 * 65536);
    EXPECT_EQ(fileBytes, expected);

    // An output that only takes whole byte arrays gets the same bytes.
    BufferScriptOut memory;
    writeMixedLines(memory);
    EXPECT_EQ(memory.bytes(), expected);
}

TEST(ScriptOutput, RefusedBytesStopTheExportOnce) {
    RefusingDevice device(50000);  // less than the first block
    {
        DeviceScriptOut out(&device);
        try {
            writeMixedLines(out);
            out.flush();
            FAIL() << "the refusal was not reported";
        } catch (const EvzError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("書き出しに失敗しました")));
        }
    }  // the destructor flushes quietly and offers nothing again
    EXPECT_EQ(device.taken.size(), 50000);
    EXPECT_EQ(device.refusals, 1);
}
