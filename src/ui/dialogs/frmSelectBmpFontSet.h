#pragma once
#include "media/CVzFontSets.h"

#include <QDialog>

#include <array>

class CVzDoc;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄの選択": the document's three bitmap font sets, one row each with its
// glyphs. A click on a row selects it, a double click opens the registration dialog on
// it, "削除" empties the selected set, and "Ok" takes the selected set when complete.
class frmSelectBmpFontSet : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectBmpFontSet(CVzDoc& doc, QWidget* parent = nullptr);

    // Opens the dialog with set n selected (none when n is negative) and returns the set
    // chosen with "Ok", or -1 on "ｷｬﾝｾﾙ".
    static int showform(CVzDoc& doc, int n, QWidget* parent);

    // The selected set, -1 when none; selecting -1 (or any number outside 0..2) clears.
    int selected() const;
    void setSelected(int n);
    // Redraws the rows from the document's sets.
    void refresh();

    QRadioButton* optSet(int n) const { return m_options.at(static_cast<size_t>(n)); }
    QLabel* picSet(int n) const { return m_pictures.at(static_cast<size_t>(n)); }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* cmdDelete() const { return m_delete; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tryAccept();
    void eraseSelected();

    CVzDoc& m_doc;
    QButtonGroup* m_group;
    std::array<QRadioButton*, CVzFontSets::Sets> m_options{};
    std::array<QLabel*, CVzFontSets::Sets> m_pictures{};
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_delete;
};
