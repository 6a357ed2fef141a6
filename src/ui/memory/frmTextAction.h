#pragma once
#include "ui/memory/frmActionBase.h"

// "アクションの設定：テキストメモリ": changes a text memory (memType 2, DestType 1).
class frmTextAction : public frmActionBase {
    Q_OBJECT
public:
    explicit frmTextAction(CVzDoc& doc, QWidget* parent = nullptr);
};
