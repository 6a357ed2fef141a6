/*
 * Draws a colour box and opens the palette on a left click. paintEvent fills the contents rect
 * with ShowColorSample, then lets the frame draw its sunken border over it. The palette's model
 * comes from the document if one is set, else from setKsvType, else from CurrentKsvType.
 */
#include "ui/panels/ColorSwatch.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "ui/dialogs/frmPalet.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Red sits in the low byte, green in the next and blue in bits 16 to 23: 0x0000FF gives
// QColor(255, 0, 0).
QColor qcolorOf(qint32 rgb) { return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff); }
} // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::ShowColorSample(QPainter& p, const QRect& rect, qint32 rgb) {
    if (rgb >= 0) {
        p.fillRect(rect, qcolorOf(rgb));
        return;
    }
    // Negative values other than -1 and -2 leave rect untouched.
    if (rgb != -1 && rgb != -2) return;
    // save and restore keep the grey fill's pen, font and clip from leaking into the caller's
    // painter.
    p.save();
    p.fillRect(rect, QColor(170, 170, 170));
    p.setPen(QColor(255, 0, 0));
    if (rgb == -1) {
        p.drawLine(rect.topLeft(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.topRight());
    } else {
        QFont f = p.font();
        f.setPointSize(14);
        p.setFont(f);
        p.setClipRect(rect);
        p.drawText(rect, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("？"));
    }
    p.restore();
}

void ColorSwatch::setDoc(CVzDoc* doc) { m_doc = doc; }

short ColorSwatch::ksvType() const {
    if (m_doc) return m_doc->KSVTYPE;
    if (m_ksvType >= 0) return m_ksvType;
    return CurrentKsvType;
}

void ColorSwatch::setColor(qint32 rgb) {
    // Values below -2 are refused, so m_color is always a colour, -1 or -2.
    if (rgb < -2) return;
    m_color = rgb;
    update();
}

void ColorSwatch::openPalette() {
    qint32 chosen = m_color;
    // chosen starts as the current colour; when PickColor returns false the swatch keeps its
    // colour and nothing is emitted.
    if (!frmPalet::PickColor(this, ksvType(), m_color, m_allowTransparent, chosen)) return;
    setColor(chosen);
    Q_EMIT colorChosen(chosen);
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        ShowColorSample(p, contentsRect(), m_color);
    }
    QFrame::paintEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release, with the release inside the widget; moving
    // off before releasing cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) openPalette();
}
