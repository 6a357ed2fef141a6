#pragma once
#include "widgets/CVzKeypad.h"

#include <QDialog>

#include <memory>

class CVzDoc;
class CVzGroup;
class ColorSwatch;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class ucMemRefField;

// The keypad dialog of the three keypads ("テンキーの設定", "英字キーパッドの設定",
// "ｶﾅキーパッドの設定 "): the destination memory, the memory kind (numeric keypad), upper
// case (alphabet), the kana rows, character size, frame width, button size, the colours
// of the character and operation keys, and the buzzer. OK builds every key of the group.
class frmKeypad : public QDialog {
    Q_OBJECT
public:
    // kind: the keypad a new group (SetObject(nullptr)) becomes.
    frmKeypad(CVzDoc* doc, CVzKeypad::Kind kind, QWidget* parent = nullptr);
    ~frmKeypad() override;

    // With no group: the defaults and a new empty keypad (held by the dialog until
    // TakeObject), which is returned. With a keypad group: reads the settings back from
    // its keys and edits it; the group's own ExType gives the kind.
    CVzGroup* SetObject(CVzGroup* group);
    CVzGroup* EditObj() const { return m_group; }
    // The new keypad made by SetObject(nullptr), handed to the caller.
    std::unique_ptr<CVzGroup> TakeObject();

    // Modal; true after OK, once the keys were rebuilt.
    bool showform();

    // The numeric, alphabet or kana keypad command: a new keypad of the ExType's kind,
    // returned when the user confirmed, null on cancel.
    static std::unique_ptr<CVzGroup> CreateKeypad(QWidget* parent, CVzDoc& doc, const QString& exType);

    // The settings as the controls show them now.
    CVzKeypad::Settings settings() const;
    CVzKeypad::Kind kind() const { return m_kind; }

    ucMemRefField* memField() const { return m_mem; }
    QRadioButton* optNumber() const { return m_number; }
    QRadioButton* optText() const { return m_text; }
    QCheckBox* chkUpper() const { return m_upper; }
    QRadioButton* optKana1() const { return m_kana1; }
    QRadioButton* optKana2() const { return m_kana2; }
    QRadioButton* optSize(int i) const { return m_sizes[i]; }
    QSpinBox* spnFrameWidth() const { return m_frame; }
    QLineEdit* txtWidth() const { return m_width; }
    QLineEdit* txtHeight() const { return m_height; }
    QComboBox* cmbCharColorSet() const { return m_charSet; }
    QComboBox* cmbOpColorSet() const { return m_opSet; }
    ColorSwatch* picCharText() const { return m_charText; }
    ColorSwatch* picCharBack() const { return m_charBack; }
    ColorSwatch* picOpText() const { return m_opText; }
    ColorSwatch* picOpBack() const { return m_opBack; }
    QCheckBox* chkNoBuzzer() const { return m_buzzer; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSettings(const CVzKeypad::Settings& s);
    void setKind(CVzKeypad::Kind kind);
    // The memory kind of the numeric keypad was clicked: asks before a set destination
    // is lost, and puts the choice back when the user declines.
    void memoryKindClicked(short memType);
    // A button size that is not a whole number of dots goes back to the last good one.
    void checkSize(QLineEdit* field, int& last);
    void onOk();

    CVzDoc* m_doc;
    CVzKeypad::Kind m_kind;
    CVzGroup* m_group = nullptr;
    std::unique_ptr<CVzGroup> m_owned;
    short m_memType = 1;
    int m_lastWidth = 48;
    int m_lastHeight = 32;

    ucMemRefField* m_mem;
    QGroupBox* m_kindBox;
    QRadioButton* m_number;
    QRadioButton* m_text;
    QCheckBox* m_upper;
    QGroupBox* m_kanaBox;
    QRadioButton* m_kana1;
    QRadioButton* m_kana2;
    QRadioButton* m_sizes[4];
    QSpinBox* m_frame;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QComboBox* m_charSet;
    QComboBox* m_opSet;
    ColorSwatch* m_charText;
    ColorSwatch* m_charBack;
    ColorSwatch* m_opText;
    ColorSwatch* m_opBack;
    QCheckBox* m_buzzer;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
