#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test program gets a QGuiApplication on the offscreen platform, so QImage,
// QPainter and fonts behave as in the editor.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
