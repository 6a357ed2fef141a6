/*
 * Builds the text-memory action dialog on the shared action base. It binds the destination to
 * memType 2 and registers four operations, which the base offers in the order added; each gives
 * its opcode and, where needed, a constant or memory source with its field label.
 */
#include "ui/memory/frmTextAction.h"

frmTextAction::frmTextAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：テキストメモリ"), CVzMemAction::DestMemory, 2,
                    ConstKind::Text, parent) {
    setObjectName(QStringLiteral("frmTextAction"));
    setDestination(2, QStringLiteral("TEXT"), true);
    setSourceClient(QStringLiteral("TEXT"));
    addOperation({.name = QStringLiteral("文字列をﾒﾓﾘに代入"), .opcode = 0, .srcType = CVzMemAction::SrcConstant,
                  .operand = Operand::Constant, .label = QStringLiteral("代入文字列")});
    addOperation({.name = QStringLiteral("文字列をﾒﾓﾘに追加"), .opcode = 3, .srcType = CVzMemAction::SrcConstant,
                  .operand = Operand::Constant, .label = QStringLiteral("追加する文字")});
    addOperation({.name = QStringLiteral("文字列ﾒﾓﾘの末尾1文字削除"), .opcode = 4});
    // Opcode 0 as in the first operation; the memory source with srcMemType 2 is what sets this
    // copy apart from assigning a constant.
    addOperation({.name = QStringLiteral("ﾒﾓﾘの値を別のﾒﾓﾘにｺﾋﾟｰ"), .opcode = 0, .srcType = CVzMemAction::SrcMemory,
                  .operand = Operand::Memory, .label = QStringLiteral("参照先ﾒﾓﾘ"), .srcMemType = 2});
}
