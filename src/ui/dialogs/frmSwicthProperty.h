#pragma once
#include "memory/CVzMemActionList.h"

#include <QDialog>

class CVzDoc;
class CVzSW;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ucFramePalet;
class ucLabelGroup;
class ucMemActionList;
class ucMemRefField;
class ucNumberCounter;

// "スイッチの設定": the name of a switch and two tabs. "外観の設定" holds the frame
// picker, the labels and the mode (momentary, or alternate with the counter memory that
// keeps its state); "ｱｸｼｮﾝの設定" the delay, touch sensitivity, buzzer, auto-repeat and
// the memory actions: for the KSV740 and the extended KSV850 models (codes 2, 4, 5) the
// press and release lists of up to 10 actions each, for the others one list of up to 8
// with its timing. On the extended models the basic list is still reachable: it holds
// the actions converted from an older project ("自動作成されたﾒﾓﾘｱｸｼｮﾝを表示する").
// The document remembers the tab last open (SwFormTab).
class frmSwicthProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr int BasicLimit = 8;
    static constexpr int PressReleaseLimit = 10;

    explicit frmSwicthProperty(QWidget* parent = nullptr);

    // Fills the dialog from the switch (done by showform); its document is sw's Parent.
    void setEditObj(CVzSW& sw);
    CVzSW* EditSw() const { return m_sw; }
    // Edits sw (the caller's copy) modally; true after OK, when the fields are written back.
    bool showform(CVzSW& sw);

    QLineEdit* txtName() const { return m_name; }
    QTabWidget* tabs() const { return m_tabs; }
    ucFramePalet* framePalet() const { return m_frame; }
    ucLabelGroup* labelGroup() const { return m_labels; }
    QRadioButton* opMomentary() const { return m_momentary; }
    QRadioButton* opAlternate() const { return m_alternate; }
    ucMemRefField* alternateMem() const { return m_altMem; }
    ucNumberCounter* txtDelay() const { return m_delay; }
    ucNumberCounter* txtLineWidth() const { return m_lineWidth; }
    QComboBox* cmbBuzzer() const { return m_buzzer; }
    QCheckBox* chkRepeat() const { return m_repeat; }
    QCheckBox* chkAutoActions() const { return m_autoActions; }
    QGroupBox* basicGroup() const { return m_basicGroup; }
    QGroupBox* pressGroup() const { return m_pressGroup; }
    QGroupBox* releaseGroup() const { return m_releaseGroup; }
    ucMemActionList* basicActions() const { return m_basicList; }
    ucMemActionList* pressActions() const { return m_pressList; }
    ucMemActionList* releaseActions() const { return m_releaseList; }
    QRadioButton* opOnPress() const { return m_onPress; }
    QRadioButton* opOnRelease() const { return m_onRelease; }
    QPushButton* cmdMacro() const { return m_macro; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Closing records the open tab in the document.
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text) const;
    // Refuses a name with a comma (message, the switch's name back); false then.
    bool checkName();
    // Shows the press/release lists or the basic list, by model and check box.
    void showActionViews();
    void modeChanged();
    // Writes the fields into sw; false when a label was refused.
    bool storeInto(CVzSW& sw);
    // OK: the checks, then the fields written to the switch.
    void onOk();

    CVzSW* m_sw = nullptr;
    CVzDoc* m_doc = nullptr;
    bool m_extended = false;  // model codes 2, 4, 5: press and release lists
    CVzMemActionList m_memActions;
    CVzMemActionList m_pressMA;
    CVzMemActionList m_releaseMA;

    QLineEdit* m_name;
    QTabWidget* m_tabs;
    ucFramePalet* m_frame;
    ucLabelGroup* m_labels;
    QRadioButton* m_momentary;
    QRadioButton* m_alternate;
    ucMemRefField* m_altMem;
    ucNumberCounter* m_delay;
    ucNumberCounter* m_lineWidth;
    QComboBox* m_buzzer;
    QCheckBox* m_repeat;
    QCheckBox* m_autoActions;
    QGroupBox* m_basicGroup;
    QGroupBox* m_pressGroup;
    QGroupBox* m_releaseGroup;
    ucMemActionList* m_basicList;
    ucMemActionList* m_pressList;
    ucMemActionList* m_releaseList;
    QRadioButton* m_onPress;
    QRadioButton* m_onRelease;
    QPushButton* m_macro;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
