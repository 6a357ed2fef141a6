#include "core/CVzDoc.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizmo"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vizmo"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
