// The sequences at the line's own speed: the scripted terminal reads no faster than a
// real line at 38400 or 9600 bit/s would bring the bytes, so the buffers of the port
// hold seconds of script when the last bytes are written. Every answer limit counts from
// when the bytes before it have left, and every sequence passes with its own limits.

#include "transfer/TransferFixture.h"

#include "media/GAIJI.h"
#include "transfer/TransferText.h"

#include <QFileInfo>

#include <cstdio>

using namespace vizmo_test;
namespace Text = TransferText;

namespace {

class LineRateTest : public TransferTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        doc.ComSpeed = GetParam();
        term.SetLineRate(GetParam());
    }
    // Milliseconds the line itself needs for what the terminal received.
    qint64 LineMs() const { return term.Received().size() * 10 * 1000 / GetParam(); }
};

} // namespace

// A script far larger than the buffers, with bitmaps, the gaiji, the checksums and the
// maintenance line: everything arrives, the checksums agree, and the whole takes the
// line's time plus the fixed waits (3 s after "Ud", 1 s at the place of F07F), not more.
TEST_P(LineRateTest, UploadWithEverySequencePassesWithinTheLimits) {
    UseSampleScript(30, 60);  // about 120 kB
    doc.IsExportBitmap = true;
    doc.Maintenance.Enable = true;
    GAIJI::SetFontPath(QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf"));
    Stopwatch clock;
    const TransferResult r = engine->Upload(true);
    const qint64 took = clock.elapsed();
    GAIJI::SetFontPath(QString());
    term.Settle();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.checksums, TransferResult::Checksums::Match);
    EXPECT_EQ(ui.texts(), QStringList{Text::UploadFinished()});
    EXPECT_EQ(term.ScriptData(), SampleScriptBytes(doc, 30, 60));
    EXPECT_EQ(term.GaijiRecords(), 188);
    EXPECT_TRUE(term.Received().endsWith("Uc\r\n"));
    const qint64 fixed = 3000 + 1000;
    EXPECT_GE(took, LineMs());
    EXPECT_LT(took, LineMs() + fixed + 1000);
}

TEST_P(LineRateTest, GaijiUploadPassesWithinTheLimits) {
    TransferResult r = engine->UploadGaiji();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(term.GaijiRecords(), 188);
    EXPECT_TRUE(ui.shown.empty());
}

// The figure: the widget fixture project through the document's exporter at 38400.
TEST_P(LineRateTest, WidgetProjectUploadTime) {
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/widgets_project.evz"));
    doc.PortNo = QString::fromStdString(term.DevicePath());
    doc.ComSpeed = GetParam();
    engine->SetScriptWriter(nullptr);
    Stopwatch clock;
    const TransferResult r = engine->Upload(false);
    const qint64 took = clock.elapsed();
    term.Settle();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const qint64 fixed = 3000;
    std::printf("[ figure ] widgets_project.evz at %d bit/s: %lld bytes, upload %lld ms (virtual), "
                "line limit %lld ms + %lld ms fixed waits\n",
                GetParam(), static_cast<long long>(term.Received().size()), static_cast<long long>(took),
                static_cast<long long>(LineMs()), static_cast<long long>(fixed));
    EXPECT_GE(took, LineMs());
    EXPECT_LT(took, LineMs() + fixed + 1000);
}

INSTANTIATE_TEST_SUITE_P(Rates, LineRateTest, ::testing::Values(38400, 9600),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// The bar follows the bytes that have left: on a slow line it moves through the script
// while the terminal is still receiving it, not all at once when it was queued.
TEST_P(LineRateTest, ProgressFollowsTheBytesThatHaveLeft) {
    UseSampleScript(20, 200);  // about 200 kB: most of it waits while the line brings the rest
    struct Bar : TransferProgress {
        explicit Bar(ScriptedTerminal& t) : term(t) {}
        void Start(long m) override { max = m; }
        void Advance(long v) override { steps.push_back({v, term.ScriptData().size()}); }
        ScriptedTerminal& term;
        long max = -1;
        std::vector<std::pair<long, qsizetype>> steps;  // value, script bytes the terminal had
    } bar(term);
    engine->SetProgress(&bar);
    ASSERT_TRUE(engine->Upload(false).ok);
    engine->SetProgress(nullptr);
    const qsizetype total = SampleScriptBytes(doc, 20, 200).size();
    ASSERT_GE(bar.steps.size(), 5u);
    int whileReceiving = 0;
    for (std::size_t i = 0; i < bar.steps.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(bar.steps[i].first, bar.steps[i - 1].first);
        }
        if (bar.steps[i].first < bar.max / 2 && bar.steps[i].second < total / 2) ++whileReceiving;
    }
    // Several steps in the first half, each while the terminal had had less than half.
    EXPECT_GE(whileReceiving, 3);
}
