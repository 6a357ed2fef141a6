/*
 * Sets up the dialog that sends output to a communication port. It has no destination memory, and
 * its source list comes from the "SW" client. Texts are checked only for their CP932 byte length
 * when "登録" is pressed. All three operations use opcode 0 and record their own memType: 2 for a
 * typed text and for a text memory, 1 for a counter memory.
 */
#include "ui/memory/frmComAction.h"

frmComAction::frmComAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：通信ポートへ出力"), CVzMemAction::DestCom, 2,
                    ConstKind::Text, parent) {
    setObjectName(QStringLiteral("frmComAction"));
    setSourceClient(QStringLiteral("SW"));
    const QString source = QStringLiteral("参照先ﾒﾓﾘ");
    addOperation({.name = QStringLiteral("文字列を通信ﾎﾟｰﾄへ出力"), .opcode = 0, .srcType = CVzMemAction::SrcConstant,
                  .operand = Operand::Constant, .label = QStringLiteral("送信文字列"), .memType = 2});
    // The two memory operations differ only in source kind, so picking a memory of the other kind
    // in "選択" moves the dialog to the other operation rather than refusing it.
    addOperation({.name = QStringLiteral("ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力"), .opcode = 0,
                  .srcType = CVzMemAction::SrcMemory, .operand = Operand::Memory, .label = source, .memType = 1,
                  .srcMemType = 1});
    addOperation({.name = QStringLiteral("ﾃｷｽﾄﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力"), .opcode = 0,
                  .srcType = CVzMemAction::SrcMemory, .operand = Operand::Memory, .label = source, .memType = 2,
                  .srcMemType = 2});
}
