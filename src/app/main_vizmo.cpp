#include "ui/main/frmVizmo.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizmo"));
    QApplication::setOrganizationName(QStringLiteral("Vizmo"));
    QApplication::setApplicationVersion(QStringLiteral(VIZMO_VERSION));
    // The interface is Japanese: use the desktop's Japanese Gothic face when present.
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        QFont f(QStringLiteral("IPAGothic"));
        f.setPointSize(QApplication::font().pointSize());
        QApplication::setFont(f);
    }
    frmVizmo w;
    w.show();
    // The whole command line names the project (a path with blanks needs no quotes).
    QStringList args = QApplication::arguments().mid(1);
    w.Startup(args.join(QLatin1Char(' ')));
    return app.exec();
}
