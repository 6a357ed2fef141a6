/*
 * Builds tool-bar and menu icons from a tool key. ForKey tries, in order, a standard style icon, a
 * picture drawn in code, an SVG picture from the vizmo resource, and finally the key's letters.
 * drawn and lettered share a 24-pixel transparent canvas and a dark antialiased pen 1.6 wide, so
 * the code-drawn icons match one another.
 */
#include "ui/main/ToolIcons.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this file-level helper registers the
// resource that holds the SVG pictures.
static void initToolPictures() { Q_INIT_RESOURCE(vizmo); }

namespace ToolIcons {

namespace {
QPixmap canvas() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    return pm;
}

QIcon drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(30, 30, 30), 1.6));
    draw(p);
    return QIcon(pm);
}

// The pictures of the drawing tools are kept as SVG; Qt's SVG icon engine draws them at
// whatever size and interface scale a tool bar or menu asks for, so they stay sharp. Without
// that engine (or the picture) the tool keeps its letters.
QIcon pictured(const QString& key) {
    initToolPictures();
    // The key is lower-cased for the file name, so "METER" looks for :/vizmo/tools/meter.svg.
    const QString path = QStringLiteral(":/vizmo/tools/%1.svg").arg(key.toLower());
    if (!QFile::exists(path)) return QIcon();
    QIcon icon(path);
    // Rendering once at 24 pixels shows whether the SVG can be drawn; a null pixmap sends the
    // caller on to the letters.
    if (icon.pixmap(QSize(24, 24)).isNull()) return QIcon();
    return icon;
}

QIcon lettered(const QString& text) {
    return drawn([&](QPainter& p) {
        QFont f = p.font();
        // Three or more characters use 8 pixels so "MTR" or "123" fit the 24-pixel width; one or
        // two characters use 11.
        f.setPixelSize(text.size() > 2 ? 8 : 11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
    });
}
} // namespace

