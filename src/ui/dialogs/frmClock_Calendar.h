#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzClock_Calendar;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// "時計の設定" / "カレンダーの設定": the format of a clock or calendar field, for a
// calendar whether it shows the day of the week, and the character size. "了解" writes
// them back.
class frmClock_Calendar : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmClock_Calendar(QWidget* parent = nullptr);
    // Edits obj (the caller's copy); true after "了解".
    bool showform(CVzClock_Calendar& obj);

    // Binds the dialog to obj and shows its values, as showform does before it runs.
    void Load(CVzClock_Calendar& obj);
    // What "了解" does: writes size, format and the week-day flag back.
    void cmdOK_Click();

    QGroupBox* grpFormat() const { return m_formatGroup; }
    QRadioButton* opFormat(int format) const { return m_formats[format]; }
    QCheckBox* chkWeek() const { return m_week; }
    QRadioButton* opSize(int size) const { return m_sizes[size]; }

private:
    CVzClock_Calendar* EditObj = nullptr;
    QGroupBox* m_formatGroup;
    QRadioButton* m_formats[4];
    QCheckBox* m_week;
    QRadioButton* m_sizes[4];
};
