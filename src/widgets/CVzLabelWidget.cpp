/*
 * Common base of the switch and the lamp. It holds a box, two labels and the outline colour.
 * Position setters move m_Label by the same whole-dot offset. m_label2 is linked as m_Label's
 * pair, so centring m_Label also places it. Size setters and resizing end in LabelCentering, and
 * in the bitmap look the size comes from a picture. Label blocks are written and read as marker
 * lines followed by each label's own record, with a nesting guard on reading.
 */
#include "widgets/CVzLabelWidget.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"

using Vizmo_Define::CLng;
using Vizmo_Define::IsBetween;

CVzLabelWidget::CVzLabelWidget(bool sameLabel) : IsSameLabel(sameLabel) {
    // Links m_label2 to m_Label so it follows when m_Label is centred.
    m_Label.pair = &m_label2;
    m_fore.setRGBColor(0);
}

CVzLabelWidget::CVzLabelWidget(const CVzLabelWidget& other)
    : CVzObject(other), IsSameLabel(other.IsSameLabel), m_fore(other.m_fore), m_caption(other.m_caption),
      m_centering(other.m_centering) {
    // Assign copies the label contents. The pair pointer is then reset so the copy's m_Label
    // follows the copy's own m_label2, not the source's.
    m_Label.Assign(other.m_Label);
    m_label2.Assign(other.m_label2);
    m_Label.pair = &m_label2;
}

void CVzLabelWidget::setParent(CVzDoc* doc) {
    CVzObject::setParent(doc);
    m_Label.setParent(doc);
    m_label2.setParent(doc);
}

bool CVzLabelWidget::pictureSize(qint32 n, int& w, int& h) const {
    // Returns false for a negative index, a missing document or a missing picture, and w and h are
    // then left untouched.
    if (n < 0 || !Parent()) return false;
    const CVzPicture* pic = Parent()->vzImageList.getPicture(n);
    if (!pic) return false;
    w = pic->width();
    h = pic->height();
    return true;
}

void CVzLabelWidget::setLeft(double v) {
    // The offset is measured before the box moves. Moving from 10 to 13.4 shifts the label by
    // CLng(3.4).
    const double d = v - left();
    CVzObject::setLeft(v);
    if (d != 0) m_Label.setLeft(m_Label.left() + CLng(d));
}

void CVzLabelWidget::setTop(double v) {
    const double d = v - top();
    CVzObject::setTop(v);
    if (d != 0) m_Label.setTop(m_Label.top() + CLng(d));
}

double CVzLabelWidget::width() const {
    int w = 0, h = 0;
    // In the bitmap look the picture's size wins; if the picture is missing, the stored size is
    // used.
    if (IsBitmapLook() && pictureSize(SizePicture(), w, h)) return w;
    return CVzObject::width();
}

double CVzLabelWidget::height() const {
    int w = 0, h = 0;
    if (IsBitmapLook() && pictureSize(SizePicture(), w, h)) return h;
    return CVzObject::height();
}

void CVzLabelWidget::setWidth(double v) {
    // In the bitmap look the write is dropped, but the label is still recentred.
    if (!IsBitmapLook()) CVzObject::setWidth(v);
    LabelCentering();
}

void CVzLabelWidget::setHeight(double v) {
    if (!IsBitmapLook()) CVzObject::setHeight(v);
    LabelCentering();
}

void CVzLabelWidget::ReSizeSet(int mark, double dx, double dy) {
    CVzObject::ReSizeSet(mark, dx, dy);
    LabelCentering();
}

void CVzLabelWidget::LabelCentering() {
    const double l = left(), t = top(), w = width(), h = height();
    const double lw = m_Label.width(), lh = m_Label.height();
    bool vertical = true, horizontal = true;
    // With centring off, an axis is recentred only if the label sticks out of the box on it. For a
    // box with top 0 and height 20, a label with top 5 and height 10 stays put. A label with top
    // 15 would end at 25, so it moves to CLng((20-10)/2) = 5.
    if (m_centering == 0) {
        const double lt = m_Label.top(), ll = m_Label.left();
        vertical = !(IsBetween(t, t + h, lt) && IsBetween(t, t + h, lt + lh));
        horizontal = !(IsBetween(l, l + w, ll) && IsBetween(l, l + w, ll + lw));
    }
    if (vertical) m_Label.setTop(CLng(t + (h - lh) / 2));
    if (horizontal) m_Label.setLeft(CLng(l + (w - lw) / 2));
}

bool CVzLabelWidget::LabelFits(const QString& text, qint32 pitch, qint32 size) const {
    // Without a document there is no page to compare against, so every text fits.
    if (!Parent()) return true;
    CVzLabel trial;
    // A throwaway label, measured in the given pitch and size, leaves the real labels untouched.
    trial.SetString(text, 0, pitch, size);
    return trial.width() <= Parent()->DocWidth() && trial.height() <= Parent()->DocHeight();
}

bool CVzLabelWidget::SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo) {
    if (!LabelFits(text, pitch, size)) return false;
    CVzLabel& label = labelNo == 2 ? m_label2 : m_Label;
    label.Clear();
    label.SetString(text, colour, pitch, size);
    LabelCentering();
    return true;
}

bool CVzLabelWidget::nextIs(EvzReader& r, const char* marker) {
    // On a mismatch the reader is rewound to the mark, so the line remains for the next reader.
    if (r.atEnd()) return false;
    const EvzReader::Mark m = r.mark();
    if (r.readLine() == QLatin1String(marker)) return true;
    r.reset(m);
    return false;
}

void CVzLabelWidget::saveLabels(EvzWriter& w) const {
    w.line(QStringLiteral("<-LABEL"));
    m_Label.SaveEvz(w);
    w.line(QStringLiteral("<-LABEL2"));
    m_label2.SaveEvz(w);
}

namespace {

// A label may hold records of any kind, widgets with labels among them; a damaged file
// that nests them without end must not run the stack out.
constexpr int MaxLabelDepth = 64;
thread_local int labelDepth = 0;

// Counts loadLabels calls on this thread that are still in progress. Going past MaxLabelDepth
// makes the reader fail rather than recurse further.
struct LabelDepth {
    explicit LabelDepth(EvzReader& r) {
        if (++labelDepth > MaxLabelDepth) {
            --labelDepth;
            r.fail(QStringLiteral("records nested too deeply"));
        }
    }
    ~LabelDepth() { --labelDepth; }
    LabelDepth(const LabelDepth&) = delete;
    LabelDepth& operator=(const LabelDepth&) = delete;
};

} // namespace

void CVzLabelWidget::loadLabels(EvzReader& r, bool centreBetween) {
    const LabelDepth depth(r);
    if (nextIs(r, "<-LABEL")) {
        m_Label.Clear();
        m_Label.Loadevz(r);
    }
    if (centreBetween && m_centering != 0) LabelCentering();
    if (nextIs(r, "<-LABEL2")) {
        m_label2.Clear();
        m_label2.Loadevz(r);
    }
}
