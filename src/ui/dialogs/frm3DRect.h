#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVz3DRect;
class ColorSwatch;
class ucNumberCounter;

// "立体枠付ボックス": the frame width and the two edge colours of a framed box.
class frm3DRect : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frm3DRect(QWidget* parent = nullptr);
    // Edits obj (the caller's copy); true after OK, when the values are written back.
    bool showform(CVz3DRect& obj);

    ucNumberCounter* txtWidth() const { return m_width; }
    ColorSwatch* picUL() const { return m_ul; }
    ColorSwatch* picBR() const { return m_br; }

private:
    CVz3DRect* EditObj = nullptr;
    ucNumberCounter* m_width;
    ColorSwatch* m_ul;
    ColorSwatch* m_br;
};
