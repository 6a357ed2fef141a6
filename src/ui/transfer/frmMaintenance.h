#pragma once
#include "core/CVzMaintenance.h"

#include <QDialog>

class QButtonGroup;
class QWidget;
class QComboBox;
class QPushButton;

// "KSVメンテナンスメニュー値の設定": the terminal's maintenance-menu values. Works on a
// copy of the object; "OK" hands the six menu values back (never Enable, which the
// transfer window sets), "キャンセル" drops the copy.
class frmMaintenance : public QDialog {
    Q_OBJECT
public:
    explicit frmMaintenance(QWidget* parent = nullptr);

    // Edits a copy of the object in a modal dialog; true after "OK".
    static bool showform(CVzMaintenance& obj, QWidget* parent = nullptr);

    // Copies the object, shows its values and remembers it for "OK".
    void LoadFrom(CVzMaintenance& obj);
    // The copy being edited.
    const CVzMaintenance& EditCopy() const { return m_copy; }

    // Option groups; a button's id is the field value it stands for.
    QButtonGroup* grpPort() const { return m_port; }
    QButtonGroup* grpBaudrate() const { return m_baudrate; }
    QButtonGroup* grpFlowCtrl() const { return m_flowCtrl; }
    QButtonGroup* grpSRAM() const { return m_sram; }
    QButtonGroup* grpWakeup() const { return m_wakeup; }
    // "設定無し", "10分" … "120分": the index is the BackLight value.
    QComboBox* cmbBackLight() const { return m_backLight; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    // A framed group of option buttons named name0, name1, … whose clicks store the
    // button's index into the field of the copy.
    QButtonGroup* optionGroup(QWidget* frame, const QString& name, const QStringList& captions,
                              short CVzMaintenance::*field);
    void showCopy();
    void store();

    CVzMaintenance m_copy;
    CVzMaintenance* m_target = nullptr;
    QButtonGroup* m_port = nullptr;
    QButtonGroup* m_baudrate = nullptr;
    QButtonGroup* m_flowCtrl = nullptr;
    QButtonGroup* m_sram = nullptr;
    QButtonGroup* m_wakeup = nullptr;
    QComboBox* m_backLight = nullptr;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
