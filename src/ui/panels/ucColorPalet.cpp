/*
 * Builds the colour bar's two swatches and two eyedropper buttons, and sends a chosen colour
 * either to the selected objects or to the document's colours for new objects, then asks for a
 * repaint. SetDoc follows the document's selection signal, so the swatches show the selection's
 * colours, or the current colours when nothing is selected. An eyedropper click installs an
 * application-wide event filter and a cross cursor on the host's window. The next left press there
 * reads the pixel under the pointer from the window's own rendering, and its release or Esc ends
 * the pick. setEyedropperHost must be called first, or the eyedropper buttons do nothing.
 */
#include "ui/panels/ucColorPalet.h"

#include "core/CVzDoc.h"
#include "ui/panels/ColorSwatch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// The button is a child of parent, which owns it; the object name set here is the only thing that
// tells the two eyedroppers apart apart from their position.
QToolButton* makeEyedropper(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(QStringLiteral("画面上の色を読み込む"));
    b->setText(QStringLiteral("⊕"));
    b->setAutoRaise(true);
    return b;
}
} // namespace

ucColorPalet::ucColorPalet(QWidget* parent)
    : QWidget(parent), m_fore(new ColorSwatch(this)), m_back(new ColorSwatch(this)),
      m_foreSpoit(makeEyedropper(this, QStringLiteral("cmdForeSpoit"))),
      m_backSpoit(makeEyedropper(this, QStringLiteral("cmdBackSpoit"))) {
    setObjectName(QStringLiteral("ucColorPalet"));
    m_fore->setObjectName(QStringLiteral("picForeColor"));
    m_back->setObjectName(QStringLiteral("picBackColor"));
    for (ColorSwatch* s : {m_fore, m_back}) s->setToolTip(QStringLiteral("ここをｸﾘｯｸでﾊﾟﾚｯﾄ表示"));
    // Only the back swatch is given a starting colour here; both are overwritten once a document
    // is set.
    m_back->setColor(0xffffff);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("境界･文字色"), this));
    layout->addWidget(m_fore);
    layout->addWidget(m_foreSpoit);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("塗・背景色"), this));
    layout->addWidget(m_back);
    layout->addWidget(m_backSpoit);
    layout->addStretch(1);

    // A colour picked from a swatch's palette goes through the same path as an eyedropper pick:
    // the swatch shows it, the document takes it, a repaint is asked for.
    connect(m_fore, &ColorSwatch::colorChosen, this, &ucColorPalet::applyFore);
    connect(m_back, &ColorSwatch::colorChosen, this, &ucColorPalet::applyBack);
    connect(m_foreSpoit, &QToolButton::clicked, this, [this] { startPicking(Picking::Fore); });
    connect(m_backSpoit, &QToolButton::clicked, this, [this] { startPicking(Picking::Back); });
}

// A bar destroyed in the middle of a pick takes back its application filter and the cross cursors.
ucColorPalet::~ucColorPalet() { endPicking(); }

void ucColorPalet::SetDoc(CVzDoc* doc) {
    // Drops every connection from the old document to this bar, so a replaced document no longer
    // drives the swatches.
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    m_fore->setDoc(doc);
    m_back->setDoc(doc);
    // With no document the swatches keep whatever colours they last showed.
    if (!doc) return;
    connect(doc, &CVzDoc::ObjectSelected, this, &ucColorPalet::onObjectSelected);
    // Reads the colours at once, without waiting for the next selection change.
    onObjectSelected();
}

void ucColorPalet::SetColor(qint32 fore, qint32 back) {
    m_fore->setColor(fore);
    m_back->setColor(back);
}

void ucColorPalet::onObjectSelected() {
    if (!m_doc) return;
    if (m_doc->IsSelect())
        SetColor(m_doc->SelectItemForeColor(), m_doc->SelectItemBackColor());
    else
        SetColor(m_doc->currentForeColor(), m_doc->CurrentBackColor());
}

// The swatch changes and a repaint is asked for even when no document is set; only the document
// step is skipped.
void ucColorPalet::applyFore(qint32 rgb) {
    m_fore->setColor(rgb);
    if (m_doc) {
        if (m_doc->IsSelect())
            m_doc->setSelectItemForeColor(rgb);
        else
            m_doc->setCurrentForeColor(rgb);
    }
    Q_EMIT RedrawRequested();
}

