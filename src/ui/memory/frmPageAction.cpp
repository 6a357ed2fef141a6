/*
 * Sets up the page-jump action dialog on frmActionBase, with DestPage as the destination, the
 * COUNTER client for memory choices and four operations.
 */
#include "ui/memory/frmPageAction.h"

frmPageAction::frmPageAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：ページジャンプ"), CVzMemAction::DestPage, 1, ConstKind::Page,
                    parent) {
    setObjectName(QStringLiteral("frmPageAction"));
    setSourceClient(QStringLiteral("COUNTER"));
    // The constant jump and the memory jump share opcode 0 and differ by source type. Next and
    // previous page are opcodes 1 and 2, each with a fixed value of 1.
    addOperation({.name = QStringLiteral("指定のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ"), .opcode = 0, .srcType = CVzMemAction::SrcConstant,
                  .operand = Operand::Constant, .label = QStringLiteral("ｼﾞｬﾝﾌﾟ先ﾍﾟｰｼﾞ")});
    addOperation({.name = QStringLiteral("次のﾍﾟｰｼﾞへ移動"), .opcode = 1, .srcType = CVzMemAction::SrcConstant,
                  .fixedValue = QStringLiteral("1")});
    addOperation({.name = QStringLiteral("前のﾍﾟｰｼﾞに戻る"), .opcode = 2, .srcType = CVzMemAction::SrcConstant,
                  .fixedValue = QStringLiteral("1")});
    addOperation({.name = QStringLiteral("ﾒﾓﾘの値のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ"), .opcode = 0, .srcType = CVzMemAction::SrcMemory,
                  .operand = Operand::Memory, .label = QStringLiteral("ﾒﾓﾘ参照先")});
}
