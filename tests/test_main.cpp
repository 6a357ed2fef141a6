#include <QDir>
#include <QGuiApplication>
#ifdef VIZMO_WIDGET_TESTS
#include <QApplication>
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program gets a QGuiApplication on the offscreen platform, so QImage,
// QPainter and fonts behave as in the editor. Each process also gets its own per-user
// folders (configuration, data, cache, runtime): tests that run in parallel never share
// files such as the checksum scratch file, and none touches the real user's settings.
// Programs the tests start inherit them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (home.isValid()) {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = home.filePath(QString::fromLatin1(name));
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(name, QFile::encodeName(dir));
        }
    }
#ifdef VIZMO_WIDGET_TESTS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
