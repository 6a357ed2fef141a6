#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzMeter;
class ColorSwatch;
class QLineEdit;
class QRadioButton;
class ucMemRefField;
class ucNumberCounter;

// "メーター設定": name, the counter memory shown, the values at the empty and at the
// full bar, the direction in which the bar grows and its two colours.
class frmBarMeter : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmBarMeter(QWidget* parent = nullptr);
    // Edits meter (the caller's copy); true after OK.
    bool showform(CVzMeter& meter);

    // Binds the dialog to meter and shows its values, as showform does before it runs.
    void Load(CVzMeter& meter);
    // What OK does: true when the values were written back.
    bool cmdOK_Click();

    QLineEdit* txtName() const { return m_name; }
    ucMemRefField* memField() const { return m_mem; }
    ucNumberCounter* txtMin() const { return m_min; }
    ucNumberCounter* txtMax() const { return m_max; }
    QRadioButton* opDirection(int direction) const { return m_directions[direction]; }
    ColorSwatch* picBack() const { return m_back; }
    ColorSwatch* picBar() const { return m_bar; }

private:
    // Each limit follows the other value, so the minimum stays below the maximum.
    void minChanged();
    void maxChanged();

    CVzMeter* EditObj = nullptr;
    QLineEdit* m_name;
    ucMemRefField* m_mem;
    ucNumberCounter* m_min;
    ucNumberCounter* m_max;
    QRadioButton* m_directions[4];
    ColorSwatch* m_back;
    ColorSwatch* m_bar;
};
