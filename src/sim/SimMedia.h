#pragma once
#include <QImage>

#include <map>

// What the script's head loads into the terminal's flash: numbered pictures and the
// glyphs of the bitmap font sets.
struct SimMedia {
    std::map<int, QImage> pictures;                            // picture number -> dots (RGB32)
    // font set (0 to 2) -> character ('0' to '9', '-', '+', '.') -> glyph: a Format_Mono
    // image of the set's size whose pixel index 1 is ink, 0 background.
    std::map<int, std::map<char16_t, QImage>> fontGlyphs;
};
