/*
 * Configures the shared action editor for counter-memory destinations by registering its
 * operations in the order the list shows them. Each entry pairs a caption with an opcode and a
 * source type. The opcodes 0 to 2 and 7 to 9 are each registered twice, once with a constant
 * source and once with a memory source, so the source type is what tells the two variants apart.
 * Opcodes 10 and 11 are added only for model codes 2, 4 and 5.
 */
#include "ui/memory/frmCounterAction.h"

#include "core/CVzDoc.h"

frmCounterAction::frmCounterAction(CVzDoc& doc, QWidget* parent)
    : frmActionBase(doc, QStringLiteral("アクションの設定：カウンターメモリ"), CVzMemAction::DestMemory, 1,
                    ConstKind::Number, parent) {
    setObjectName(QStringLiteral("frmCounterAction"));
    setDestination(1, QStringLiteral("COUNTER"), true);
    // Typed sources are counters; "選択" offers the buffers as well.
    setSourceClient(QStringLiteral("BUFF+COUNTER"));

    constexpr short K = CVzMemAction::SrcConstant;
    constexpr short M = CVzMemAction::SrcMemory;
    const QString source = QStringLiteral("参照先ﾒﾓﾘ");
    // Each helper fills only the fields its operand kind uses. Every other field of the entry
    // keeps its default, just as the bare opcode 4 entry below does.
    auto constant = [&](const char* name, short opcode, const char* label) {
        addOperation({.name = QString::fromUtf8(name), .opcode = opcode, .srcType = K, .operand = Operand::Constant,
                      .label = QString::fromUtf8(label)});
    };
    auto memory = [&](const char* name, short opcode, bool typed = true) {
        addOperation({.name = QString::fromUtf8(name), .opcode = opcode, .srcType = M, .operand = Operand::Memory,
                      .label = source, .srcTyped = typed});
    };
    auto accelerated = [&](const char* name, short opcode, const char* label, const char* label2) {
        addOperation({.name = QString::fromUtf8(name), .opcode = opcode, .srcType = K,
                      .operand = Operand::TwoConstants, .label = QString::fromUtf8(label),
                      .label2 = QString::fromUtf8(label2)});
    };

    constant("数値をﾒﾓﾘに代入", 0, "代入値");
    constant("数値をﾒﾓﾘに加算", 1, "加算値");
    constant("数値をﾒﾓﾘから減算", 2, "減算値");
    constant("ﾒﾓﾘ値を桁上し末尾に値を追加", 3, "追加する値");
    addOperation({.name = QStringLiteral("ﾒﾓﾘ値の桁下"), .opcode = 4});
    memory("ﾒﾓﾘ値を別のﾒﾓﾘにｺﾋﾟｰ", 0);
    memory("ﾒﾓﾘ値に別のﾒﾓﾘの値を加算", 1);
    memory("ﾒﾓﾘ値から別のﾒﾓﾘの値を減算", 2);
    accelerated("ﾒﾓﾘに数値加算。時間により加算値変動", 5, "初期加算値", "n秒経過後加算値");
    accelerated("ﾒﾓﾘに数値減算。時間により減算値変動", 6, "初期減算値", "n秒経過後減算値");
    constant("数値とﾒﾓﾘの論理積", 7, "値");
    constant("数値とﾒﾓﾘの論理和", 8, "値");
    constant("数値とﾒﾓﾘの排他的論理和", 9, "値");
    memory("ﾒﾓﾘとﾒﾓﾘの論理積", 7);
    memory("ﾒﾓﾘとﾒﾓﾘの論理和", 8);
    memory("ﾒﾓﾘとﾒﾓﾘの排他的論理和", 9);
    // This reuses opcode 0 with the page source and sets no operand or label, because the value
    // comes from the current page and not from a field.
    addOperation({.name = QStringLiteral("現在のﾍﾟｰｼﾞ番号をメモリに代入"), .opcode = 0,
                  .srcType = CVzMemAction::SrcPage});
    // Multiplication and division exist on the KSV740, KSV850 and KSV650 only; their
    // memory source is chosen, not typed.
    if (doc.KSVTYPE == 2 || doc.KSVTYPE == 4 || doc.KSVTYPE == 5) {
        constant("ﾒﾓﾘ値と数値の掛算", 10, "掛ける値");
        memory("ﾒﾓﾘ値と別のﾒﾓﾘ値の掛算", 10, false);
        constant("ﾒﾓﾘ値を数値で割算", 11, "割る値");
        memory("ﾒﾓﾘ値を別のﾒﾓﾘ値で割算", 11, false);
    }
}
