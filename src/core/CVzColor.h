#pragma once
#include <QString>
#include <QtGlobal>

// One colour of an object or page: three levels and a transparent flag. Converts to the
// screen value of the chosen model (always reduced to what that terminal can show) and
// to each terminal's colour-code text. RGB values are R + 256 G + 65536 B; -1 is
// transparent.
class CVzColor {
public:
    CVzColor() = default;
    explicit CVzColor(qint32 rgb) { setRGBColor(rgb); }

    static qint32 BuleToMono(qint32 rgb);
    static qint32 MonoToBule(qint32 rgb);

    // Levels 0 to 3 each; the transparent flag is left as it is.
    void SetVzColor(int r, int g, int b);

    qint32 RGBColor() const;
    void setRGBColor(qint32 rgb);

    QString VzColor() const;           // KSV730: ",b,g,r,t"
    QString GetVzBitmapColor() const;  // two hex digits of 16r + 4g + b (levels as stored)
    QString GetVz256Color() const;     // KSV850/KSV740/demonstration code
    QString GetVzC256Color() const;    // C source code
    QString GetVz64Color() const;      // 64-colour code
    QString GetVzM16Color() const;     // grey level of the palette read-out

    short red() const { return m_r; }
    short green() const { return m_g; }
    short blue() const { return m_b; }
    bool isTransparent() const { return m_transparent; }

private:
    int luminance() const;

    short m_r = 0, m_g = 0, m_b = 0;
    bool m_transparent = false;
};
