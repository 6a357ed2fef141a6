#pragma once
#include "sim/SimAction.h"
#include "sim/SimItem.h"
#include "sim/SimScreen.h"

#include <memory>
#include <vector>

// A page as the terminal keeps it after reading its frame.
struct SimPage {
    int slot = 0;
    int line = 0;
    SimColor background = SimColor::Of(0xFFFFFFFF);
    SimActions entry;                   // run when the page opens
    std::vector<SimIoWatch> io;         // the page's own watches, common ones first
    std::vector<SimCondition> handlers; // tried in order; the first that holds runs
    std::vector<std::unique_ptr<SimItem>> items;
};