void ucColorPalet::applyBack(qint32 rgb) {
    m_back->setColor(rgb);
    if (m_doc) {
        if (m_doc->IsSelect())
            m_doc->setSelectItemBackColor(rgb);
        else
            m_doc->setCurrentBackColor(rgb);
    }
    Q_EMIT RedrawRequested();
}

void ucColorPalet::setEyedropperHost(QWidget* host) {
    // Ends a running pick while m_host is still the old host, so the old host's cross cursors are
    // unset; after the assignment endPicking would touch the new host instead.
    endPicking();
    m_host = host;
}

// While an eyedropper waits, every event of the program passes the bar first: the next
// left press anywhere in the main window (the host's window) takes the colour shown
// under the pointer, the window's other mouse input is dropped, and Esc gives up.
void ucColorPalet::startPicking(Picking which) {
    if (!m_host) return;
    // A second eyedropper click while a pick runs restarts it with the new target, resetting the
    // filter and the release flag first.
    endPicking();
    m_picking = which;
    m_swallowRelease = false;
    m_host->setCursor(Qt::CrossCursor);
    // Both the host and its top-level window get the cross, because a child's own cursor would
    // otherwise hide the window's.
    m_host->window()->setCursor(Qt::CrossCursor);
    qApp->installEventFilter(this);
}

// When no pick runs, only the two flags are reset, so calling this from the destructor or
// setEyedropperHost while idle changes nothing else.
void ucColorPalet::endPicking() {
    if (m_picking != Picking::None) {
        qApp->removeEventFilter(this);
        if (m_host) {
            m_host->unsetCursor();
            m_host->window()->unsetCursor();
        }
    }
    m_picking = Picking::None;
    m_swallowRelease = false;
}

void ucColorPalet::pickAt(QPoint globalPos) {
    // The colour as the window shows it, from the window's own rendering.
    QWidget* window = m_host->window();
    // grab renders the whole window into a pixmap whose pixels are device pixels, not logical
    // ones.
    const QPixmap shot = window->grab();
    const QImage image = shot.toImage();
    // The pointer is mapped to window coordinates and scaled by the pixmap's ratio; with ratio 2,
    // window point (10, 5) reads pixel (20, 10).
    const QPoint at = (QPointF(window->mapFromGlobal(globalPos)) * shot.devicePixelRatio()).toPoint();
    // A press outside the rendered area applies no colour, but the pick still ends at its release.
    if (!image.rect().contains(at)) return;
    const QRgb px = image.pixel(at);
    // Red goes to the low byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    const qint32 rgb = qRed(px) + 256 * qGreen(px) + 65536 * qBlue(px);
    if (m_picking == Picking::Fore)
        applyFore(rgb);
    else
        applyBack(rgb);
}

bool ucColorPalet::eventFilter(QObject* watched, QEvent* event) {
    // Outside a pick, and for non-widget objects, every event goes on unchanged.
    if (m_picking == Picking::None || !m_host || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    // Any widget inside the host's top-level window counts as the main window; palette dialogs and
    // other windows keep their input.
    const bool inMainWindow = static_cast<QWidget*>(watched)->window() == m_host->window();
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only Esc is taken, from any window; every other key passes.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
        endPicking();
        return true;
    case QEvent::MouseButtonPress: {
        if (!inMainWindow) break;
        auto* e = static_cast<QMouseEvent*>(event);
        // Right and middle presses, and a second press before the first release, are dropped
        // without picking.
        if (e->button() != Qt::LeftButton || m_swallowRelease) return true;
        pickAt(e->globalPosition().toPoint());
        // The pick stays running until the matching release, so that release is also dropped.
        m_swallowRelease = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!inMainWindow) break;
        // The release that ends the pick is the window's last event to drop.
        if (m_swallowRelease) endPicking();
        return true;
    // Moves and double-clicks inside the main window are dropped so the page does not react to the
    // pointer during a pick.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (inMainWindow) return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys that the bar's buttons do not take arrive here and go on to the main window.
void ucColorPalet::keyPressEvent(QKeyEvent* event) {
    // The key is forwarded first, then the base handler still runs for it.
    Q_EMIT KeyForward(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}
