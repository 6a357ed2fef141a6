/*
 * Builds a borderless, stay-on-top start-up window. Its picture is composed at run time from the
 * resource icon and the program name, and a label below shows the version text. VersionNumbers
 * normalises any version string to three dot-separated parts. ProgramIcon registers the resources
 * once before loading the icon. ShowCentered moves the window to the centre of its screen's
 * available area.
 */
#include "ui/dialogs/frmSplash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

// The resources live in the editor's static library; their registration must be
// pulled in by name.
static void initVizmoResources() { Q_INIT_RESOURCE(vizmo); }

#ifndef VIZMO_VERSION
// Used only when the build supplies no version.
#define VIZMO_VERSION "0.0.0"
#endif

namespace {

// The splash picture: the icon drawn large beside the program's name.
QPixmap splashPicture() {
    const int side = 160;
    // 420 pixels wide and side + 20 = 180 tall, which leaves a 10-pixel margin around the icon
    // drawn at (10, 10).
    QPixmap picture(420, side + 20);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(10, 10, frmSplash::ProgramIcon(side));
    QFont name = p.font();
    name.setPixelSize(72);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(0x2b, 0x3a, 0x55));
    // The name fills the area right of the icon: x from 180, width 420 − 160 − 30 = 230.
    p.drawText(QRect(side + 20, 0, picture.width() - side - 30, picture.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Vizmo"));
    return picture;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(new QLabel(this)),
      m_version(new QLabel(VersionText(), this)) {
    setObjectName(QStringLiteral("frmSplash"));
    // The window appears without taking focus from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    m_picture->setObjectName(QStringLiteral("picLogo"));
    m_picture->setPixmap(splashPicture());
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont bold = m_version->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_version->setFont(bold);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_picture);
    layout->addWidget(m_version);
    // Fixed at the size the filled layout asks for.
    setFixedSize(sizeHint());
}

QString frmSplash::VersionNumbers() {
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral(VIZMO_VERSION);
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 3) parts << QStringLiteral("0");
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

QString frmSplash::VersionText() { return QStringLiteral("Version ") + VersionNumbers(); }

QPixmap frmSplash::ProgramIcon(int side) {
    // A function-local static is initialised once, so the resources are registered on the first
    // call and before the first load.
    static const bool registered = (initVizmoResources(), true);
    Q_UNUSED(registered);
    return QPixmap(QStringLiteral(":/vizmo/vizmo.png"))
        .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void frmSplash::ShowCentered() {
    // screen() can be null before the window is shown; the primary screen is used then, and with
    // no screen at all the window is shown where it is.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
}
