#pragma once
#include <QIcon>
#include <QString>

// The tool-bar pictures, drawn at run time so that they follow the screen's scale:
// one small picture per button key ("RECT", "ELLIPSE", "SAVE", ...).
namespace ToolIcons {
QIcon ForKey(const QString& key);
}
