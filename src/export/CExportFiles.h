#pragma once
#include <QString>

// The names the C export derives from the chosen main file.
namespace CExportFiles {

struct Names {
    QString base;  // folder and name without extension: base + ".h", base + "Buttons.c" ...
    QString name;  // the name alone, as the includes use it
};

// "C:\\work\\panel.c" gives base "C:\\work\\panel" and name "panel". The name is the file
// name up to its first full stop; full stops in folder names are kept.
Names NamesOf(const QString& mainPath);

} // namespace CExportFiles
