#pragma once
#include <QImage>
#include <QString>

class SimFontRom;

// A colour as the terminal shows it, or transparent (nothing is drawn).
struct SimColor {
    QRgb rgb = 0xFF000000;
    bool transparent = false;
    static SimColor None() { return SimColor{0xFF000000, true}; }
    static SimColor Of(QRgb rgb) { return SimColor{rgb | 0xFF000000u, false}; }
};

// The terminal's display memory and its drawing engine. Coordinates are screen dots;
// a shape given by two corners covers both corner dots. Everything outside the screen is
// cut off; nothing is blended.
class SimScreen {
public:
    SimScreen() = default;
    explicit SimScreen(QSize size);

    QSize Size() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }

    void Clear(SimColor c);
    void Dot(int x, int y, SimColor c);
    // The dots x1..x2 by y1..y2 (corners in any order).
    void FillBox(int x1, int y1, int x2, int y2, SimColor c);
    // A box: one-dot outline, inside filled. Either colour may be transparent.
    void Box(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill);
    // The ellipse inscribed in the box x1..x2 by y1..y2: one-dot outline and fill. A box
    // of an even number of dots across is widened by one so the ellipse stays symmetric.
    void Ellipse(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill);
    // A box whose corners are quarter circles of radius r (cut to half the shorter side).
    void RoundBox(int x1, int y1, int x2, int y2, int r, SimColor outline, SimColor fill);
    // A one-dot straight line including both end dots.
    void Line(int x1, int y1, int x2, int y2, SimColor c);
    // A raised frame `rings` dots wide on the edge of x1..x2 by y1..y2: upper and left
    // sides in one colour, lower and right in the other.
    void Frame3D(int x1, int y1, int x2, int y2, int rings, SimColor upperLeft, SimColor lowerRight);
    // Text from the character generator with its top-left corner at (x, y). Size code 0
    // draws 8 x 16 cells (16 x 16 for a full-width character), 1 doubles the height, 2
    // doubles both, 3 triples both; pitch dots follow every character. A transparent back
    // leaves the dots around the glyphs alone, a transparent fore the glyph dots. Returns
    // the width taken, pitch included.
    int Text(const SimFontRom& font, int x, int y, const QString& text, int size, int pitch, SimColor fore,
             SimColor back);
    // Copies an image with its top-left corner at (x, y), dot for dot.
    void Blit(int x, int y, const QImage& image);

private:
    // One horizontal run of dots, cut to the screen.
    void Span(qint64 x1, qint64 x2, qint64 y, SimColor c);
    // Ring i (0 outermost) of a raised frame.
    void Frame3DRing(int x1, int y1, int x2, int y2, qint64 i, SimColor upperLeft, SimColor lowerRight);
    // Draws a shape that is one run per row, symmetric left to right, in a W x H box.
    template <typename Inset>
    void RowShape(qint64 left, qint64 top, qint64 W, qint64 H, Inset inset, SimColor outline, SimColor fill);

    QImage m_image;
};
