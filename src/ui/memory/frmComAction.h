#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：通信ポートへ出力": sends a text or a memory to the serial port (DestType 4).
class frmComAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmComAction(CVzDoc& doc, QWidget* parent = nullptr);
};
