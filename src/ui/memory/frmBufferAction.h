#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：バッファメモリ": sets a buffer memory or pointer (memType 4, DestType 1).
class frmBufferAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmBufferAction(CVzDoc& doc, QWidget* parent = nullptr);
};
