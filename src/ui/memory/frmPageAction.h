#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：ページジャンプ": jumps to a page (DestType 2).
class frmPageAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmPageAction(CVzDoc& doc, QWidget* parent = nullptr);
};
