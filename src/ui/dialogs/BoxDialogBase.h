#pragma once
#include <QDialog>

class ColorSwatch;
class QGroupBox;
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
    // The "枠の色" group with the two edge swatches "左上辺" and "右下辺" (picUL, picBR).
    // A frame edge is always drawn, so they offer no transparent choice.
    QGroupBox* edgeColours(ColorSwatch*& upperLeft, ColorSwatch*& lowerRight);

private:
    QGridLayout* m_fields;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
