/*
 * Sets up the shared action editor for output to the I/O port. Constants use the port kind, and
 * counter memories are the only source that can be typed. Opcodes 0, 7, 8 and 9 each appear twice,
 * once with a constant source and once with a memory source. The two bit operations reuse opcodes
 * 7 and 8, but take a bit operand instead of a typed value.
 */
#include "ui/memory/frmIOAction.h"

frmIOAction::frmIOAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：IOポートへ出力"), CVzMemAction::DestIo, 1, ConstKind::Port,
                    parent) {
    setObjectName(QStringLiteral("frmIOAction"));
    // Unlike the counter action, which also offers buffers, the memory source here offers counters
    // only.
    setSourceClient(QStringLiteral("COUNTER"));
    constexpr short K = CVzMemAction::SrcConstant;
    constexpr short M = CVzMemAction::SrcMemory;
    const QString source = QStringLiteral("参照先ﾒﾓﾘ");
    auto constant = [&](const QString& name, short opcode, const QString& label) {
        addOperation({.name = name, .opcode = opcode, .srcType = K, .operand = Operand::Constant, .label = label});
    };
    auto memory = [&](const QString& name, short opcode) {
        addOperation({.name = name, .opcode = opcode, .srcType = M, .operand = Operand::Memory, .label = source});
    };
    constant(QStringLiteral("数値をIOに出力"), 0, QStringLiteral("出力値　　　　　　　（16進記述は&&hを　　頭につける)"));
    memory(QStringLiteral("ｶｳﾝﾀﾒﾓﾘの値をIOに出力"), 0);
    constant(QStringLiteral("IOの状態と値の論理積出力"), 7, QStringLiteral("値"));
    constant(QStringLiteral("IOの状態と値の論理和出力"), 8, QStringLiteral("値"));
    constant(QStringLiteral("IOの状態と値の排他的論理和出力"), 9, QStringLiteral("値"));
    memory(QStringLiteral("IOの状態とｶｳﾝﾀﾒﾓﾘの論理積出力"), 7);
    memory(QStringLiteral("IOの状態とｶｳﾝﾀﾒﾓﾘの論理和出力"), 8);
    memory(QStringLiteral("IOの状態とｶｳﾝﾀﾒﾓﾘの排他的論理和出力"), 9);
    // The bit operations are kept as AND / OR with a constant, marked "BIT" in Value2.
    addOperation({.name = QStringLiteral("任意のﾋﾞｯﾄを0(Low)にする"), .opcode = 7, .srcType = K, .operand = Operand::Bits,
                  .bitsCaption = QStringLiteral("0にするﾋﾞｯﾄを指定")});
    addOperation({.name = QStringLiteral("任意のﾋﾞｯﾄを1(Hight)にする"), .opcode = 8, .srcType = K,
                  .operand = Operand::Bits, .bitsCaption = QStringLiteral("1にするﾋﾞｯﾄを指定")});
}
