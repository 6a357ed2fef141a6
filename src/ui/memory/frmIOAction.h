#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：IOポートへ出力": writes the I/O port (DestType 3, memType 1), also bit by bit.
class frmIOAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmIOAction(CVzDoc& doc, QWidget* parent = nullptr);
};
