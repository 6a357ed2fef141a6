// Random but repeatable runs of editing commands on a page of boxes: every command is
// preceded by a snapshot as the window takes it, and undoing step by step must give
// back the page's record bytes as they were before each step. After every step no object
// may be lost or doubled, every object belongs to the document, the selection holds only
// objects of the page, and each group's box is its members' box.
#include "EditTestSupport.h"

#include "core/EvzWriter.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzRoundRect.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace edittest;

namespace {

// A small linear congruential generator, so a seed gives the same run everywhere.
class Dice {
public:
    explicit Dice(quint32 seed) : m_seed(seed) {}
    int below(int n) {
        m_seed = m_seed * 1103515245u + 12345u;
        return n <= 0 ? 0 : static_cast<int>((m_seed >> 8) % static_cast<quint32>(n));
    }
    bool oneIn(int n) { return below(n) == 0; }

private:
    quint32 m_seed;
};

QByteArray recordBytes(const ObjectList& objects) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    for (const auto& o : objects) o->SaveEvz(w);
    w.flush();
    return buf.data();
}

// Plain boxes under an object, counting the members of groups at any depth.
int leaves(const CVzObject* o) {
    const auto* g = dynamic_cast<const CVzGroup*>(o);
    if (!g) return 1;
    int n = 0;
    for (const auto& m : g->GetCol()) n += leaves(m.get());
    return n;
}

int leaves(const std::vector<CVzObject*>& objects) {
    int n = 0;
    for (const CVzObject* o : objects) n += leaves(o);
    return n;
}

int leaves(const ObjectList& objects) {
    int n = 0;
    for (const auto& o : objects) n += leaves(o.get());
    return n;
}

enum class Op { Move, Resize, Drag, AlignLeft, AlignTop, AlignRight, AlignBottom, Group, Ungroup, Copy, Paste, Cut,
                Delete, ZTop, ZBottom, ZUp, ZDown, InsertClip, Count };

const char* name(Op op) {
    static const char* const names[] = {"move",     "resize", "drag",   "align left", "align top", "align right",
                                        "align bottom", "group", "ungroup", "copy",   "paste",      "cut",
                                        "delete",   "to front", "to back", "up",   "down",       "insert clip"};
    return names[static_cast<int>(op)];
}

// Each command alike, taking groups apart more often: it only works when a group is
// selected.
Op pickOp(Dice& d) {
    const int n = d.below(static_cast<int>(Op::Count) + 3);
    return n < static_cast<int>(Op::Count) ? static_cast<Op>(n) : n == static_cast<int>(Op::Count) ? Op::Group
                                                                                                    : Op::Ungroup;
}

// Alignment takes its own snapshot; the window takes one on the press of a drag and
// before each of the other commands.
bool isAlignment(Op op) { return op >= Op::AlignLeft && op <= Op::AlignBottom; }
bool windowSnapshot(Op op) { return op != Op::Drag && !isAlignment(op); }

