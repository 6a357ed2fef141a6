#pragma once
#include "media/CVzFontSet.h"

#include <QDialog>

#include <array>
#include <functional>

class CVzUi;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class ucNumberCounter;

// "ビットマップフォント登録": edits a copy of one bitmap font set. The size is chosen
// with "決定" (or taken from the first glyph registered), each glyph is taken from the
// clipboard or an image file, and the set can be saved to and read from a font file.
// "OK" is accepted only when all 13 glyphs are present.
class frmBmpFonts : public QDialog {
    Q_OBJECT
public:
    explicit frmBmpFonts(CVzUi& ui, QWidget* parent = nullptr);

    // Opens the dialog modally on a copy of set; on "OK" the copy replaces set and the
    // result is true.
    static bool showform(CVzFontSet& set, int setNo, CVzUi& ui, QWidget* parent);

    void setFontSet(const CVzFontSet& set, int setNo);
    const CVzFontSet& fontSet() const { return m_set; }

    // Imports glyph num from a picture name ("ClipBoard" or a file), as the glyph menu
    // does; tells the user when it fails.
    bool ImportGlyph(int num, const QString& fname);
    // Where the glyph picture chooser opens: the folder of the last glyph picture taken
    // from a file in this session, else the working folder.
    static QString GlyphFolder();
    // "保存": writes the set to path (".ibf" added when the name has no extension),
    // asking before an existing file is replaced. "読み込み": reads the set from path.
    bool SaveToFile(const QString& path);
    bool LoadFromFile(const QString& path);

    // The file choosers (an empty path cancels); tests replace them.
    std::function<QString()> chooseImageFile;
    std::function<QString()> chooseOpenFile;
    std::function<QString()> chooseSaveFile;

    ucNumberCounter* txtWidth() const { return m_width; }
    ucNumberCounter* txtHeight() const { return m_height; }
    QPushButton* cmdDecide() const { return m_decide; }
    QPushButton* cmdModify() const { return m_modify; }
    QPushButton* glyphButton(int num) const { return m_glyphButtons.at(static_cast<size_t>(num)); }
    // The menu a glyph button opens, and the glyph it acts on.
    QMenu* glyphMenu() const { return m_glyphMenu; }
    int menuGlyph() const { return m_menuGlyph; }
    QLabel* picFonts() const { return m_preview; }
    QAction* mnuSave() const { return m_save; }
    QAction* mnuOpen() const { return m_open; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void refresh();
    void decide();
    void modify();
    void tryAccept();
    QString startFolder() const;

    CVzUi& m_ui;
    CVzFontSet m_set;
    int m_setNo = 0;
    int m_menuGlyph = -1;
    ucNumberCounter* m_width;
    ucNumberCounter* m_height;
    QPushButton* m_decide;
    QPushButton* m_modify;
    std::array<QPushButton*, CVzFontSet::Glyphs> m_glyphButtons{};
    QMenu* m_glyphMenu;
    QLabel* m_preview;
    QAction* m_save = nullptr;
    QAction* m_open = nullptr;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
