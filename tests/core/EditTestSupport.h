#pragma once
// Shared by the editing tests: a user interface that records what the document shows and
// answers the chooser and property dialogs from the test, and a window stand-in that turns
// presses, drags, releases and keys on the canvas into document calls as the editor does.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/VzGlobals.h"
#include "shapes/CVzRect.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace edittest {

class EditUi : public CVzNullUi {
public:
    void Message(const QString& text, const QString&) override { messages.append(text); }
    void SetClipboardImage(const QImage& image) override {
        clipboard = image;
        ++clipboardCalls;
    }
    CVzObject* ChooseObject(const std::vector<CVzObject*>& objects) override {
        offered = objects;
        return choose ? choose(objects) : nullptr;
    }
    bool EditProperties(CVzObject& object) override { return edit ? edit(object) : false; }

    QStringList messages;
    QImage clipboard;
    int clipboardCalls = 0;
    std::vector<CVzObject*> offered;
    std::function<CVzObject*(const std::vector<CVzObject*>&)> choose;
    std::function<bool(CVzObject&)> edit;
};

// The editor's mouse and keys on the canvas, in canvas units at the document's zoom.
class Window {
public:
    explicit Window(CVzDoc& doc) : m_doc(doc) {}

    void press(double cx, double cy, bool shift = false) {
        double x = cx, y = cy;
        m_doc.RPtoOP(x, y);
        m_bx = x;
        m_by = y;
        m_doc.PushBuffer();
        CVzObject* hit = nullptr;
        const int mark = m_doc.IsExistPoint(x, y, hit);
        if (!hit) {
            m_doc.ClearSelect();
            m_state = Area;
        } else if (mark > 0 && m_doc.IsItSelected(hit)) {
            m_state = Resize;
            m_grabbed = hit;
            m_mark = mark;
        } else if (m_doc.IsSelect() && m_doc.GetChildObject(x, y)) {
            m_state = Child;
        } else {
            if (m_doc.IsItSelected(hit)) {
                if (shift) m_doc.RemoveSelect(hit);
            } else {
                if (!shift) m_doc.ClearSelect();
                m_doc.AddSelect(hit);
            }
            m_doc.UpdateSelectBounds();
            m_state = Move;
        }
    }

    // Returns what the drawing call answered (true for calls without an answer).
    bool move(double cx, double cy, bool shift = false) {
        double x = cx, y = cy;
        m_doc.RPtoOP(x, y);
        switch (m_state) {
        case Move: m_doc.MoveDraw(m_bx, m_by, x, y); return true;
        case Resize: return m_doc.ReSizeDraw(m_mark, m_bx, m_by, x, y, m_grabbed, shift);
        case Child: return m_doc.ChildMoveDraw(m_bx, m_by, x, y);
        case Area: m_doc.AreaSelectDraw(m_bx, m_by, x, y); return true;
        case Idle: return false;
        }
        return false;
    }

    void release(double cx, double cy, bool shift = false) {
        double x = cx, y = cy;
        m_doc.RPtoOP(x, y);
        if (x != m_bx || y != m_by) {
            switch (m_state) {
            case Move: m_doc.MoveSet(m_bx, m_by, x, y); break;
            case Resize: m_doc.ReSizeSet(m_mark, m_bx, m_by, x, y, m_grabbed, shift); break;
            case Child: m_doc.ChildMoveSet(m_bx, m_by, x, y); break;
            case Area: m_doc.AreaSelectSet(m_bx, m_by, x, y); break;
            case Idle: break;
            }
        }
        m_state = Idle;
        m_grabbed = nullptr;
        m_doc.ReDraw();
    }

    void drag(double x1, double y1, double x2, double y2, bool shift = false) {
        press(x1, y1, shift);
        move((x1 + x2) / 2, (y1 + y2) / 2, shift);
        move(x2, y2, shift);
        release(x2, y2, shift);
    }

    // Tab and the arrow keys while something is selected.
    void tab() { m_doc.NextSelect(); }
    void arrow(int dx, int dy) {
        const double l = m_doc.SelectLeft(), t = m_doc.SelectTop();
        m_doc.MoveSet(l, t, l + dx, t + dy);
    }

private:
    enum State { Idle, Move, Resize, Child, Area };
    CVzDoc& m_doc;
    State m_state = Idle;
    double m_bx = 0, m_by = 0;
    CVzObject* m_grabbed = nullptr;
    int m_mark = 0;
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetUi(&ui);
    }
    void TearDown() override { ResetVzGlobals(); }

    // A filled box on the current page, in front of the others.
    CVzRect* box(double l, double t, double w, double h) {
        auto b = std::make_unique<CVzRect>();
        b->setParent(&doc);
        b->setLeft(l);
        b->setTop(t);
        b->setWidth(w);
        b->setHeight(h);
        b->setForeColor(0);
        b->setBackColor(0xFC);
        CVzRect* raw = b.get();
        doc.GetCurrentPageCol().push_back(std::move(b));
        doc.SetIsChanged(false);  // the page as set up is the project as saved
        return raw;
    }

    std::vector<CVzObject*> page() const {
        std::vector<CVzObject*> v;
        for (const auto& o : const_cast<CVzDoc&>(doc).GetCurrentPageCol()) v.push_back(o.get());
        return v;
    }

    // The page's objects by their left edges, back to front.
    std::vector<double> lefts() const {
        std::vector<double> v;
        for (CVzObject* o : page()) v.push_back(o->left());
        return v;
    }

    CVzDoc doc;
    EditUi ui;
    Window window{doc};
};

// The canvas with the outline of `draw` inverted once more: equal to the canvas before a
// band was drawn exactly when the canvas holds that band and nothing else.
inline QImage withBandTakenAway(const CVzDoc& doc, const std::function<void(QPainter&)>& draw) {
    QImage img = doc.Canvas().copy();
    QPainter p(&img);
    p.translate(doc.CanvasOrigin());
    draw(p);
    return img;
}

inline int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

} // namespace edittest