class EditFuzz : public EditTest {
protected:
    void fillPage(Dice& d, int count) {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CVzRect> b;
            switch (i % 5) {
            case 0: b = std::make_unique<CVzRect>(); break;
            case 1: b = std::make_unique<CVzRoundRect>(); break;
            case 2: b = std::make_unique<CVzEllipse>(); break;
            case 3: b = std::make_unique<CVz3DRect>(); break;
            default: b = std::make_unique<CVzEmbossRect>(); break;
            }
            b->setParent(&doc);
            const int w = 6 + d.below(80), h = 6 + d.below(60);
            b->setLeft(d.below(320 - w));
            b->setTop(d.below(240 - h));
            b->setWidth(w);
            b->setHeight(h);
            b->setForeColor(36 * d.below(8));
            b->setBackColor(d.oneIn(5) ? -1 : 85 * d.below(4));
            b->IsMoveLock = d.oneIn(12);
            doc.GetCurrentPageCol().push_back(std::move(b));
        }
    }

    QByteArray bytes() { return recordBytes(doc.GetCurrentPageCol()); }

    // Some of the page's objects, or none, or an area's worth, or the groups with a few
    // others.
    void pickSelection(Dice& d) {
        const auto objects = page();
        switch (d.below(6)) {
        case 0: doc.ClearSelect(); break;
        case 1:
        case 2:
            doc.ClearSelect();
            if (!objects.empty()) doc.AddSelect(objects[d.below(static_cast<int>(objects.size()))]);
            break;
        case 3:
            doc.ClearSelect();
            for (CVzObject* o : objects)
                if (d.oneIn(3)) doc.AddSelect(o);
            break;
        case 4:
            doc.ClearSelect();
            for (CVzObject* o : objects)
                if (o->IsGroup() || d.oneIn(6)) doc.AddSelect(o);
            break;
        default: {
            const int x1 = d.below(320), y1 = d.below(240);
            doc.ClearSelect();
            doc.AreaSelectSet(x1, y1, x1 + d.below(200), y1 + d.below(160));
            break;
        }
        }
        doc.UpdateSelectBounds();
    }

    void apply(Op op, Dice& d) {
        const auto& sel = doc.Selection();
        switch (op) {
        case Op::Move: {
            const double l = doc.SelectLeft(), t = doc.SelectTop();
            doc.MoveSet(l, t, l + d.below(81) - 40, t + d.below(61) - 30);
            break;
        }
        case Op::Resize: {
            if (sel.empty()) {
                doc.ReSizeSet(1 + d.below(4), 10, 10, 30, 40, nullptr, false);
                break;
            }
            const CVzObject* ref = sel[d.below(static_cast<int>(sel.size()))];
            const int mark = 1 + d.below(4);
            const bool leftEdge = mark == 1 || mark == 2, topEdge = mark == 1 || mark == 3;
            const double bx = leftEdge ? ref->left() : ref->left() + ref->width();
            const double by = topEdge ? ref->top() : ref->top() + ref->height();
            doc.ReSizeSet(mark, bx, by, bx + d.below(41) - 20, by + d.below(41) - 20, ref, d.oneIn(3));
            break;
        }
        case Op::Drag: {
            // The window's own press, drag and release: a move, a resize or an area.
            window.drag(d.below(320), d.below(240), d.below(320), d.below(240), d.oneIn(4));
            break;
        }
        case Op::AlignLeft: doc.setLeft(); break;
        case Op::AlignTop: doc.setTop(); break;
        case Op::AlignRight: doc.setRight(); break;
        case Op::AlignBottom: doc.setBottom(); break;
        case Op::Group: doc.SelectToGroup(); break;
        case Op::Ungroup: doc.GropuToSelect(); break;
        case Op::Copy: doc.CopyObj(); break;
        case Op::Paste: doc.PastObj(); break;
        case Op::Cut: doc.CutObj(); break;
        case Op::Delete: doc.DeleteObj(); break;
        case Op::ZTop: doc.ZTop(); break;
        case Op::ZBottom: doc.ZBottom(); break;
        case Op::ZUp: doc.ZUp(); break;
        case Op::ZDown: doc.ZDown(); break;
        case Op::InsertClip: doc.InsertClipAt(d.below(static_cast<int>(page().size()) + 2) - 1); break;
        case Op::Count: break;
        }
    }

    // How many plain boxes the page should hold after op, from what it held before.
    int expectedLeaves(Op op, int before) const {
        switch (op) {
        case Op::Cut:
        case Op::Delete: return before - leaves(doc.Selection());
        case Op::Paste:
        case Op::InsertClip: return before + leaves(doc.ClipObjects());
        default: return before;
        }
    }

    void checkGroupBox(const CVzGroup& g) {
        if (g.Count() == 0) return;
        double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
        for (const auto& m : g.GetCol()) {
            l = std::min(l, m->left());
            t = std::min(t, m->top());
            r = std::max(r, m->left() + m->width());
            b = std::max(b, m->top() + m->height());
            if (const auto* inner = dynamic_cast<const CVzGroup*>(m.get())) checkGroupBox(*inner);
        }
        // Scaled members sit on fractions of a dot; the box may differ in the last bits.
        EXPECT_NEAR(g.left(), l, 1e-9);
        EXPECT_NEAR(g.top(), t, 1e-9);
        EXPECT_NEAR(g.width(), r - l, 1e-9);
        EXPECT_NEAR(g.height(), b - t, 1e-9);
    }

    void visit(CVzObject* o, std::set<const CVzObject*>& seen) {
        EXPECT_TRUE(seen.insert(o).second) << "an object is held twice";
        EXPECT_EQ(o->Parent(), &doc);
        if (auto* g = dynamic_cast<CVzGroup*>(o)) {
            EXPECT_GT(g->Count(), 0) << "an empty group is left on the page";
            checkGroupBox(*g);
            for (const auto& m : g->GetCol()) visit(m.get(), seen);
        }
    }

    void checkPage(int expected) {
        std::set<const CVzObject*> seen;
        const auto objects = page();
        for (CVzObject* o : objects) visit(o, seen);
        EXPECT_EQ(leaves(doc.GetCurrentPageCol()), expected);
        // The selection: objects of the page itself, each once, back to front.
        int last = -1;
        for (const CVzObject* s : doc.Selection()) {
            const auto at = std::find(objects.begin(), objects.end(), s);
            ASSERT_NE(at, objects.end()) << "the selection holds an object that is not on the page";
            const int i = static_cast<int>(at - objects.begin());
            EXPECT_GT(i, last) << "the selection is out of stacking order or holds an object twice";
            last = i;
        }
    }

    // One run: rounds of a few steps with their record bytes, then some of them undone.
    void run(quint32 seed, int steps) {
        Dice d(seed);
        fillPage(d, 24);
        int boxes = leaves(doc.GetCurrentPageCol());
        int done = 0;
        while (done < steps) {
            doc.BufferClear();
            const int round = 1 + d.below(14);
            std::vector<QByteArray> before;
            for (int i = 0; i < round && done < steps; ++i, ++done) {
                pickSelection(d);
                const Op op = pickOp(d);
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", step " + std::to_string(done) + ", " +
                             name(op) + " on " + std::to_string(doc.Selection().size()) + " of " +
                             std::to_string(page().size()));
                before.push_back(bytes());
                if (windowSnapshot(op)) doc.PushBuffer();
                const int expected = expectedLeaves(op, boxes);
                const bool empty = doc.Selection().empty();
                const bool clipEmpty = doc.ClipObjects().empty();
                apply(op, d);
                // Alignment with nothing selected takes no snapshot: one stands in for it,
                // so that every step has its own.
                if (isAlignment(op) && empty) doc.PushBuffer();
                checkPage(expected);
                boxes = leaves(doc.GetCurrentPageCol());
                if (empty && op != Op::Drag && !((op == Op::Paste || op == Op::InsertClip) && !clipEmpty)) {
                    EXPECT_EQ(bytes(), before.back()) << "a command on nothing changed the page";
                }
                if (::testing::Test::HasFailure()) return;
            }
            // Undo some steps, the snapshots holding at most the last ten.
            const int depth = std::min<int>(static_cast<int>(before.size()), CVzDoc::UndoDepth);
            const int undo = 1 + d.below(depth);
            for (int u = 0; u < undo; ++u) {
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", undo " + std::to_string(u + 1) +
                             " after step " + std::to_string(done));
                ASSERT_TRUE(doc.PopBuffer());
                ASSERT_EQ(bytes(), before[before.size() - 1 - u]);
                EXPECT_TRUE(doc.Selection().empty());
                boxes = leaves(doc.GetCurrentPageCol());
                checkPage(boxes);
            }
            if (undo == depth) {
                EXPECT_FALSE(doc.PopBuffer()) << "more than ten snapshots are kept";
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
};

} // namespace

