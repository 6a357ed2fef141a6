#pragma once
#include <QImage>

#include <map>

// What the script's head loads into the terminal's flash: numbered pictures and the
// glyphs of the bitmap font sets.
struct SimMedia {
    std::map<int, QImage> pictures;                            // picture number -> dots
    std::map<int, std::map<char16_t, QImage>> fontGlyphs;      // font set -> character -> dots
};
