// Saving is a fixed point: every project fixture, switched to each model (and for the
// KSV640 to each of its grey modes), saves a file that loads and saves again to the same
// bytes, and the loaded project writes the same download script as the one it was saved
// from.
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>

namespace {

// The writer buffers its output, so flush must come before buf.data() or the tail of the file
// would be missing.
QByteArray save(CVzDoc& doc) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    doc.SaveEvz(w);
    w.flush();
    return buf.data();
}

// The script kind follows the document's model, so the output changes with SetKsvType.
QByteArray script(CVzDoc& doc) {
    BufferScriptOut out;
    ProgressSink sink;
    ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, sink);
    return out.bytes();
}

// Sorting by name keeps the order of the parameters stable from run to run.
std::vector<std::string> fixtures() {
    std::vector<std::string> names;
    const QDir dir(QStringLiteral(VIZMO_TEST_DATA));
    for (const QString& n : dir.entryList({QStringLiteral("*.evz")}, QDir::Files, QDir::Name)) names.push_back(n.toStdString());
    return names;
}

class RoundTrip : public ::testing::TestWithParam<std::string> {
protected:
    // Mono4Mode and BlueMode are globals shared by every document, so they are reset after each
    // test to keep one fixture from leaking into the next.
    void TearDown() override { ResetVzGlobals(); }
};

TEST_P(RoundTrip, ResavingIsAFixedPointForEveryModelAndMode) {
    QFile f(QStringLiteral(VIZMO_TEST_DATA "/") + QString::fromStdString(GetParam()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // Models 0 to 5 run with both modes off. Only model 5 also gets each combination of mono4 and
    // blue.
    struct Mode { short model; bool mono4; bool blue; };
    const Mode modes[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, false},
                          {4, false, false}, {5, false, false}, {5, true, false},  {5, false, true},
                          {5, true, true}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(::testing::Message() << "model " << m.model << " mono4 " << m.mono4 << " blue " << m.blue);
        // Resetting before the load means the modes come only from the file and this loop's
        // settings.
        ResetVzGlobals();
        CVzDoc first;
        {
            EvzReader r(original);
            first.Loadevz(r);
        }
        first.SetKsvType(m.model);
        // The modes are set after loading and before saving, so the saved bytes carry the mode
        // under test.
        Mono4Mode = m.mono4;
        BlueMode = m.blue;
        const QByteArray saved = save(first);
        const QByteArray firstScript = script(first);

        // Resetting again forces the second load to restore the modes from the saved bytes, which
        // the three asserts below then check.
        ResetVzGlobals();
        CVzDoc second;
        {
            EvzReader r(saved);
            second.Loadevz(r);
        }
        ASSERT_EQ(second.KSVTYPE, m.model);
        ASSERT_EQ(Mono4Mode, m.mono4);
        ASSERT_EQ(BlueMode, m.blue);
        EXPECT_EQ(script(second), firstScript);
        const QByteArray resaved = save(second);
        // The bytes are compared as a whole. On a mismatch, only the first line that differs is
        // reported, not both files.
        if (resaved != saved) {
            // Name the first line that moved.
            const QList<QByteArray> a = saved.split('\n'), b = resaved.split('\n');
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
            // a.value(i) gives an empty array past the end, so a file that only grew or shrank
            // still prints without reading out of range.
            ADD_FAILURE() << "line " << i + 1 << ": " << a.value(i).toStdString() << " -> " << b.value(i).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, ::testing::ValuesIn(fixtures()), [](const auto& info) {
    std::string name = info.param;
    // Characters other than letters and digits become underscores because test names must be
    // identifiers; for example "boxes_project.evz" becomes "boxes_project_evz".
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

} // namespace
