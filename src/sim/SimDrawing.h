#pragma once
#include "sim/SimScreen.h"

#include <QString>

class SimBuild;
struct SimCmd;
class SimTerminal;

// A text line of the drawing commands ("DO,size,pitch,x,y,fore,back,'text"), also the
// form a switch or lamp gives its labels after its own prefix ("LT,DO,...").
struct SimText {
    int size = 0, pitch = 0, x = 0, y = 0;
    SimColor fore, back;
    QString text;

    void Paint(SimScreen& screen, const SimTerminal& terminal) const;
};

namespace SimDrawing {
// Reads the DO fields that start at field `first` of c (the word "DO" itself is field
// first - 1, or the command's word when first is 0) and the text operand. Reports what
// is wrong through b and returns false.
bool ReadText(SimBuild& b, const SimCmd& c, int first, SimText* out);
} // namespace SimDrawing
