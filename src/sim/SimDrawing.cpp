#include "sim/SimCommands.h"

void SimCommands::AddDrawing(SimCommandSet&, int) {}
