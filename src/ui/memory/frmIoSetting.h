#pragma once
#include "memory/CVzIoAction.h"

#include <QDialog>

#include <array>

class CVzDoc;
class QCheckBox;
class QLabel;
class QPushButton;
class ucMemActionList;
class ucNumberCounter;

// "IO入力アクションの設定": the input pattern of one I/O action (eight bit buttons that
// cycle through 判定無し, HIGHレベル and LOWレベル), its delay, its buzzer flag and its
// memory actions (at most 10). It works on the action handed to showform, which the
// caller passes as a working copy: the bits and the actions change it at once, OK stores
// delay and buzzer.
class frmIoSetting : public QDialog {
    Q_OBJECT
public:
    static constexpr int ActionLimit = 10;

    explicit frmIoSetting(CVzDoc& doc, QWidget* parent = nullptr);

    // Fills the dialog from the action (done by showform).
    void setIOAction(CVzIoAction& action);
    CVzIoAction* IOAction() const { return m_action; }
    // Shows the dialog modally on the action; true after OK.
    bool showform(CVzIoAction& action);

    // The caption of a bit state: "判定無し", "HIGHレベル", "LOWレベル".
    static QString StateText(CVzIoAction::BitState state);

    // The button and the state label of input bit n (0..7).
    QPushButton* bitButton(int bit) const { return m_bits[static_cast<size_t>(bit)]; }
    QLabel* bitLabel(int bit) const { return m_bitLabels[static_cast<size_t>(bit)]; }
    QLabel* lblState() const { return m_state; }
    ucNumberCounter* txtDelay() const { return m_delay; }
    QCheckBox* chkBuzzer() const { return m_buzzer; }
    ucMemActionList* actionList() const { return m_actions; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void cycleBit(int bit);
    void showStates();
    void store();

    CVzDoc& m_doc;
    CVzIoAction* m_action = nullptr;
    CVzIoAction::BitStates m_states{};
    std::array<QPushButton*, 8> m_bits{};
    std::array<QLabel*, 8> m_bitLabels{};
    QLabel* m_state;
    ucNumberCounter* m_delay;
    QCheckBox* m_buzzer;
    ucMemActionList* m_actions;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
