#include "ui/main/ScreenFit.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr const char* kWrapped = "vizmoScreenFitWrapped";

// The contents of `window` move into a scroll area that fills it; the window loses any
// fixed size its layout gave it.
bool wrapInScrollArea(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout || window.property(kWrapped).toBool() || qobject_cast<QMainWindow*>(&window)) return false;
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("screenFitContents"));
    inner->setLayout(layout);  // takes the layout, with its widgets, from the window
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("screenFitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setProperty(kWrapped, true);
    return true;
}

class ShowWatcher final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) {
                ScreenFit::Fit(*w);
                // Once more when the window manager has put its frame round the window.
                QTimer::singleShot(0, w, [w] { ScreenFit::Fit(*w); });
            }
        }
        return false;
    }
};

} // namespace

void ScreenFit::Fit(QWidget& window) {
    QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager adds (none known before the first show).
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = area.size() - frame;
    QSize size = window.size();
    if (size.width() > room.width() || size.height() > room.height()) {
        QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
        if (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize) least = size;
        if ((least.width() > room.width() || least.height() > room.height()) && wrapInScrollArea(window)) {
            least = window.minimumSizeHint();
            // Room for the scroll bar a cut side brings, so the other side needs none.
            const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
            if (size.height() > room.height()) size.rwidth() += bar;
            if (size.width() > room.width()) size.rheight() += bar;
        }
        size = size.boundedTo(room).expandedTo(least.boundedTo(room));
        window.resize(size);
    }
    // Onto the screen: the left and top edges win over the right and bottom ones.
    QPoint at = window.pos();
    const QSize outer = window.size() + frame;
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    if (at != window.pos()) window.move(at);
}

void ScreenFit::InstallForApplication() {
    static bool installed = false;
    if (!qApp || installed) return;
    installed = true;
    qApp->installEventFilter(new ShowWatcher(qApp));
}
