// The document's page rendering: the off-screen page surface, its stretch onto the
// canvas, the selection marks, page images for the overview and the clipboard, and the
// conversion of canvas positions to page dots.
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using Vizmo_Define::CLng;

namespace {

// The grey frame around the page on the surface, in dots on every side.
constexpr int kFrame = 5;
// No page side is made larger than this, whatever a file says; a selection image is
// cut to kMaxSelectionSide (objects hanging that far off a 320-dot page are not worth
// a huge bitmap).
constexpr int kMaxSide = 8192;
constexpr int kMaxSelectionSide = 2048;

constexpr QRgb kFrameGrey = 0xFF808080;
constexpr QRgb kGridGrey = 0xFFAAAAAA;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

int saneSide(int v) { return std::clamp(v, 1, kMaxSide); }

void drawObjects(QPainter& p, const ObjectList& objects, const CVzObject* skip = nullptr) {
    for (const auto& o : objects)
        if (o && o.get() != skip) o->ReDraw(p);
}

// A page at scale 1, page size, no frame: its background (white when transparent or
// when the slot is empty) and its objects from back to front.
QImage renderPage(const CVzPageCollection* page, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(page ? DrawSub::ToQRgb(page->BackColor.RGBColor()) : kWhite);
    if (page) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        drawObjects(p, page->PageDATA);
    }
    return img;
}

} // namespace

// The zoom factor as used for drawing; a broken value draws at 100 %.
static double usableRatio(float ratio) {
    const double r = ratio;
    return (std::isfinite(r) && r > 0) ? r : 1.0;
}

double CVzDoc::zoom() const { return usableRatio(Ratio); }

void CVzDoc::ensureSurface() {
    const QSize want(saneSide(m_docWidth) + 2 * kFrame, saneSide(m_docHeight) + 2 * kFrame);
    if (m_surface.size() == want && m_surface.format() == QImage::Format_RGB32) return;
    m_surface = QImage(want, QImage::Format_RGB32);
    clearSurface(-1);
}

void CVzDoc::clearSurface(qint32 background) {
    if (m_surface.isNull()) return;
    m_surface.fill(kFrameGrey);
    const int w = m_surface.width() - 2 * kFrame, h = m_surface.height() - 2 * kFrame;
    const QRgb bg = DrawSub::ToQRgb(background);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_surface.scanLine(y + kFrame)) + kFrame;
        std::fill(line, line + w, bg);
    }
    // Grid dots up to and including the page width and height: the last column and row
    // fall on the frame.
    if (m_viewGrid && GrideW > 0 && GrideH > 0) {
        for (qint64 y = 0; y <= h; y += GrideH) {
            QRgb* line = reinterpret_cast<QRgb*>(m_surface.scanLine(static_cast<int>(y) + kFrame)) + kFrame;
            for (qint64 x = 0; x <= w; x += GrideW) line[x] = kGridGrey;
        }
    }
}

