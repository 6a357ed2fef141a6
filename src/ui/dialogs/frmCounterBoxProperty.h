#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzCounterBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ucMemRefField;
class ucNumberCounter;

// "カウンター設定": name, digits and decimals, spacing, character size, zero fill, sign,
// font (terminal half-width or full-width, or one of the project's bitmap digit fonts)
// and the counter memory shown by a counter box. The sign and the bitmap font exist for
// model codes 4 and 5 only. OK writes everything back and keeps the box inside the page
// width.
class frmCounterBoxProperty : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmCounterBoxProperty(QWidget* parent = nullptr);
    // Edits box (the caller's copy); true after OK.
    bool showform(CVzCounterBox& box);

    // Binds the dialog to box and shows its values, as showform does before it runs.
    void Load(CVzCounterBox& box);
    // What OK does: true when the values were written back and the dialog may close.
    bool cmdOK_Click();
    // What "変更" does: opens the font-set chooser on the current set and takes its choice.
    void cmdFontChange_Click();

    // The bitmap font set chosen so far (-1 none).
    int bmpFontNo() const { return m_bmpFontNo; }

    QLineEdit* txtName() const { return m_name; }
    ucNumberCounter* txtColum() const { return m_colum; }
    ucNumberCounter* txtFloatColum() const { return m_float; }
    ucNumberCounter* txtPitch() const { return m_pitch; }
    QRadioButton* opSize(int size) const { return m_sizes[size]; }
    QCheckBox* chk0Saples() const { return m_zero; }
    // Sign 0 none, 1 when negative, 2 always.
    QRadioButton* opSign(int sign) const { return m_signs[sign]; }
    QGroupBox* grpSign() const { return m_signGroup; }
    // Font 0 "半角", 1 "全角", 2 "ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄ".
    QRadioButton* opFont(int font) const { return m_fonts[font]; }
    QPushButton* cmdFontChange() const { return m_fontChange; }
    QLabel* lblFontNo() const { return m_fontNo; }
    ucMemRefField* memField() const { return m_mem; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text) const;
    // Refuses a comma in the name, which would split the name's column in the CSV lists:
    // tells the user and puts the object's name back. True when the name may stay.
    bool checkName();
    bool extendedModel() const;
    // Lowers the decimals' limit (and value) to the digits less one.
    void digitsChanged();
    void fontChosen(int font);
    void showFontNo();

    CVzCounterBox* EditObj = nullptr;
    int m_bmpFontNo = -1;
    bool m_loading = false;
    QLineEdit* m_name;
    ucNumberCounter* m_colum;
    ucNumberCounter* m_float;
    ucNumberCounter* m_pitch;
    QRadioButton* m_sizes[4];
    QCheckBox* m_zero;
    QGroupBox* m_signGroup;
    QRadioButton* m_signs[3];
    QRadioButton* m_fonts[3];
    QPushButton* m_fontChange;
    QLabel* m_fontNo;
    ucMemRefField* m_mem;
};
