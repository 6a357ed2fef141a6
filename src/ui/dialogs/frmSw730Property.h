#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzSW730;
class QLabel;
class QSpinBox;

// "スイッチの設定" of a KSV730 switch: its key number, which the terminal sends to the
// host ("T" and three digits) when the switch is touched. OK refuses a number another
// switch of the same page has.
class frmSw730Property : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmSw730Property(QWidget* parent = nullptr);
    // Edits obj (the caller's copy); true after OK, when the number is written back.
    bool showform(CVzSW730& obj);

    QSpinBox* txtKeyNo() const { return m_keyNo; }

protected:
    void accept() override;

private:
    void showReport();

    CVzSW730* EditObj = nullptr;
    QSpinBox* m_keyNo;
    QLabel* m_report;
};
