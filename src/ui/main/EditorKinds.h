#pragma once
#include <QString>

#include <functional>
#include <span>

class CVzObject;
class QWidget;
struct ObjectKind;

// The editor's side of each kind of page object, one row each, keyed by the model's file
// keyword: the creation tools (button keys) that make it and its property dialog.
struct EditorKind {
    const char* keyword;  // the model row's file keyword
    // The tool keys that make the kind, separated by blanks; empty when no tool does.
    const char* tools;
    // Opens the property dialog on obj and returns true when it was confirmed; null for a
    // kind this editor has no dialog for (its properties cannot be edited).
    bool (*edit)(QWidget* parent, CVzObject& obj, const std::function<void()>& changed);
};

namespace EditorKinds {

std::span<const EditorKind> All();
// The row of a model kind (by its file keyword), or null.
const EditorKind* ByKeyword(const QString& keyword);
// The model kind a tool key makes, or null for a key that is no creation tool.
const ObjectKind* KindOfTool(const QString& toolKey);

} // namespace EditorKinds
