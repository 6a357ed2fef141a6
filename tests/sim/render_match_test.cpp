// The pages the terminal simulator draws from the exported script against the pages the
// editor draws, dot for dot, for every fixture project and every simulated model. The
// places where they may differ are listed in KnownDifferences.h and nowhere else.
#include "KnownDifferences.h"
#include "KnownWidgetRules.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/CVzPageCollection.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"
#include "media/CVzPictures.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "shapes/CVzRoundRect.h"
#include "shapes/CVzText.h"
#include "sim/SimTerminal.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

namespace {

// Each fixture is loaded, exported and compared once per model in this list, so a fixture costs
// six runs of the simulator.
const int kModels[] = {0, 1, 2, 3, 4, 5};

// A row whose model is -1 applies to every model; any other value applies to that one model only.
bool applies(const KnownDifference& k, int model) { return k.model == -1 || k.model == model; }

// The objects of a page and the members of its groups, flattened.
void collect(const CVzObject& o, std::vector<const CVzObject*>& out) {
    // The object is listed before its members, and nested groups recurse, so the list is
    // depth-first and holds every object at any depth once.
    out.push_back(&o);
    if (const auto* group = dynamic_cast<const CVzGroup*>(&o))
        for (const auto& m : group->GetCol()) collect(*m, out);
}

// How each dot of a page of a model is compared: 0 exactly, else 1 + the KnownRule.
QImage rulesFor(const CVzDoc& doc, const CVzPageCollection& page, int model, QSize size) {
    // One byte per dot: 0 means an exact comparison, and any other value is 1 plus a KnownRule, so
    // every rule used here must stay below 255.
    QImage rules(size, QImage::Format_Grayscale8);
    rules.fill(0);
    auto mark = [&](const QRect& box, KnownRule rule) {
        // Clipping to the page means boxes partly or wholly off the page mark only the dots that
        // exist, or none.
        const QRect r = box & rules.rect();
        // A dot left out of the comparison stays left out.
        const auto skipped = [](uchar v) {
            // Later marks overwrite earlier ones, except where a dot already carries one of these
            // left-out rules; that dot keeps its mark, so no later rule can bring it back into the
            // comparison.
            return v == 1 + int(KnownRule::EmbossCorners) || v == 1 + int(KnownRule::EmptyImageBox) ||
                   v == 1 + int(KnownRule::HalfDotLines) || v == 1 + int(KnownRule::FrameBand) ||
                   v == 1 + int(KnownRule::UnalignedLines) ||
                   (v > 0 && KnownWidgetRules::IsWidgetRule(KnownRule(v - 1)));
        };
        // Walks each clipped row from its left edge for exactly the box's width in bytes.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (uchar* d = rules.scanLine(y) + r.left(); d != rules.scanLine(y) + r.left() + r.width(); ++d)
                if (!skipped(*d)) *d = uchar(1 + int(rule));
    };
    // The object rules below match against group members too, not only top-level objects.
    std::vector<const CVzObject*> all;
    for (const auto& o : page.PageDATA) collect(*o, all);
    // Page-wide rules first; the rules of objects then take their dots over.
    for (const KnownDifference& k : kKnownDifferences)
        if (applies(k, model) && k.rule != KnownRule::SkipModel && !k.vzType) mark(rules.rect(), k.rule);
    // Object rows run after the page-wide rows, so an object's rule replaces a page-wide one on
    // its dots, unless that dot is left out.
    for (const KnownDifference& k : kKnownDifferences) {
        if (!applies(k, model) || k.rule == KnownRule::SkipModel || !k.vzType) continue;
        for (const CVzObject* o : all) {
            // The row's type field is a comma-separated list: "A,B" matches objects whose VzType
            // is A or B.
            if (!QString::fromUtf8(k.vzType).split(u',').contains(o->VzType())) continue;
            // The editor's geometry is fractional; each value is rounded on its own, so the box
            // may be a dot off from either drawing.
            QRect box(qRound(o->left()), qRound(o->top()), qRound(o->width()), qRound(o->height()));
            if (k.rule == KnownRule::EmbossCorners) {
                // Only two dots are excused, the top-right corner and the one diagonally inside
                // it: for a box at x 10, width 20, that is (29, top) and (28, top + 1).
                mark(QRect(box.right(), box.top(), 1, 1), k.rule);
                mark(QRect(box.right() - 1, box.top() + 1, 1, 1), k.rule);
            } else if (k.rule == KnownRule::HalfDotLines) {
                const auto* text = dynamic_cast<const CVzText*>(o);
                // This rule concerns text lines, so it passes over any object that is not text.
                if (!text) continue;
                // Only lines starting at a fractional x are excused, over the box's width plus one
                // dot and one line height; the size is clamped to 0..3 before the height is looked
                // up.
                for (int i = 0; i < text->LineCount(); ++i)
                    if (text->LineX(i) != std::floor(text->LineX(i)))
                        mark(QRect(box.left(), int(text->LineY(i)), box.width() + 1,
                                   CVzText::LineHeightOf(std::clamp(text->size(), 0, 3))),
                             k.rule);
            } else if (k.rule == KnownRule::UnalignedLines) {
                const auto* text = dynamic_cast<const CVzText*>(o);
                if (!text) continue;
                // A line counts as unaligned when its start differs from the object's left edge.
                for (int i = 0; i < text->LineCount(); ++i)
                    if (text->LineX(i) != text->left()) {
                        // From where either draws the line to where either ends it.
                        const int x1 = std::min(box.left(), int(std::floor(text->LineX(i))));
                        // A negative pitch adds nothing. For box left 10, width 20, line x 7.5 and
                        // pitch 2: x1 is 7, x2 is 32, and 26 dots from 7 to 32 are marked.
                        const int x2 = box.left() + box.width() + std::max(text->pitch(), 0);
                        mark(QRect(QPoint(x1, int(text->LineY(i))),
                                   QSize(x2 - x1 + 1, CVzText::LineHeightOf(std::clamp(text->size(), 0, 3)))),
                             k.rule);
                    }
            } else if (k.rule == KnownRule::FrameBand) {
                // By default the band is as thick as the larger side, so the four sides together
                // cover the whole box.
                int band = std::max(box.width(), box.height());
                const auto* round = dynamic_cast<const CVzRoundRect*>(o);
                // A rounded box with either side no more than twice its radius keeps the whole-box
                // band and grows one dot right and down; otherwise the band is the radius.
                if (round && !(o->width() > 2 * round->RoundR && o->height() > 2 * round->RoundR))
                    box.adjust(0, 0, 1, 1);  // drawn as an ellipse, one dot wider for an even side
                else if (round)
                    band = round->RoundR;
                else if (const auto* framed = dynamic_cast<const CVz3DRect*>(o))
                    band = std::max<int>(framed->LineWidth, 1);
                // For a 40 x 20 box with band 3: rows 0-2 and 17-19, and columns 0-2 and 37-39.
                // Intersecting with the box keeps a band wider than the box from spilling out.
                for (const QRect& side : {QRect(box.left(), box.top(), box.width(), band),
                                          QRect(box.left(), box.bottom() - band + 1, box.width(), band),
                                          QRect(box.left(), box.top(), band, box.height()),
                                          QRect(box.right() - band + 1, box.top(), band, box.height())})
                    mark(side & box, k.rule);
            } else if (k.rule == KnownRule::EmptyImageBox) {
                const auto* image = dynamic_cast<const CVzImage*>(o);
                // Only image objects whose index finds no picture in the document's list are
                // excused, and then over their whole box.
                if (image && !doc.vzImageList.getPicture(image->Index)) mark(box, k.rule);
            } else if (KnownWidgetRules::IsWidgetRule(k.rule)) {
                // Widget rules work out their own boxes, possibly several, from the document,
                // object, model and rounded box.
                for (const QRect& r : KnownWidgetRules::Boxes(doc, *o, k.rule, box, model)) mark(r, k.rule);
            } else {
                // Every other object rule excuses the object's whole rounded box.
                mark(box, k.rule);
            }
        }
    }
    return rules;
}

// Whether a dot the terminal shows agrees with the editor's under a rule.
bool agrees(QRgb sim, QRgb editor, int rule) {
    // Identical dots agree under every rule, including the exact rule 0.
    if (sim == editor) return true;
    switch (rule) {
    case 0: return false;
    case 1 + int(KnownRule::Pictures256): {
        // The editor colour is reduced to a code of 3, 3 and 2 bits, and the simulator must show
        // that code expanded. For example, editor (200, 100, 255) gives code 207, and the
        // simulator must show (216, 108, 255).
        const int code = qRed(editor) / 32 * 32 + qGreen(editor) / 32 * 4 + qBlue(editor) / 64;
        return sim == qRgb(36 * (code >> 5), 36 * ((code >> 2) & 7), 85 * (code & 3));
    }
    case 1 + int(KnownRule::GreyStep): {
        // The simulator's dot must be grey whatever the editor shows.
        if (qRed(sim) != qGreen(sim) || qRed(sim) != qBlue(sim)) return false;
        // The blue tint keeps the grey level in the red channel.
        if (!BlueMode && (qRed(editor) != qGreen(editor) || qRed(editor) != qBlue(editor))) return false;
        const int t = qRed(sim), e = qRed(editor);
        // For example, with simulator 170 and editor 160: in Mono4Mode 2 and 2 differ by 0, so
        // they agree; otherwise they differ by 10, which is within 17.
        return Mono4Mode ? std::abs(t / 85 - e / 80) <= 1 : std::abs(t - e) <= 17;
    }
    case 1 + int(KnownRule::GuideDots):  // the guide grey, as reduced to the model's colours
        // Only the editor's dot is checked, and it must be grey within 17 of 170; for example,
        // editor grey 160 agrees with any simulator colour.
        return qRed(editor) == qGreen(editor) && qGreen(editor) == qBlue(editor) && std::abs(qRed(editor) - 170) <= 17;
    default: return true;  // not compared
    }
}

// A SkipModel row drops the page comparison for that model, but its simulator errors are still
// checked before the skip.
bool wholeModelDiffers(int model) {
    for (const KnownDifference& k : kKnownDifferences)
        if (applies(k, model) && k.rule == KnownRule::SkipModel) return true;
    return false;
}

// Whether an error line of the simulator names a command a row lets go unread.
bool errorAllowed(const QString& error, int model) {
    static const QRegularExpression lineText(QStringLiteral("^line \\d+: ([^,:]*)"));
    const QString word = lineText.match(error).captured(1);
    for (const KnownDifference& k : kKnownDifferences) {
        if (!applies(k, model)) continue;
        const QString words = QString::fromUtf8(k.words);
        // A "*" row lets every error through, even one with no readable word.
        if (words == u"*") return true;
        // An error whose word cannot be found is allowed only by a "*" row.
        if (!word.isEmpty() && words.split(u',', Qt::SkipEmptyParts).contains(word)) return true;
    }
    return false;
}

QByteArray exportScript(CVzDoc& doc) {
    BufferScriptOut out;
    ProgressSink sink;
    // The export kind comes from doc.KSVTYPE, so the model must be set before this is called.
    // EvzError is left for the caller to catch.
    ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, sink);
    return out.bytes();
}

