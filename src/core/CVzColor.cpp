#include "core/CVzColor.h"

#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double roundEven(double v) { return std::nearbyint(v); }
int floorDiv(int v, int d) { return static_cast<int>(std::floor(static_cast<double>(v) / d)); }

// The platform's RGB composition: components above 255 count as 255, a negative one
// is refused.
std::optional<qint32> composeRGB(double r, double g, double b) {
    if (r < 0 || g < 0 || b < 0) return std::nullopt;
    auto clip = [](double v) { return static_cast<qint32>(v > 255 ? 255 : v); };
    return clip(r) + 256 * clip(g) + 65536 * clip(b);
}

int R(qint32 c) { return c & 0xFF; }
int G(qint32 c) { return (c >> 8) & 0xFF; }
int B(qint32 c) { return (c >> 16) & 0xFF; }

} // namespace

qint32 CVzColor::MonoToBule(qint32 c) {
    return composeRGB(R(c), roundEven(G(c) * 0.85), roundEven((B(c) / 2.0 + 128) * 0.85)).value_or(0);
}

qint32 CVzColor::BuleToMono(qint32 c) {
    auto undo = [](qint32 v) { return composeRGB(R(v), roundEven(G(v) / 0.85), roundEven((B(v) / 0.85 - 128) * 2)); };
    if (auto v = undo(c)) return *v;
    return undo(MonoToBule(c)).value_or(0);
}

void CVzColor::SetVzColor(int r, int g, int b) {
    m_r = static_cast<short>(85 * r);
    m_g = static_cast<short>(85 * g);
    m_b = static_cast<short>(85 * b);
}

void CVzColor::setRGBColor(qint32 c) {
    if (c == -1) {
        m_transparent = true;
        return;
    }
    m_transparent = false;
    m_r = static_cast<short>(R(c));
    if (BlueMode && CurrentKsvType == 5 && c == MonoToBule(R(c) * 0x010101)) {
        // A tinted grey, as this class shows it: store the grey itself, since undoing the
        // tint by formula can land a level off and move the colour into the next grey.
        m_g = m_b = m_r;
    } else if (BlueMode && CurrentKsvType == 5) {
        m_g = static_cast<short>(roundEven(G(c) / 0.85));
        m_b = static_cast<short>(roundEven((B(c) / 0.85 - 128) * 2));
    } else {
        m_g = static_cast<short>(G(c));
        m_b = static_cast<short>(B(c));
    }
}

int CVzColor::luminance() const { return static_cast<int>(roundEven(0.299 * m_r + 0.587 * m_g + 0.114 * m_b)); }

qint32 CVzColor::RGBColor() const {
    if (m_transparent) return -1;
    std::optional<qint32> v;
    if (CurrentKsvType == 0) {
        v = composeRGB(85 * floorDiv(m_r, 64), 85 * floorDiv(m_g, 64), 85 * floorDiv(m_b, 64));
    } else if (CurrentKsvType == 5) {
        // The grey the terminal shows for the level the script sends (see GetVz256Color),
        // so that the value saved and read back stays the same grey: in sixteen-level mode
        // level Y / 16 shown as 17 x level, in four-level mode 0, 80, 160 or 240.
        const int Y = std::clamp(luminance(), 0, 255);
        const int L = Mono4Mode ? 80 * floorDiv(Y, 80) : 17 * floorDiv(Y, 16);
        v = composeRGB(L, L, L);
        if (v && BlueMode) v = MonoToBule(*v);
    } else {
        v = composeRGB(36 * floorDiv(m_r, 32), 36 * floorDiv(m_g, 32), 85 * floorDiv(m_b, 64));
    }
    return v.value_or(0);
}

QString CVzColor::VzColor() const {
    // Written for every KSV730 drawing command: built without placeholder parsing.
    QString t;
    t.reserve(12);
    for (int level : {floorDiv(m_b, 64), floorDiv(m_g, 64), floorDiv(m_r, 64)}) {
        t += QLatin1Char(',');
        if (level >= 0 && level <= 9)
            t += QLatin1Char(char('0' + level));
        else
            t += QString::number(level);
    }
    t += m_transparent ? QLatin1String(",1") : QLatin1String(",0");
    return t;
}

QString CVzColor::GetVzBitmapColor() const { return Vizmo_Define::Hex2(16 * m_r + 4 * m_g + m_b); }

QString CVzColor::GetVz256Color() const {
    if (m_transparent) return QStringLiteral("P");
    if (CurrentKsvType == 5) {
        int v = std::clamp(luminance(), 0, 255);  // levels undone from a tint can pass 255
        if (Mono4Mode) v = static_cast<int>(roundEven(80.0 * floorDiv(v, 80)));
        return Vizmo_Define::Hex2(floorDiv(v, 16));
    }
    return Vizmo_Define::Hex2(32 * floorDiv(m_r, 32) + 4 * floorDiv(m_g, 32) + floorDiv(m_b, 64));
}

QString CVzColor::GetVzC256Color() const {
    if (m_transparent) return QStringLiteral("VZCOLOR_TARNSPARENT");
    return QStringLiteral("0x") + Vizmo_Define::Hex2(32 * floorDiv(m_r, 32) + 4 * floorDiv(m_g, 32) + floorDiv(m_b, 64));
}

QString CVzColor::GetVz64Color() const {
    if (m_transparent) return QStringLiteral("P");
    return Vizmo_Define::Hex2(16 * floorDiv(m_r, 64) + 4 * floorDiv(m_g, 64) + floorDiv(m_b, 64));
}

QString CVzColor::GetVzM16Color() const {
    if (m_transparent) return QStringLiteral("P");
    return QString::number(static_cast<int>(roundEven(luminance() / 16.0)));
}