TEST_F(EditFuzz, UndoGivesBackEveryStepAndNothingIsLostOrDoubled) {
    for (quint32 seed : {1u, 77u, 2024u, 31337u}) {
        ResetVzGlobals();
        doc.GetCurrentPageCol().clear();
        doc.ClearSelect();
        doc.ClipClear();
        run(seed, 150);
        if (HasFailure()) return;
    }
}

// Every command with nothing selected, and every command on a page without objects and
// an empty clipboard, leaves the page and its change flag as they were.
TEST_F(EditFuzz, CommandsOnNothingDoNothing) {
    Dice d(5);
    for (bool emptyPage : {false, true}) {
        SCOPED_TRACE(emptyPage ? "empty page" : "nothing selected");
        doc.GetCurrentPageCol().clear();
        doc.ClipClear();
        if (!emptyPage) fillPage(d, 10);
        doc.ClearSelect();
        const QByteArray start = bytes();
        for (int i = 0; i < static_cast<int>(Op::Count); ++i) {
            const Op op = static_cast<Op>(i);
            if (op == Op::Drag) continue;  // a drag selects what it finds
            SCOPED_TRACE(name(op));
            doc.SetIsChanged(false);
            apply(op, d);
            EXPECT_EQ(bytes(), start);
            EXPECT_TRUE(doc.Selection().empty());
            EXPECT_FALSE(doc.IsChanged());
        }
        doc.BufferClear();
        doc.PushBuffer();
        EXPECT_TRUE(doc.PopBuffer());
        EXPECT_EQ(bytes(), start);
        EXPECT_FALSE(doc.PopBuffer());
    }
}
