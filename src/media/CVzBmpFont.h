#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

// One glyph of a bitmap font: a one-bit image, rows from the top, the leftmost pixel in
// the most significant bit of its byte, each row padded to a multiple of four bytes. A
// set bit is ink, a clear bit is background. The glyph is empty until bits are given.
class CVzBmpFont {
public:
    // Glyphs are at most this many pixels wide and high.
    static constexpr int MaxSize = 48;

    CVzBmpFont() = default;

    bool IsEmpty() const { return m_empty; }
    // Sets the size and empties the glyph (all bits clear).
    void SetSize(int w, int h);
    void GetSize(int& w, int& h) const { w = m_width; h = m_height; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Bytes of one stored row: ceil(width / 8) rounded up to a multiple of 4.
    static int RowStride(int width) { return ((width + 7) / 8 + 3) / 4 * 4; }
    // The stored bits: RowStride(width) x height bytes.
    void GetArray(QByteArray& bytes) const { bytes = m_bits; }
    const QByteArray& bits() const { return m_bits; }
    // Takes the bits (RowStride(width) x height bytes, shorter input padded with clear
    // bits) and marks the glyph present.
    void SetArray(const QByteArray& bytes);
    // True when the pixel at (x, y) is ink.
    bool IsInk(int x, int y) const;

    // Imports a picture: "ClipBoard" the clipboard's image (only where a GUI application
    // runs), "RES<n>" the program's built-in picture n, anything else an image file.
    // With w and h non-zero the glyph keeps that size; with 0 x 0 it takes the image's
    // size, each edge limited to MaxSize. Pure black pixels become ink. False on
    // failure, with the reason in *error when given; the glyph is then left as it was.
    bool SetPicture(const QString& fname, int w, int h, QString* error = nullptr);
    // The same from an image at hand.
    bool SetImage(const QImage& image, int w, int h);
    // The image a picture name stands for (see SetPicture); a null image on failure,
    // with the reason in *error.
    static QImage LoadSource(const QString& fname, QString* error = nullptr);

    // Paints the ink pixels in colour (RGB value R + 256 G + 65536 B); the background
    // is left as it is. Size code 0 natural size, 1 double height, 2 double width and
    // height, 3 triple width and height; with w and h non-zero the glyph is stretched
    // into a w x h box instead.
    void PaintPicture(QPainter& hdc, int x, int y, qint32 colour, int size, int w = 0, int h = 0) const;
    // The box the glyph covers for a size code.
    static void ScaledSize(int width, int height, int size, int& w, int& h);

private:
    int m_width = 0;
    int m_height = 0;
    bool m_empty = true;
    QByteArray m_bits;
};
