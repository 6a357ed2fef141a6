#include "sim/SimCommands.h"

void SimCommands::AddWidgets(SimCommandSet&, int) {}
