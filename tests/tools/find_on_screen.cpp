// Test tool: grabs the whole X screen and looks for an exact copy of a picture on it.
//   find_on_screen PICTURE.png [--crop X,Y,W,H] [--save SHOT.png]
// Exit 0 when every dot of the (cropped) picture appears somewhere on the screen, 1 when
// not, 2 on a usage or file error. Used to check that the editor shows a page dot for dot.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

#include <cstdio>

namespace {

bool matchesAt(const QImage& screen, const QImage& needle, int x0, int y0) {
    for (int y = 0; y < needle.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(screen.constScanLine(y0 + y)) + x0;
        const QRgb* n = reinterpret_cast<const QRgb*>(needle.constScanLine(y));
        for (int x = 0; x < needle.width(); ++x)
            if ((s[x] & 0xffffff) != (n[x] & 0xffffff)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: find_on_screen PICTURE.png [--crop X,Y,W,H] [--save SHOT.png]\n");
        return 2;
    }
    QImage needle(args[0]);
    if (needle.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
        return 2;
    }
    QString save;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--crop")) {
            const QStringList v = args[i + 1].split(QLatin1Char(','));
            if (v.size() != 4) return 2;
            needle = needle.copy(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        } else if (args[i] == QLatin1String("--save")) {
            save = args[i + 1];
        }
    }
    needle = needle.convertToFormat(QImage::Format_RGB32);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 2;
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!save.isEmpty()) shot.save(save);
    for (int y = 0; y + needle.height() <= shot.height(); ++y)
        for (int x = 0; x + needle.width() <= shot.width(); ++x)
            if (matchesAt(shot, needle, x, y)) {
                std::printf("found at %d,%d\n", x, y);
                return 0;
            }
    return 1;
}
