#pragma once
#include <QPoint>
#include <QRect>

class SimScreen;
class SimTerminal;

// Something a page shows: a drawing command, or a widget that the terminal animates
// from its memories and the touch panel. The page is drawn by painting its items in the
// order the script gave them.
class SimItem {
public:
    virtual ~SimItem() = default;
    virtual void Paint(SimScreen& screen, const SimTerminal& terminal) const = 0;
    // Where a touch reaches this item; empty when it takes none.
    virtual QRect TouchArea() const { return {}; }
    virtual void Press(SimTerminal&, QPoint) {}
    virtual void Release(SimTerminal&) {}
    // Called every 100 ms while the item stays pressed; heldMs counts from the press.
    virtual void Hold(SimTerminal&, int /*heldMs*/) {}
    // True when what the item shows follows the clock (repainted every second).
    virtual bool FollowsClock() const { return false; }
};