// Every key gets some icon, since an unknown key ends in its first characters.
QIcon ForKey(const QString& key) {
    QStyle* s = QApplication::style();
    // Shared fill for the shape icons; the lambdas capture it by reference, which holds because
    // drawn runs them before it returns.
    const QColor fill(120, 170, 230);
    if (key == QLatin1String("NEW")) return s->standardIcon(QStyle::SP_FileIcon);
    if (key == QLatin1String("OPEN")) return s->standardIcon(QStyle::SP_DialogOpenButton);
    if (key == QLatin1String("SAVE")) return s->standardIcon(QStyle::SP_DialogSaveButton);
    if (key == QLatin1String("PRINT"))
        return drawn([](QPainter& p) {
            p.drawRect(6, 3, 12, 7);
            p.drawRect(3, 10, 18, 8);
            p.drawRect(6, 15, 12, 6);
        });
    if (key == QLatin1String("RECT")) return drawn([&](QPainter& p) { p.setBrush(fill); p.drawRect(3, 5, 18, 14); });
    if (key == QLatin1String("ROUNDRECT"))
        return drawn([&](QPainter& p) { p.setBrush(fill); p.drawRoundedRect(3, 5, 18, 14, 5, 5); });
    if (key == QLatin1String("ELLIPSE")) return drawn([&](QPainter& p) { p.setBrush(fill); p.drawEllipse(3, 5, 18, 14); });
    if (key == QLatin1String("3DRECT"))
        return drawn([&](QPainter& p) {
            // A light face, then a dark block shifted 3 pixels that shows along the right and
            // bottom edges, then the coloured face over both.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 240, 240));
            p.drawRect(3, 5, 18, 14);
            p.setBrush(QColor(90, 90, 90));
            p.drawRect(6, 8, 15, 11);
            p.setBrush(fill);
            p.drawRect(6, 8, 12, 8);
        });
    if (key == QLatin1String("EMBOSS"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(QColor(90, 90, 90), 2));
            p.drawRect(4, 6, 16, 12);
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(6, 8, 12, 8);
        });
    if (key == QLatin1String("TWOPOINT")) return drawn([](QPainter& p) { p.drawLine(4, 20, 20, 4); });
    if (key == QLatin1String("ANYPOINT"))
        return drawn([](QPainter& p) { p.drawPolyline(QPolygon({QPoint(3, 20), QPoint(9, 6), QPoint(15, 16), QPoint(21, 4)})); });
    if (key == QLatin1String("STROKE"))
        return drawn([](QPainter& p) {
            QPainterPath path(QPointF(3, 16));
            path.cubicTo(8, 2, 14, 24, 21, 8);
            p.drawPath(path);
        });
    if (key == QLatin1String("CUT")) return lettered(QStringLiteral("✂"));
    if (key == QLatin1String("COPY"))
        return drawn([](QPainter& p) {
            p.drawRect(4, 4, 11, 13);
            p.setBrush(Qt::white);
            p.drawRect(9, 8, 11, 13);
        });
    if (key == QLatin1String("PAST"))
        return drawn([](QPainter& p) {
            p.setBrush(QColor(200, 160, 90));
            p.drawRect(4, 4, 14, 17);
            p.setBrush(Qt::white);
            p.drawRect(9, 9, 11, 12);
        });
    if (key == QLatin1String("SELECTAREA"))
        return drawn([](QPainter& p) {
            p.setPen(QPen(QColor(30, 30, 30), 1.4, Qt::DashLine));
            p.drawRect(3, 4, 18, 16);
        });
    // ZUP draws the outlined back rectangle first and the filled one on top; ZDOWN draws the
    // filled one first and covers it with a white one.
    if (key == QLatin1String("ZUP")) return drawn([&](QPainter& p) { p.drawRect(3, 9, 12, 11); p.setBrush(fill); p.drawRect(9, 3, 12, 11); });
    if (key == QLatin1String("ZDOWN")) return drawn([&](QPainter& p) { p.setBrush(fill); p.drawRect(9, 3, 12, 11); p.setBrush(Qt::white); p.drawRect(3, 9, 12, 11); });
    if (key == QLatin1String("GRIDE"))
        return drawn([](QPainter& p) {
            // A 5 x 5 grid of dots, 4 pixels apart.
            for (int i = 4; i <= 20; i += 4) {
                p.drawPoint(i, 4); p.drawPoint(i, 8); p.drawPoint(i, 12); p.drawPoint(i, 16); p.drawPoint(i, 20);
            }
        });
    if (key == QLatin1String("SNAP"))
        return drawn([&](QPainter& p) {
            // A sparser 3 x 3 grid of dots 8 apart, with a filled square reaching from the corner
            // dot to the next.
            for (int i = 4; i <= 20; i += 8) { p.drawPoint(i, 4); p.drawPoint(i, 12); p.drawPoint(i, 20); }
            p.setBrush(fill);
            p.drawRect(4, 4, 8, 8);
        });
    if (key == QLatin1String("COM")) return lettered(QStringLiteral("COM"));
    if (key == QLatin1String("TREE"))
        return drawn([](QPainter& p) {
            p.drawLine(6, 4, 6, 20);
            p.drawLine(6, 10, 14, 10);
            p.drawLine(6, 18, 14, 18);
            p.drawRect(14, 7, 6, 6);
            p.drawRect(14, 15, 6, 6);
        });
    if (key == QLatin1String("SETLAYOUT"))
        return drawn([&](QPainter& p) {
            p.drawLine(4, 2, 4, 22);
            p.setBrush(fill);
            p.drawRect(4, 5, 14, 5);
            p.drawRect(4, 14, 9, 5);
        });
    // Only keys not drawn above reach the SVG lookup.
    const QIcon picture = pictured(key);
    if (!picture.isNull()) return picture;
    // Built once on first use; these letters stand in when a key has no SVG picture.
    static const QHash<QString, QString> letters = {
        {QStringLiteral("BITMAP"), QStringLiteral("BMP")}, {QStringLiteral("TEXT"), QStringLiteral("A")},
        {QStringLiteral("SW"), QStringLiteral("SW")},        {QStringLiteral("COUNTER"), QStringLiteral("123")},
        {QStringLiteral("TEXTBOX"), QStringLiteral("Ab")},   {QStringLiteral("LAMP"), QStringLiteral("●")},
        {QStringLiteral("METER"), QStringLiteral("MTR")},    {QStringLiteral("TREND"), QStringLiteral("TRD")},
        {QStringLiteral("TENKEY"), QStringLiteral("10K")},   {QStringLiteral("ALPHAKEY"), QStringLiteral("ABC")},
        {QStringLiteral("KANAKEY"), QStringLiteral("ｶﾅ")},   {QStringLiteral("BARGRAPH"), QStringLiteral("BAR")},
        {QStringLiteral("CHARTGRAPH"), QStringLiteral("CHT")}, {QStringLiteral("CLOCK"), QStringLiteral("CLK")},
        {QStringLiteral("CALENDAR"), QStringLiteral("CAL")},
    };
    // Any other key shows its first three characters; "SW730" becomes "SW7".
    return lettered(letters.value(key, key.left(3)));
}

} // namespace ToolIcons
