// Damaged project and parts files: every fixture cut before and in the middle of each
// line, each line dropped and doubled (every structural line, and a sample of the long
// runs of memory records), bytes changed at pseudo-random places, and over-long lines. Loading must either succeed or throw EvzError, and leave a
// document that is consistent and saves a file that loads again without error.
#include "EvzTestSupport.h"
#include "tools/Mutations.h"

#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace evztest;

namespace {

using mutations::SplitMix;

std::vector<QByteArray> splitLines(const QByteArray& bytes) { return mutations::SplitLines(bytes); }
QByteArray join(const std::vector<QByteArray>& lines) { return mutations::Join(lines); }

// The lines worth damaging: every line that gives the file its structure, and a sample
// of the long runs of 0x15-separated memory records (256 alike per list), which would
// otherwise make up most of the variants without adding anything.
std::vector<int> positionsOf(const std::vector<QByteArray>& lines) {
    std::vector<int> out;
    int records = 0;
    for (int i = 0; i < int(lines.size()); ++i)
        if (!lines[i].contains('\x15') || records++ % 24 == 0) out.push_back(i);
    return out;
}

std::vector<QByteArray> variantsOf(const QByteArray& original, std::uint64_t seed) {
    std::vector<QByteArray> out;
    const std::vector<QByteArray> lines = splitLines(original);
    const int n = int(lines.size());
    const std::vector<int> positions = positionsOf(lines);
    out.push_back(original);
    for (int i : positions) {
        // Cut before line i, and in the middle of it.
        out.push_back(join({lines.begin(), lines.begin() + i}));
        out.push_back(join({lines.begin(), lines.begin() + i}) + lines[i].left(lines[i].size() / 2));
    }
    for (int i : positions) {
        std::vector<QByteArray> dropped = lines;
        dropped.erase(dropped.begin() + i);
        out.push_back(join(dropped));
        std::vector<QByteArray> doubled = lines;
        doubled.insert(doubled.begin() + i, lines[i]);
        out.push_back(join(doubled));
    }
    // Byte changes: mostly to the characters that matter to the format.
    static const char interesting[] = {'\r', '\n', ',', '\x15', '-', '.', '9', 'E', '\x81', '\xFC', '\0', ' '};
    SplitMix rng(seed);
    for (int v = 0; v < 200; ++v) {
        QByteArray b = original;
        const int flips = 1 + rng.below(3);
        for (int k = 0; k < flips && !b.isEmpty(); ++k) {
            const int pos = rng.below(int(b.size()));
            b[pos] = rng.below(3) == 0 ? char(rng.below(256)) : interesting[rng.below(int(sizeof interesting))];
        }
        out.push_back(b);
    }
    // Over-long lines: a record of many fields, a number of many digits, no line end.
    const QByteArray manyFields = "RECT\r\n" + QByteArray(200000, ',') + "\r\n";
    const QByteArray manyDigits = "AR_START\r\n" + QByteArray(300000, '7') + "\r\n";
    const QByteArray longTitle = "PAGE\r\n1,0," + QByteArray(300000, 'x') + ",False\r\n";
    if (n > 2) {
        out.push_back(join({lines.begin(), lines.begin() + n / 2}) + manyFields + join({lines.begin() + n / 2, lines.end()}));
        out.push_back(manyDigits + original);
        out.push_back(longTitle + original);
    }
    out.push_back(original + QByteArray(300000, 'A'));
    return out;
}

// The invariants every document keeps, whatever its file looked like.
void expectConsistent(CVzDoc& doc) {
    ASSERT_GE(doc.GetCurrentPage(), 1);
    ASSERT_LE(doc.GetCurrentPage(), doc.GetMaxpage());
    ASSERT_NE(doc.GetPage(doc.GetCurrentPage()), nullptr);
    EXPECT_EQ(&doc.GetCurrentPageCol(), &doc.GetPage(doc.GetCurrentPage())->PageDATA);
    for (int p = 1; p <= doc.GetMaxpage(); ++p) {
        const CVzPageCollection* page = doc.GetPage(p);
        if (!page) continue;
        EXPECT_EQ(page->Parent, &doc);
        for (const auto& o : page->PageDATA) {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->Parent(), &doc);
        }
    }
    for (CVzObject* s : doc.Selection()) {
        bool found = false;
        for (const auto& o : doc.GetCurrentPageCol()) found = found || o.get() == s;
        EXPECT_TRUE(found) << "selection points into the current page";
    }
    EXPECT_GE(doc.DocWidth(), 1);
    EXPECT_GE(doc.DocHeight(), 1);
    EXPECT_LE(doc.DocWidth() * qint64(doc.DocHeight()), qint64(4096) * 4096);
    EXPECT_EQ(doc.KSVTYPE, CurrentKsvType);
}

// Whatever a document holds, its saved file loads again without error, and the second
// save equals the first.
void expectSavesCleanly(CVzDoc& doc) {
    const QByteArray saved = saveEvz(doc);
    ResetVzGlobals();
    CVzDoc again;
    try {
        loadEvz(again, saved);
    } catch (const EvzError& e) {
        ADD_FAILURE() << "saved file does not load: line " << e.line() << ": " << e.message().toStdString();
        return;
    }
    EXPECT_EQ(saveEvz(again), saved);
}

