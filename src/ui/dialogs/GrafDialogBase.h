#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzGraf;
class ColorSwatch;
class QLineEdit;
class ucMemRefField;
class ucNumberCounter;

// What the bar and line graph dialogs share: the name (a comma is refused when the field
// is left), the element count, the height at full value, the colour, the graph memory,
// and OK's order of work: take the typed values, let the kind check them (the dialog
// stays open on a refusal and nothing is stored), write them back and pull the graph
// inside the page.
class GrafDialogBase : public BoxDialogBase {
    Q_OBJECT
public:
    QLineEdit* txtName() const { return m_name; }
    ucNumberCounter* txtColum() const { return m_colum; }
    ucNumberCounter* txtHeight() const { return m_height; }
    ColorSwatch* picColor() const { return m_color; }
    ucMemRefField* memField() const { return m_mem; }

    // What OK does: true when the values were written back and the dialog may close.
    bool cmdOK_Click();

protected:
    GrafDialogBase(QWidget* parent, const QString& caption, const QString& objectName);

    // Shows graph's values (the kind shows its own after this).
    void LoadGraf(CVzGraf& graph);
    bool runForm();
    // The page width (320 without a document).
    int pageWidth() const;
    void message(const QString& text) const;
    // Adds a labelled field on the next row of the grid.
    void addRow(const QString& label, QWidget* field);
    // The kind's own rows come between the element count and these: the height, the
    // colour and the memory.
    void addLastRows();

    // The kind's pitch and widths from its counters; a refusal shows its message and
    // gives false.
    virtual bool CheckValues() = 0;
    virtual void StoreValues(CVzGraf& graph) = 0;
    // Recomputes the limits that follow the page width.
    virtual void UpdateLimits() = 0;
    // Lowers a counter's upper limit to limit, but never below its minimum or the value
    // it holds, so that a value the user has set is checked by OK, not cut silently.
    static void LimitTo(ucNumberCounter* counter, int limit, int ceiling);

    bool eventFilter(QObject* watched, QEvent* event) override;

    CVzGraf* EditGraf = nullptr;
    ucNumberCounter* m_colum;
    ucNumberCounter* m_height;

private:
    // Refuses a name with a comma (message, the graph's name back); false then.
    bool checkName();

    QLineEdit* m_name;
    ColorSwatch* m_color;
    ucMemRefField* m_mem;
    int m_row = 0;
};
