#pragma once

// Application-wide mode values: the open document's model code and the KSV640 display
// variants. Colour conversion and several exports read them without a document at hand;
// the document sets them whenever its model changes.
extern short CurrentKsvType;
extern bool Mono4Mode;
extern bool BlueMode;

// Puts the three values back to their start-up state (model 4, four-level mode on,
// blue mode off).
void ResetVzGlobals();
