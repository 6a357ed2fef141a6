#include "ui/dialogs/frmSplash.h"
#include "ui/main/QtLanguage.h"
#include "ui/main/ScreenFit.h"
#include "ui/main/VizmoIni.h"
#include "ui/main/frmVizmo.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizmo"));
    QApplication::setOrganizationName(QStringLiteral("Vizmo"));
    QApplication::setApplicationVersion(QStringLiteral(VIZMO_VERSION));
    InstallQtJapanese(app);
    // The interface is Japanese: use the desktop's Japanese Gothic face when present.
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        QFont f(QStringLiteral("IPAGothic"));
        f.setPointSize(QApplication::font().pointSize());
        QApplication::setFont(f);
    }

    // No window larger than the screen, however large the fonts or the scale.
    ScreenFit::InstallForApplication();

    frmSplash splash;
    splash.ShowCentered();
    frmVizmo w;
    w.SettingsPath = VizmoIni::DefaultPath();
    // The splash stays two seconds; the window is built meanwhile and events keep running.
    QEventLoop wait;
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    wait.exec();
    w.show();
    splash.close();
    // The whole command line names the project (a path with blanks needs no quotes).
    w.Startup(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return app.exec();
}
