#pragma once
#include "ui/dialogs/BoxDialogBase.h"

class CVzRoundRect;
class ucNumberCounter;

// "角Rの設定": the corner radius of a rounded box.
class frmRoundRect : public BoxDialogBase {
    Q_OBJECT
public:
    explicit frmRoundRect(QWidget* parent = nullptr);
    // Edits obj (the caller's copy); true after OK, when the radius is written back.
    bool showform(CVzRoundRect& obj);

    ucNumberCounter* txtRoundR() const { return m_radius; }

private:
    CVzRoundRect* EditObj = nullptr;
    ucNumberCounter* m_radius;
};
