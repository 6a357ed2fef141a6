#include "sim/SimCommands.h"

void SimCommands::AddKsv730(SimCommandSet&) {}
