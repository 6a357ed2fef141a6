#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzText;
class QPlainTextEdit;
class QRadioButton;
class ucNumberCounter;

// "文字列入力": the string, the spacing, the character size and the alignment of a text.
// Text, spacing and size go into the object while they are typed (Changed() lets the
// window repaint the canvas); a character the terminal's code page cannot hold is
// refused as it is typed or pasted. OK keeps the text inside the page and refuses a text
// larger than the page.
class frmStringInput : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmStringInput(QWidget* parent = nullptr);
    // Edits text (the caller's copy) in the dialog; true after OK.
    bool showform(CVzText& text);

    // Binds the dialog to text and shows its values, as showform does before it runs;
    // lets a test drive the dialog without running it.
    void Load(CVzText& text);
    // What OK does: true when the text was accepted and the dialog closes.
    bool cmdOK_Click();

    QPlainTextEdit* txtString() const { return m_string; }
    ucNumberCounter* txtPitch() const { return m_pitch; }
    // Size 0 "標準" … 3 "９倍角"; alignment 0 "左寄せ", 1 "右寄せ", 2 "中央".
    QRadioButton* opSize(int size) const { return m_sizes[size]; }
    QRadioButton* opAlign(int alignment) const { return m_aligns[alignment]; }

    // The characters of text that the terminal's code page cannot hold, in order.
    static QString UnencodableChars(const QString& text);

Q_SIGNALS:
    // The text object changed while typing.
    void Changed();

private:
    void stringEdited();
    void applyPitch();
    void applySize();
    void message(const QString& text);

    CVzText* EditText = nullptr;
    QPlainTextEdit* m_string;
    ucNumberCounter* m_pitch;
    QRadioButton* m_sizes[4];
    QRadioButton* m_aligns[3];
    QString m_lastGood;  // the field's last accepted text
    bool m_loading = false;
};
