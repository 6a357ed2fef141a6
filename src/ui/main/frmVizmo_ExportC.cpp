// "Cで出力": asks for the main C file and writes the four C source files beside it.
#include "ui/main/frmVizmo.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"

#include <QFileInfo>

void frmVizmo::FileExportC() {
    toIdle();
    QString path = askFile(true, QStringLiteral("Cで出力"), QString(), QStringLiteral("Cソースファイル(*.c)"));
    if (path.isEmpty()) return;
    // The file dialog may hand back a bare name; the main file is a .c file.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".c");
    try {
        m_doc->ExportCFiles(path);
    } catch (const EvzError& e) {
        m_ui->Message(QStringLiteral("書き出しに失敗しました\n") + e.message());
    }
}
