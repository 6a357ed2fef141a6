#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzTrend;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ucMemRefField;
class ucNumberCounter;

// "トレンドグラフの設定": name, draw type, direction, the buffer that holds the samples
// with its overflow setting, the start and end counter memories and the value range.
// The overflow check box shows and sets the chosen buffer's flag of the document's buffer
// list (a project setting, not part of the graph); the dialog keeps the four flags and
// writes them with OK, so cancel keeps none.
class frmTrend : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmTrend(QWidget* parent = nullptr);
    // Edits trend (the caller's copy); true after OK.
    bool showform(CVzTrend& trend);

    // Binds the dialog to trend and shows its values, as showform does before it runs.
    void Load(CVzTrend& trend);
    // What OK does: true when the values were written back.
    bool cmdOK_Click();

    QLineEdit* txtName() const { return m_name; }
    QRadioButton* opShape(int type) const { return m_shapes[type]; }
    QRadioButton* opDirection(int direction) const { return m_directions[direction]; }
    // Items: empty (no buffer), then buffers 0 to 3.
    QComboBox* cmbBuffer() const { return m_buffer; }
    QCheckBox* chkOverFlow() const { return m_overflow; }
    ucMemRefField* memStart() const { return m_start; }
    ucMemRefField* memEnd() const { return m_end; }
    ucNumberCounter* txtMin() const { return m_min; }
    ucNumberCounter* txtMax() const { return m_max; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Refuses a name with a comma: message, and the graph's current name comes back.
    bool checkName();
    void bufferChosen();
    void overflowToggled(bool on);
    // Each limit follows the other value, so the minimum stays below the maximum.
    void minChanged();
    void maxChanged();
    int chosenBuffer() const;

    CVzTrend* EditObj = nullptr;
    bool m_loading = false;
    short m_overflowFlags[4] = {1, 1, 1, 1};  // the buffers' overflow flags as edited
    QLineEdit* m_name;
    QRadioButton* m_shapes[4];
    QRadioButton* m_directions[2];
    QComboBox* m_buffer;
    QCheckBox* m_overflow;
    ucMemRefField* m_start;
    ucMemRefField* m_end;
    ucNumberCounter* m_min;
    ucNumberCounter* m_max;
};
