#pragma once

#include <functional>

class CVzObject;
class QWidget;

// Opens the property dialog of an object's kind on obj (the caller's copy) and returns
// true when it was confirmed. Kinds without a dialog (plain box, ellipse) return true;
// kinds this editor has no dialog for return false.
// changed, when given, is called whenever a dialog that edits live (the text) changed
// the object, so the canvas can follow.
// It opens the dialog named in the editor's row of the kind (ui/main/EditorKinds).
bool EditObjectProperties(QWidget* parent, CVzObject& obj, const std::function<void()>& changed = {});
