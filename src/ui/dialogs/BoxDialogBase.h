#pragma once
#include <QDialog>

class QGridLayout;
class QPushButton;

// The frame the small box dialogs share: modal, no close box, centred on the screen,
// a grid of fields above "OK" and "キャンセル".
class BoxDialogBase : public QDialog {
    Q_OBJECT
public:
    BoxDialogBase(QWidget* parent, const QString& caption);

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // Centres the dialog on the screen and runs it; true after OK.
    bool runModal();
    QGridLayout* fields() const { return m_fields; }

private:
    QGridLayout* m_fields;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
