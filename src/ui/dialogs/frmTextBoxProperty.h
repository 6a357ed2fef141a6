#pragma once
#include "memory/CVzTextMemory.h"
#include "ui/dialogs/BoxDialogBase.h"

#include <map>

class CVzTextBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ucMemRefField;
class ucNumberCounter;

// "テキストボックス設定": name, width in 8-dot characters, spacing, character size,
// alignment and the text memory shown by a text box. "ﾒﾓﾘの設定" edits the linked text
// memory itself; cancelling this dialog afterwards puts the memories back as they were.
// OK writes everything back and keeps the box inside the page width.
class frmTextBoxProperty : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmTextBoxProperty(QWidget* parent = nullptr);
    // Edits box (the caller's copy); true after OK.
    bool showform(CVzTextBox& box);

    // Binds the dialog to box and shows its values, as showform does before it runs.
    void Load(CVzTextBox& box);
    // What OK does: true when the values were written back and the dialog may close.
    bool cmdOK_Click();
    // What "ﾒﾓﾘの設定" does: opens the text memory dialog, or refuses with a message when
    // no memory is set or the reference is indirect.
    void cmdMemSetting_Click();

    QLineEdit* txtName() const { return m_name; }
    ucNumberCounter* txtLength() const { return m_length; }
    ucNumberCounter* txtPitch() const { return m_pitch; }
    // Size 0 "標準" … 3 "９倍角"; alignment 0 "左寄せ", 1 "右寄せ", 2 "中央".
    QRadioButton* opSize(int size) const { return m_sizes[size]; }
    QRadioButton* opAlign(int alignment) const { return m_aligns[alignment]; }
    ucMemRefField* memField() const { return m_mem; }
    QPushButton* cmdMemSetting() const { return m_memSetting; }

    // Closing by cancel puts back the text memories that "ﾒﾓﾘの設定" changed.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text) const;
    // Refuses a comma in the name, which would split the name's column in the CSV lists:
    // tells the user and puts the object's name back. True when the name may stay.
    bool checkName();

    CVzTextBox* EditTextBox = nullptr;
    // The text memories "ﾒﾓﾘの設定" was opened on, as they were before it.
    std::map<int, CVzTextMemory> m_memBefore;
    QLineEdit* m_name;
    ucNumberCounter* m_length;
    ucNumberCounter* m_pitch;
    QRadioButton* m_sizes[4];
    QRadioButton* m_aligns[3];
    ucMemRefField* m_mem;
    QPushButton* m_memSetting;
};