void CVzDoc::ReDraw(QPainter& hdc) {
    ensureSurface();
    CVzPageCollection* page = GetPage(m_currentPage);
    clearSurface(page ? page->BackColor.RGBColor() : -1);
    if (page) {
        QPainter p(&m_surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(kFrame, kFrame);
        drawObjects(p, page->PageDATA);
    }
    QRedraw(hdc);
}

void CVzDoc::QRedraw(QPainter& hdc) {
    ensureSurface();
    const double r = usableRatio(Ratio);
    const QRect target(CLng(-kFrame * r), CLng(-kFrame * r), CLng(m_surface.width() * r),
                       CLng(m_surface.height() * r));
    DrawSub::StretchImage(hdc, target, m_surface, m_surface.rect());
    DrawMaker(hdc);
}

void CVzDoc::DrawMaker(QPainter& hdc) {
    for (CVzObject* o : m_selection)
        if (o) o->DrawMaker(hdc, 3);
}

void CVzDoc::restoreFromSurface(QPainter& hdc, double left, double top, double width, double height) {
    ensureSurface();
    const double l = std::clamp(left, -1e6, 1e6), t = std::clamp(top, -1e6, 1e6);
    const double r = std::clamp(left + width, -1e6, 1e6), b = std::clamp(top + height, -1e6, 1e6);
    const QRect src = QRect(QPoint(Vizmo_Define::Int(l) + kFrame, Vizmo_Define::Int(t) + kFrame),
                            QPoint(int(std::ceil(r)) + kFrame - 1, int(std::ceil(b)) + kFrame - 1)) &
                      m_surface.rect();
    if (src.isEmpty()) return;
    const double z = zoom();
    const int x0 = CLng((src.left() - kFrame) * z), y0 = CLng((src.top() - kFrame) * z);
    const int x1 = CLng((src.right() + 1 - kFrame) * z), y1 = CLng((src.bottom() + 1 - kFrame) * z);
    DrawSub::StretchImage(hdc, QRect(x0, y0, x1 - x0, y1 - y0), m_surface, src);
}

void CVzDoc::PreviewOnCanvas(const CVzObject& edited, const CVzObject* replaced) {
    ensureSurface();
    const QImage kept = m_surface;
    CVzPageCollection* page = GetPage(m_currentPage);
    clearSurface(page ? page->BackColor.RGBColor() : -1);
    {
        QPainter p(&m_surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(kFrame, kFrame);
        if (page) drawObjects(p, page->PageDATA, replaced);
        edited.ReDraw(p);
    }
    onCanvas([this](QPainter& p) {
        const double r = usableRatio(Ratio);
        DrawSub::StretchImage(p, QRect(CLng(-kFrame * r), CLng(-kFrame * r), CLng(m_surface.width() * r),
                                       CLng(m_surface.height() * r)),
                              m_surface, m_surface.rect());
    });
    // The page itself has not changed: the next repaint starts from it again.
    m_surface = kept;
}

QPoint CVzDoc::CanvasOrigin() const {
    const double r = zoom();
    return QPoint(CLng(kFrame * r), CLng(kFrame * r));
}

void CVzDoc::onCanvas(const std::function<void(QPainter&)>& draw) {
    const QSize size = CanvasSize();
    if (m_canvas.size() != size || m_canvas.format() != QImage::Format_RGB32) {
        m_canvas = QImage(size, QImage::Format_RGB32);
        m_canvas.fill(kFrameGrey);
    }
    QPainter p(&m_canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(CanvasOrigin());
    draw(p);
}

void CVzDoc::ReDraw() {
    onCanvas([this](QPainter& p) { ReDraw(p); });
}

void CVzDoc::QRedraw() {
    onCanvas([this](QPainter& p) { QRedraw(p); });
}

QSize CVzDoc::CanvasSize() const {
    const double r = usableRatio(Ratio);
    return QSize(CLng((saneSide(m_docWidth) + 2 * kFrame) * r), CLng((saneSide(m_docHeight) + 2 * kFrame) * r));
}

QImage CVzDoc::PageImage(int page) {
    return renderPage(GetPage(page), saneSide(m_docWidth), saneSide(m_docHeight));
}

bool CVzDoc::PageDraw(int page, QPainter& hdc, int x, int y, int w, int h) {
    const int cw = std::clamp(w, 0, 1000000), ch = std::clamp(h, 0, 1000000);
    const int cx = std::clamp(x, -1000000, 1000000), cy = std::clamp(y, -1000000, 1000000);
    const CVzPageCollection* p = GetPage(page);
    if (!p) {
        if (cw > 0 && ch > 0) hdc.fillRect(QRect(cx, cy, cw, ch), QColor::fromRgb(kWhite));
        return true;
    }
    const QImage img = PageImage(page);
    DrawSub::StretchImage(hdc, QRect(cx, cy, cw, ch), img, img.rect());
    return false;
}

void CVzDoc::RPtoOP2(double& x, double& y) const {
    const double r = usableRatio(Ratio);
    x = Vizmo_Define::Int(x / r);
    y = Vizmo_Define::Int(y / r);
}

void CVzDoc::RPtoOP(double& x, double& y) const {
    RPtoOP2(x, y);
    if (!m_snap) return;
    if (GrideW > 0) x = GrideW * Vizmo_Define::RoundEven(x / GrideW);
    if (GrideH > 0) y = GrideH * Vizmo_Define::RoundEven(y / GrideH);
}

void CVzDoc::SetClipBoardPageImage(int page) {
    const QImage img = PageImage(page);
    QImage framed(img.width() + 2, img.height() + 2, QImage::Format_RGB32);
    framed.fill(kBlack);
    {
        QPainter p(&framed);
        p.drawImage(1, 1, img);
    }
    Ui().SetClipboardImage(framed);
}

QImage CVzDoc::selectionImage() const {
    if (m_selection.empty()) return QImage();
    // The selection's box: the smallest left and top, the largest right and bottom.
    double sl = 0, st = 0, sr = 0, sb = 0;
    bool first = true;
    for (const CVzObject* o : m_selection) {
        if (!o) continue;
        const double l = o->left(), t = o->top(), r = o->left() + o->width(), b = o->top() + o->height();
        if (first) {
            sl = l; st = t; sr = r; sb = b;
            first = false;
        } else {
            sl = std::min(sl, l); st = std::min(st, t);
            sr = std::max(sr, r); sb = std::max(sb, b);
        }
    }
    const int w = std::clamp(CLng(sr - sl), 0, kMaxSelectionSide), h = std::clamp(CLng(sb - st), 0, kMaxSelectionSide);
    if (first || w <= 0 || h <= 0) return QImage();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kWhite);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-double(CLng(sl)), -double(CLng(st)));
    for (const CVzObject* o : m_selection)
        if (o) o->ReDraw(p);
    return img;
}

void CVzDoc::CopySelectionImage() {
    if (IsSelect()) {
        Ui().SetClipboardImage(selectionImage());
        return;
    }
    // The page as the view shows it, scaled by the zoom box's text.
    if (m_surface.isNull()) {
        // No view has drawn the page yet: build the surface now.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter p(&scratch);
        ReDraw(p);
    }
    const QString zoom = GetView() ? GetView()->ZoomText() : Vizmo_Define::FormatNumber(usableRatio(Ratio) * 100);
    const int w = m_surface.width() - 2 * kFrame, h = m_surface.height() - 2 * kFrame;
    int tw = 0, th = 0;
    if (zoom == QLatin1String("50")) {
        tw = CLng(w / 2.0);
        th = CLng(h / 2.0);
    } else if (zoom == QLatin1String("100") || zoom == QLatin1String("200") || zoom == QLatin1String("300") ||
               zoom == QLatin1String("400")) {
        const int k = zoom.left(1).toInt();
        tw = w * k;
        th = h * k;
    }
    QImage out;
    if (tw > 0 && th > 0) {
        const QImage page = m_surface.copy(kFrame, kFrame, w, h);
        out = (tw == w && th == h) ? page : page.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    Ui().SetClipboardImage(out);
}
