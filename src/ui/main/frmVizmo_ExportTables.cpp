// The memory tables (CSV) and the project document (HTML) of the file and memory menus.
#include "ui/main/frmVizmo.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"

#include <QDir>
#include <QFileInfo>

// Saves under a new name first, then writes the memory tables beside the saved project. The
// command stops without writing anything if the user does not answer Yes, if the save as is
// cancelled or fails, or if no file name is set.
void frmVizmo::MemoryCsv() {
    toIdle();
    if (m_ui->Question(QStringLiteral("現在作成中のデータを保存後、\nメモリのリストをCSV形式で出力します。\nよろしいですか？")) !=
        CVzUi::Answer::Yes)
        return;
    if (!FileSaveAs()) return;
    // The tables take their folder and base name from the saved project, so a file name is still
    // required after the save.
    if (m_fileName.isEmpty()) {
        m_ui->Message(QStringLiteral("編集中のデータを保存して、実行してください"));
        return;
    }
    QStringList files;
    try {
        files = m_doc->WriteCsvFiles(m_folder, CVzDoc::TableBaseName(m_fileName));
    } catch (const EvzError& e) {
        m_ui->Message(e.message());
        return;
    }
    const QStringList captions = {
        QStringLiteral("メモリ読みするオブジェクトリスト　："), QStringLiteral("メモリ書込みするオブジェクトリスト　："),
        QStringLiteral("カウンタメモリリスト　："), QStringLiteral("テキストメモリリスト　："),
        QStringLiteral("ｸﾞﾗﾌメモリリスト　："),
    };
    QString text = QStringLiteral("以下のファイルが出力されました\n");
    // Captions and returned paths are paired by position. If the document returns fewer than five
    // paths, only those get a line, and any path beyond the fifth is not listed.
    for (int i = 0; i < captions.size() && i < files.size(); ++i)
        text += QLatin1Char('\n') + captions[i] + QDir::toNativeSeparators(files[i]);
    m_ui->Message(text);
}

void frmVizmo::FileDocument() {
    toIdle();
    QString path = askFile(true, QStringLiteral("ドキュメント生成"), QString(), QStringLiteral("*.html"));
    if (path.isEmpty()) return;
    // A bare name becomes name.html; a name that already has any suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".html");
    try {
        m_doc->WriteDocument(path);
    } catch (const EvzError& e) {
        m_ui->Message(e.message());
    }
}