struct Counts {
    int loaded = 0;
    int failed = 0;
};

void loadVariant(const QByteArray& bytes, Counts& counts, bool checkSave) {
    ResetVzGlobals();
    CVzDoc doc;
    ScriptedUi ui;
    ui.alternate();
    doc.SetUi(&ui);
    try {
        loadEvz(doc, bytes);
        ++counts.loaded;
    } catch (const EvzError& e) {
        ++counts.failed;
        EXPECT_GE(e.line(), 1) << e.message().toStdString();
    }
    expectConsistent(doc);
    if (checkSave) expectSavesCleanly(doc);
}

void insertVariant(const QByteArray& base, const QByteArray& bytes) {
    ResetVzGlobals();
    CVzDoc doc;
    loadEvz(doc, base);
    doc.SelectObject(doc.GetCurrentPageCol().empty() ? nullptr : doc.GetCurrentPageCol().front().get());
    ScriptedUi ui;
    ui.alternate();
    doc.SetUi(&ui);
    try {
        EvzReader r(bytes);
        doc.Insertevz(r);
    } catch (const EvzError& e) {
        EXPECT_GE(e.line(), 1);
    }
    expectConsistent(doc);
    expectSavesCleanly(doc);
}

// Whatever parts were read are written again as parts that read back the same.
void partsVariant(const QByteArray& bytes) {
    ResetVzGlobals();
    CVzDoc doc;
    try {
        EvzReader r(bytes);
        doc.LoadPvz(r);
    } catch (const EvzError& e) {
        EXPECT_GE(e.line(), 1);
    }
    expectConsistent(doc);
    for (const auto& o : doc.GetCurrentPageCol()) doc.SelectObject(o.get(), true);
    const QByteArray parts = savePvz(doc);
    CVzDoc again;
    try {
        EvzReader r(parts);
        again.LoadPvz(r);
    } catch (const EvzError& e) {
        ADD_FAILURE() << "saved parts do not load: line " << e.line() << ": " << e.message().toStdString();
        return;
    }
    EXPECT_EQ(again.GetCurrentPageCol().size(), doc.GetCurrentPageCol().size());
    for (const auto& o : again.GetCurrentPageCol()) again.SelectObject(o.get(), true);
    EXPECT_EQ(savePvz(again), parts);
}

// A fixture and the part of its variants one test takes: the large fixture is shared out
// among several tests so that they run side by side.
struct MutationShare {
    const char* fixture;
    int part = 0;
    int parts = 1;
};

void PrintTo(const MutationShare& s, std::ostream* os) { *os << s.fixture << " part " << s.part + 1 << "/" << s.parts; }

class EvzMutation : public ::testing::TestWithParam<MutationShare> {
protected:
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_P(EvzMutation, DamagedProjectsLoadOrFailCleanly) {
    const MutationShare share = GetParam();
    const QByteArray original = readData(share.fixture);
    ASSERT_FALSE(original.isEmpty());
    const QByteArray base = readData("boxes_project.evz");
    Counts counts;
    std::uint64_t seed = 0;
    for (const char* c = share.fixture; *c; ++c) seed = seed * 131 + std::uint8_t(*c);
    const std::vector<QByteArray> variants = variantsOf(original, seed);
    const size_t first = variants.size() * size_t(share.part) / size_t(share.parts);
    const size_t end = variants.size() * size_t(share.part + 1) / size_t(share.parts);
    for (size_t i = first; i < end; ++i) {
        SCOPED_TRACE(::testing::Message() << "variant " << i);
        // Every variant is loaded; every fourth one also saved and reloaded, every
        // sixth also inserted into a loaded project (a save writes the full memory
        // lists, so these checks cost far more than the load itself).
        loadVariant(variants[i], counts, i % 4 == 0);
        if (i % 6 == 1) insertVariant(base, variants[i]);
        if (HasFailure()) break;
    }
    // Both outcomes occur: the damage is neither always fatal nor always harmless.
    EXPECT_GT(counts.loaded, 0);
    EXPECT_GT(counts.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EvzMutation,
                         ::testing::Values(MutationShare{"boxes_project.evz", 0, 4},
                                           MutationShare{"boxes_project.evz", 1, 4},
                                           MutationShare{"boxes_project.evz", 2, 4},
                                           MutationShare{"boxes_project.evz", 3, 4},
                                           MutationShare{"optional_sections.evz"}, MutationShare{"unknown_lines.evz"},
                                           MutationShare{"insert_source.evz"}),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             if (info.param.parts > 1) name += "_" + std::to_string(info.param.part + 1);
                             return name;
                         });

TEST(EvzPartsMutation, DamagedPartsLoadOrFailCleanly) {
    // Plain shapes, and an image, a box and a text at the far end of the number range.
    for (const char* fixture : {"three_parts.pvz", "far_parts.pvz"}) {
        SCOPED_TRACE(fixture);
        const std::vector<QByteArray> variants = variantsOf(readData(fixture), 7);
        for (size_t i = 0; i < variants.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "variant " << i);
            partsVariant(variants[i]);
            if (HasFailure()) break;
        }
    }
    ResetVzGlobals();
}
