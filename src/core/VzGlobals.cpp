/*
 * Defines the three mode globals; ResetVzGlobals restores their initial values.
 */
#include "core/VzGlobals.h"

short CurrentKsvType = 4;
bool Mono4Mode = true;
bool BlueMode = false;

void ResetVzGlobals() {
    CurrentKsvType = 4;
    Mono4Mode = true;
    BlueMode = false;
}
