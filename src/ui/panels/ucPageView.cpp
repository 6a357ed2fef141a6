/*
 * Draws a thumbnail cell for each page slot onto an off-screen surface, two 100-pixel cells per
 * row, and paints the strip of the surface selected by the vertical scroll bar. Cells are redrawn
 * on demand: all cells after SetDoc or AllPagePaint, the previous page's cell when the document
 * reports a page change, and the current cell after cut or paste. A press maps the position and
 * scroll offset to a page number and asks the document to switch to it. The current page is
 * outlined in red at paint time, so the surface itself never holds the mark.
 */
#include "ui/panels/ucPageView.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const QColor kGrey(128, 128, 128);
// resizeEvent sets the bar's maximum to this value minus the panel height, so the lowest scroll
// position always shows the bottom of the surface.
constexpr int kScrollBase = 12688 + 110;  // the bar's maximum is this less the panel height

} // namespace

ucPageView::ucPageView(QWidget* parent)
    : QWidget(parent), m_surface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32) {
    m_surface.fill(kGrey);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setSingleStep(25);
    m_scroll->setPageStep(150);
    m_scroll->setRange(0, kScrollBase);
    // Scrolling only repaints; the surface is not redrawn.
    connect(m_scroll, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));

    m_menu = new QMenu(this);
    mnuPageCut = m_menu->addAction(QStringLiteral("ページ切取り"), this, &ucPageView::cutPage);
    mnuPageCopy = m_menu->addAction(QStringLiteral("ページコピー"), this, &ucPageView::copyPage);
    mnuPagePaste = m_menu->addAction(QStringLiteral("ページ貼付け"), this, &ucPageView::pastePage);

    setFocusPolicy(Qt::ClickFocus);
    setMinimumWidth(SurfaceWidth + m_scroll->sizeHint().width());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void ucPageView::SetDoc(CVzDoc* doc) {
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    if (!m_doc) return;
    connect(m_doc, &CVzDoc::PageChanged, this, &ucPageView::onPageChanged);
    // The document may be destroyed before the panel; the pointer is cleared so later calls return
    // early.
    connect(m_doc, &QObject::destroyed, this, [this] { m_doc = nullptr; });
    const int w = m_doc->DocWidth(), h = m_doc->DocHeight();
    // The thumbnail is 60 pixels high and as wide as the page aspect allows: a 400 x 600 page
    // gives m_tw = 40 and m_tx = 20, centring it in the 80-pixel slot. A zero height falls back to
    // the full slot width of 80.
    m_tw = h > 0 ? Vizmo_Define::CLng(static_cast<double>(w) / h * 60.0) : 80;
    m_tx = Vizmo_Define::CLng((80 - m_tw) / 2.0);
    AllPagePaint();
}

void ucPageView::AllPagePaint() {
    if (m_doc)
        for (int p = 1; p <= m_doc->GetMaxpage(); ++p) PageDraw(p);
    update();
}

void ucPageView::CurentPageView() {
    if (!m_doc) return;
    PageDraw(m_doc->GetCurrentPage());
    update();
}

void ucPageView::PageDraw(int p) {
    if (!m_doc || p < 1 || p > m_doc->GetMaxpage()) return;
    // Page p sits in column (p-1)%2 and row (p-1)/2: page 6 is at x 100, y 200.
    const int x = (p - 1) % 2 * CellSize;
    const int y = (p - 1) / 2 * CellSize;
    QPainter painter(&m_surface);
    // Clearing the whole cell first removes the previous thumbnail and label before they are drawn
    // again.
    painter.fillRect(x, y, CellSize, CellSize, kGrey);
    painter.setPen(Qt::black);
    painter.setBackground(kGrey);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawText(QRect(x + 30, y + 3, CellSize - 30, 15), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Page") + QString::number(p));
    // A 2-pixel black border around the 60-pixel high thumbnail.
    painter.fillRect(x + m_tx + 8, y + 18, m_tw + 4, 64, Qt::black);
    m_doc->PageDraw(p, painter, x + m_tx + 10, y + 20, m_tw, 60);
}

void ucPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int v = m_scroll->value();
    painter.fillRect(rect(), kGrey);
    // Only the panel-height strip starting at the scroll value is copied from the surface.
    painter.drawImage(0, 0, m_surface, 0, v, SurfaceWidth, height());
    if (!m_doc) return;
    const int c = m_doc->GetCurrentPage();
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::NoBrush);
    // The mark uses the same cell formula as PageDraw, shifted up by the scroll value.
    painter.drawRect((c - 1) % 2 * CellSize, (c - 1) / 2 * CellSize - v, CellSize, CellSize);
}

void ucPageView::resizeEvent(QResizeEvent*) {
    const int h = height();
    m_scroll->setGeometry(SurfaceWidth, 0, m_scroll->sizeHint().width(), h);
    m_scroll->setMaximum(kScrollBase - h);
}

void ucPageView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!m_doc || pos.x() < 0 || pos.x() >= SurfaceWidth) return;
    // With the bar at 200, a press at (150, 30) hits column 1 and row 2 of the surface, which
    // gives page 1 + 4 + 1 = 6.
    const int page = pos.x() / CellSize + (pos.y() + m_scroll->value()) / CellSize * 2 + 1;
    m_doc->changepage(page);  // the document keeps the number within its slots
    Q_EMIT PageChosen();
    update();
    // The menu opens after the page change, so cut, copy and paste act on the page just pressed.
    if (event->button() == Qt::RightButton) m_menu->popup(event->globalPosition().toPoint());
}

void ucPageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT PageDblClick();
}

void ucPageView::keyPressEvent(QKeyEvent* event) { Q_EMIT KeyForward(event->key(), event->modifiers()); }

void ucPageView::onPageChanged(int previousPage) {
    // The page left may have been edited while it was current.
    PageDraw(previousPage);
    // This is the surface y of the current page's row; the bar scrolls to it unless that row's top
    // is already strictly inside the visible strip (10 pixels short of the bottom), and the target
    // is capped at the bar's maximum.
    const int t = CellSize * ((m_doc->GetCurrentPage() - 1) / 2);
    const int v = m_scroll->value();
    if (!(v < t && v + m_scroll->height() - 10 > t)) m_scroll->setValue(t < m_scroll->maximum() ? t : m_scroll->maximum());
    update();
}

void ucPageView::cutPage() {
    if (!m_doc) return;
    m_doc->CutPage(m_doc->GetCurrentPage());
    // Cutting changes the current page's contents, so its cell is redrawn from the document;
    // copying changes nothing, so it redraws nothing.
    CurentPageView();
    Q_EMIT PageChosen();
}

void ucPageView::copyPage() {
    if (m_doc) m_doc->CopyPage(m_doc->GetCurrentPage());
}

void ucPageView::pastePage() {
    if (!m_doc) return;
    m_doc->PastPage(m_doc->GetCurrentPage());
    CurentPageView();
    Q_EMIT PageChosen();
}
