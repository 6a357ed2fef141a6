/*
 * Sets up the buffer memory action dialog: a kind-4 destination from the "BUFF" list without
 * indirect form, plus two opcode-0 operations, assigning a typed number or copying a memory from
 * the "COUNTER" list.
 */
#include "ui/memory/frmBufferAction.h"

frmBufferAction::frmBufferAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：バッファメモリ"), CVzMemAction::DestMemory, 4,
                    ConstKind::Number, parent) {
    setObjectName(QStringLiteral("frmBufferAction"));
    // Buffers and their pointers have no indirect form.
    setDestination(4, QStringLiteral("BUFF"), false);
    setSourceClient(QStringLiteral("COUNTER"));
    addOperation({.name = QStringLiteral("数値をﾒﾓﾘに代入"), .opcode = 0, .srcType = CVzMemAction::SrcConstant,
                  .operand = Operand::Constant, .label = QStringLiteral("代入値")});
    addOperation({.name = QStringLiteral("ﾒﾓﾘ値を別のﾒﾓﾘにｺﾋﾟｰ"), .opcode = 0, .srcType = CVzMemAction::SrcMemory,
                  .operand = Operand::Memory, .label = QStringLiteral("参照先ﾒﾓﾘ")});
}
