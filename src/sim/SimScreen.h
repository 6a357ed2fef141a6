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
    // The ellipse inscribed in the box x1..x2 by y1..y2: one-dot outline and fill.
    void Ellipse(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill);
    // A box whose corners are quarter circles of radius r.
    void RoundBox(int x1, int y1, int x2, int y2, int r, SimColor outline, SimColor fill);
    // A one-dot straight line including both end dots.
    void Line(int x1, int y1, int x2, int y2, SimColor c);
    // Text from the character generator at (x, y): size code 0 to 3 enlarges each glyph
    // 1 to 4 times... as the command sets define it; pitch dots follow every character.
    // The back colour fills each cell unless transparent. Returns the width drawn.
    int Text(const SimFontRom& font, int x, int y, const QString& text, int size, int pitch, SimColor fore,
             SimColor back);
    // Copies an image with its top-left corner at (x, y), dot for dot.
    void Blit(int x, int y, const QImage& image);

private:
    QImage m_image;
};