class RenderMatch : public ::testing::Test {
protected:
    // The loop resets the globals again for each fixture and model, because agrees reads the
    // globals BlueMode and Mono4Mode.
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(RenderMatch, EveryFixturePageOfEveryModelLooksAsTheEditorDrawsIt) {
    const QDir data(QStringLiteral(VIZMO_TEST_DATA));
    // Sorted by name, so the runs come in the same order every time.
    const QStringList fixtures = data.entryList({QStringLiteral("*.evz")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fixtures.isEmpty());
    // Where the pictures of a differing page go; made at the first difference and kept.
    std::optional<QTemporaryDir> out;
    // Counts pages that were actually compared, so the test fails at the end if every model was
    // skipped or no page was shown.
    int compared = 0;
    for (const QString& name : fixtures) {
        for (const int model : kModels) {
            SCOPED_TRACE(QStringLiteral("%1, model %2").arg(name).arg(model).toStdString());
            ResetVzGlobals();
            CVzDoc doc;
            try {
                // A fixture that fails to load fails the test but only skips this model; the loop
                // goes on to the others.
                doc.LoadevzFile(data.filePath(name));
            } catch (const EvzError&) {
                ADD_FAILURE() << "the fixture does not load";
                continue;
            }
            doc.SetKsvType(short(model));
            doc.IsExportBitmap = true;
            QByteArray script;
            try {
                // The model set just above decides the export kind.
                script = exportScript(doc);
            } catch (const EvzError&) {
                ADD_FAILURE() << "the export is refused";
                continue;
            }

            const QSize size(doc.DocWidth(), doc.DocHeight());
            SimTerminal sim(model, size);
            sim.Load(script);
            // Each simulator error must name a command some row for this model excuses; unreadable
            // lines are not fatal here.
            for (const QString& e : sim.Errors())
                EXPECT_TRUE(errorAllowed(e, model)) << "unread: " << e.toStdString();
            if (wholeModelDiffers(model)) continue;

            for (const int slot : sim.Pages()) {
                // ASSERT ends the whole test at the first page the simulator cannot show.
                ASSERT_TRUE(sim.ShowPage(slot));
                // Both images are converted to RGB32 so each scan line can be read as an array of
                // QRgb.
                const QImage want = doc.PageImage(slot).convertToFormat(QImage::Format_RGB32);
                const QImage got = sim.Screen().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(got.size(), want.size());
                // The rules are built for this page at the editor's size, so rules, got and want
                // share indices.
                const QImage rules = rulesFor(doc, *doc.GetPage(slot), model, want.size());
                int count = 0;
                QPoint first;
                for (int y = 0; y < want.height(); ++y) {
                    const QRgb* g = reinterpret_cast<const QRgb*>(got.constScanLine(y));
                    const QRgb* w = reinterpret_cast<const QRgb*>(want.constScanLine(y));
                    const uchar* r = rules.constScanLine(y);
                    // The post-increment makes only the first differing dot set first, while count
                    // keeps the total.
                    for (int x = 0; x < want.width(); ++x)
                        if (!agrees(g[x], w[x], r[x]) && count++ == 0) first = QPoint(x, y);
                }
                ++compared;
                if (count == 0) continue;
                // The temporary directory is made at the first differing page; turning
                // auto-removal off keeps the pictures after the test ends.
                if (!out) {
                    out.emplace();
                    out->setAutoRemove(false);
                }
                // Names the pictures like <dir>/<fixture>_m2_p5, one pair per differing page.
                const QString base = QStringLiteral("%1/%2_m%3_p%4")
                                         .arg(out->path(), QFileInfo(name).baseName())
                                         .arg(model)
                                         .arg(slot);
                got.save(base + QStringLiteral("_sim.png"));
                want.save(base + QStringLiteral("_editor.png"));
                ADD_FAILURE() << name.toStdString() << ", model " << model << ", page " << slot << ": " << count
                              << " dots differ, the first at (" << first.x() << ", " << first.y()
                              << "): simulator #" << std::hex << got.pixel(first) << ", editor #" << want.pixel(first)
                              << std::dec << "; pictures in " << base.toStdString() << "_*.png";
            }
        }
    }
    EXPECT_GT(compared, 0);
}
