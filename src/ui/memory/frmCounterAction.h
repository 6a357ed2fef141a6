#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：カウンターメモリ": changes a counter memory (memType 1, DestType 1).
class frmCounterAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmCounterAction(CVzDoc& doc, QWidget* parent = nullptr);
};
