#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzEmbossRect;
class ColorSwatch;

// "ｴﾝﾎﾞｽﾎﾞｯｸｽ": the two colours of an engraved frame.
class frmEmbossRect : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmEmbossRect(QWidget* parent = nullptr);
    // Edits obj (the caller's copy); true after OK, when the colours are written back.
    bool showform(CVzEmbossRect& obj);

    ColorSwatch* picUL() const { return m_ul; }
    ColorSwatch* picBR() const { return m_br; }

private:
    CVzEmbossRect* EditObj = nullptr;
    ColorSwatch* m_ul;
    ColorSwatch* m_br;
};
