#pragma once
// Pieces the widget readers share: reading the fixed lines of a widget, colours and
// memory references, the looks that switches and lamps draw with, and text drawn into a
// box the way the terminal's display fields do.
#include "sim/SimCommands.h"
#include "sim/SimItem.h"
#include "sim/SimMemory.h"
#include "sim/SimScreen.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace SimWidgetParts {

// Coordinates outside this range are refused: no screen is that large, and the
// drawing code may then work in plain ints.
constexpr int kCoordLimit = 32767;

// Takes the next line, which must be `word` with exactly `fields` fields (no text
// operand). Reports the line (or the opening line when the script ends) and returns
// false otherwise.
bool Take(SimBuild& b, const SimCmd& open, const QString& word, int fields, SimCmd* out);
// Field i as a whole number within lo..hi; reports the line when it is not.
bool IntIn(SimBuild& b, const SimCmd& c, int i, int lo, int hi, int* out, const char* what);
bool Coord(SimBuild& b, const SimCmd& c, int i, int* out);
bool ColorField(SimBuild& b, const SimCmd& c, int i, SimColor* out);
// A counter (or text) memory reference; "未設定" is accepted as no memory.
bool RefField(SimBuild& b, const SimCmd& c, int i, SimRef::Kind kind, SimRef* out);

// What one look of a switch or lamp draws: the drawing commands written behind a prefix
// ("SU,DB,...", "LT,DO,..."), read by the page's own drawing commands.
class Look {
public:
    void Paint(SimScreen& screen, const SimTerminal& t) const;
    bool Empty() const { return m_items.empty(); }
    std::vector<std::unique_ptr<SimItem>> m_items;
};

// Reads the lines that follow as long as their word is `prefix`, each being a drawing
// command behind "prefix,". Lines that are not drawing commands are reported.
void ReadLook(SimBuild& b, const QString& prefix, Look* look);
// True for the words that open widgets: a look may not hold another widget.
bool IsWidgetWord(const QString& word);

// Width of a text in the terminal's fonts: 8 or 16 dots a character by its kind, times
// the size code's widening, and the pitch after every character.
int TextWidth(const QString& text, int size, int pitch);
// Draws text into the box only (nothing outside it changes): alignment 0 left, 1 right,
// 2 centre within the box width.
void TextInBox(SimScreen& screen, const SimTerminal& t, const QRect& box, const QString& text, int size,
               int pitch, int alignment, SimColor fore, SimColor back);

// Registration of the parts in SimSwitch.cpp.
void AddSwitches(SimCommandSet& set, int model);

} // namespace SimWidgetParts
