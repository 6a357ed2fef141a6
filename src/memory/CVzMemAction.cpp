/*
 * Describes one memory action in three forms: ActionText builds a category, a description and a
 * formula for the editor, ScriptLine builds the "MA" script line, and RecordLine and ReadRecord
 * write and read the project record. Each form chooses by destination type and then by OPCODE,
 * with the source being a constant, a page number or a memory reference through the MemRef text
 * helpers. ActionText falls back to an empty set of memory lists when none is given, so it works
 * before any lists are attached.
 */
#include "memory/CVzMemAction.h"

#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemoryLists.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"

#include <QStringList>

using namespace Vizmo_Define;

namespace {

// Script operators by OPCODE (memory destinations use all twelve, the ports 0 to 9).
const char* const Operators[] = {"=", "+", "-", "&", "#", "+", "-", "A", "O", "X", "*", "/"};

const CVzMemoryLists& defaultLists() {
    // An empty set of memory lists, built once, for callers that pass no lists.
    static const CVzMemoryLists lists;
    return lists;
}

} // namespace

QString CVzMemAction::DestText() const {
    return MemRefText(memType, DestMemIndex, IsRefDest, DestRefIndex, DestRefOffset);
}

QString CVzMemAction::SrcText() const {
    return MemRefText(memType, SrcMemIndex, IsRefSrc, SrcRefIndex, SrcRefOffset);
}

QString CVzMemAction::SrcCounterText() const {
    return MemRefText(MemCounter, SrcMemIndex, IsRefSrc, SrcRefIndex, SrcRefOffset);
}

// Cases without a branch below, such as an I/O opcode other than 0, 7, 8 and 9 or a buffer memory
// with opcode 3 or 4, return without touching s1, s2 and s3.
void CVzMemAction::ActionText(const CVzMemoryLists* lists, QString& s1, QString& s2, QString& s3) const {
    const CVzMemoryLists& L = lists ? *lists : defaultLists();
    const QString D = DestText();
    const QString S = SrcText();
    const QString DN = MemNameText(L, memType, DestMemIndex, IsRefDest);
    const QString SN = MemNameText(L, memType, SrcMemIndex, IsRefSrc);
    // Page jumps and port output take their source as a counter memory.
    const QString S1 = SrcCounterText();
    const QString SN1 = MemNameText(L, MemCounter, SrcMemIndex, IsRefSrc);
    const QString& V = Value;
    const QString& V2 = Value2;
    const bool constant = SrcType == SrcConstant;

    switch (DestType) {
    case DestPage:
        s1 = QStringLiteral("ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ");
        // Opcode 1 moves to the next page and any other nonzero opcode to the previous one; only
        // opcode 0 uses the constant or the counter.
        if (OPCODE == 1) {
            s2 = QStringLiteral("次ﾍﾟｰｼﾞへ移動");
            s3 = QStringLiteral("Page++");
        } else if (OPCODE != 0) {
            s2 = QStringLiteral("前ﾍﾟｰｼﾞへ移動");
            s3 = QStringLiteral("Page--");
        } else if (constant) {
            s2 = V + QStringLiteral("ﾍﾟｰｼﾞへ移動");
            s3 = QStringLiteral("Page = ") + V;
        } else {
            s2 = S1 + SN1 + QStringLiteral("の値のﾍﾟｰｼﾞへ移動");
            s3 = QStringLiteral("Page = ") + S1;
        }
        return;

    case DestIo: {
        s1 = QStringLiteral("I/Oﾎﾟｰﾄへ出力");
        if (OPCODE == 0) {
            if (SrcType == SrcMemory) {
                s2 = S1 + SN1 + QStringLiteral("の値を出力");
                s3 = QStringLiteral("OutPort = ") + S1;
            } else {
                s2 = QStringLiteral(" ") + V + QStringLiteral(" を出力");
                s3 = QStringLiteral("OutPort = ") + V;
            }
            return;
        }
        QString wordC, wordM, op;
        switch (OPCODE) {
        case 7: wordC = QStringLiteral(" の論理積"); wordM = QStringLiteral("の値の論理積"); op = QStringLiteral("OutPort = OutPort AND "); break;
        case 8: wordC = QStringLiteral(" の論理和"); wordM = QStringLiteral("の値の論理和"); op = QStringLiteral("OutPort = OutPort Or "); break;
        case 9: wordC = QStringLiteral(" の排他的論理和"); wordM = QStringLiteral("の値の排他的論理和"); op = QStringLiteral("OutPort = OutPort Xor "); break;
        default: return;
        }
        if (constant) {
            s2 = QStringLiteral("Ioの値と ") + V + wordC;
            s3 = op + V;
        } else {
            s2 = QStringLiteral("Ioの値と") + S + SN + wordM;
            s3 = op + S;
        }
        return;
    }

    case DestCom:
        s1 = QStringLiteral("ｼﾘｱﾙﾎﾟｰﾄへ出力");
        if (constant) {
            s2 = QStringLiteral("'") + V + QStringLiteral("'を出力");
            s3 = QStringLiteral("ComOut = '") + V + QStringLiteral("'");
        } else {
            s2 = S + QStringLiteral(" の値を出力");
            s3 = QStringLiteral("ComOut= ") + S;
        }
        return;

    case DestMemory:
        break;

    default:
        return;
    }

    s1 = memType == MemCounter ? QStringLiteral("ｶｳﾝﾀﾒﾓﾘを変更")
         : memType == MemText  ? QStringLiteral("ﾃｷｽﾄﾒﾓﾘを変更")
                               : QStringLiteral("ﾊﾞｯﾌｧﾒﾓﾘを変更");
    const QString DDN = D + DN;
    // Memory-with-memory operations: description word for a constant and for a memory,
    // and the formula operator.
    auto binary = [&](const QString& wordC, const QString& wordM, const QString& op) {
        if (constant) {
            s2 = DDN + QStringLiteral("の値と ") + V + wordC;
            s3 = D + QStringLiteral(" = ") + D + op + V;
        } else {
            s2 = DDN + QStringLiteral("の値と") + S + SN + wordM;
            s3 = D + QStringLiteral(" = ") + D + op + S;
        }
    };

    switch (OPCODE) {
    case 0:
        // A constant for a counter is shown as a bare number, for text and buffer memories between
        // apostrophes.
        if (constant && memType == MemCounter) {
            s2 = DDN + QStringLiteral("へ") + QStringLiteral(" ") + V + QStringLiteral(" を代入");
            s3 = D + QStringLiteral(" = ") + V;
        } else if (constant) {
            s2 = DDN + QStringLiteral("へ") + QStringLiteral("'") + V + QStringLiteral("'を代入");
            s3 = D + QStringLiteral(" = '") + V + QStringLiteral("'");
        } else if (SrcType == SrcPage) {
            s2 = D + QStringLiteral("へ") + QStringLiteral("現在のﾍﾟｰｼﾞ番号をｺﾋﾟｰ");
            s3 = D + QStringLiteral(" = Page");
        } else {
            // A text memory copies from a text memory: its source is named as such (the
            // script line names it so too); counters and buffers copy from a counter.
            const QString src = memType == MemText ? S : S1;
            s2 = DDN + QStringLiteral("へ") + src + SN + QStringLiteral("の値をｺﾋﾟｰ");
            s3 = D + QStringLiteral(" = ") + src;
        }
        return;
    case 1:
        if (constant) {
            s2 = DDN + QStringLiteral("の値を ") + V + QStringLiteral(" 増やす");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" + ") + V;
        } else {
            s2 = DDN + QStringLiteral("の値を") + S + SN + QStringLiteral("の値分増やす");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" + ") + S;
        }
        return;
    case 2:
        if (constant) {
            s2 = DDN + QStringLiteral("の値を ") + V + QStringLiteral(" 減らす");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" - ") + V;
        } else {
            s2 = DDN + QStringLiteral("の値を") + S + SN + QStringLiteral("の値分減らす");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" - ") + S;
        }
        return;
    case 3:
        if (memType == MemCounter) {
            s2 = DDN + QStringLiteral("の値を桁上げし ") + V + QStringLiteral(" を追加");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" * 10 + ") + V;
        } else if (memType == MemText) {
            s2 = DDN + QStringLiteral("の末尾へ'") + V + QStringLiteral("'を追加");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" + '") + V + QStringLiteral("'");
        }
        return;
    case 4:
        if (memType == MemCounter) {
            s2 = DDN + QStringLiteral("の値を桁下げ");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" / 10");
        } else if (memType == MemText) {
            s2 = D + QStringLiteral("の末尾1文字削除");
            s3 = D + QStringLiteral(" = Left(") + D + QStringLiteral(" , Len(") + D + QStringLiteral(") - 1 )");
        }
        return;
    // Opcodes 5 and 6 show both steps: Value until the time set on the options screen, Value2
    // after it.
    case 5:
        s2 = DDN + QStringLiteral("の値を ") + V + QStringLiteral(" 増やす｡") + QStringLiteral("一定時後､増分幅を ") + V2 +
             QStringLiteral(" に変更");
        s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" + ") + QStringLiteral("(if(t<T) then ") + V +
             QStringLiteral(" else ") + V2 + QStringLiteral(" )Tはｵﾌﾟｼｮﾝ画面で設定");
        return;
    case 6:
        s2 = DDN + QStringLiteral("の値を ") + V + QStringLiteral(" 減らす｡") + QStringLiteral("一定時後､減分幅を ") + V2 +
             QStringLiteral(" に変更");
        s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" - ") + QStringLiteral("(if(t<T) then ") + V +
             QStringLiteral(" else ") + V2 + QStringLiteral(" )Tはｵﾌﾟｼｮﾝ画面で設定");
        return;
    case 7: binary(QStringLiteral(" の論理積"), QStringLiteral("の値の論理積"), QStringLiteral(" AND ")); return;
    case 8: binary(QStringLiteral(" の論理和"), QStringLiteral("の値の論理和"), QStringLiteral(" OR ")); return;
    case 9: binary(QStringLiteral(" の排他的論理和"), QStringLiteral("の値の排他的論理和"), QStringLiteral(" XOR ")); return;
    case 10: binary(QStringLiteral(" の掛算"), QStringLiteral("の値の掛算"), QStringLiteral(" * ")); return;
    case 11:
        if (constant) {
            s2 = DDN + QStringLiteral("の値を ") + V + QStringLiteral(" で割算");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" / ") + V;
        } else {
            s2 = DDN + QStringLiteral("の値を") + S + SN + QStringLiteral("の値で割算");
            s3 = D + QStringLiteral(" = ") + D + QStringLiteral(" / ") + S;
        }
        return;
    default:
        return;
    }
}

QString CVzMemAction::ScriptLine(int page) const {
    const bool constant = SrcType == SrcConstant;
    // A constant goes as a whole number to a counter, as a text (after an apostrophe)
    // to anything else.
    const QString constOperand = memType == MemCounter ? ConstantNumber(Value) : QLatin1Char('\'') + Value;

    switch (DestType) {
    case DestMemory: {
        // An opcode outside the twelve table entries gives an empty line instead of reading past
        // the table.
        if (OPCODE < 0 || OPCODE > 11) return QString();
        QString operand;
        // Opcode 4 takes no operand, so its line ends right after the operator's comma.
        if (OPCODE == 4) operand.clear();
        else if (constant) operand = constOperand;
        else if (SrcType == SrcPage && OPCODE == 0) operand = QString::number(page);
        else operand = SrcText();
        QString extra;
        // Opcodes 5 and 6 add the second step; 1 and 2 repeat the operand, e.g. a constant 5 gives
        // ",5,5".
        if (OPCODE == 5 || OPCODE == 6) extra = QLatin1Char(',') + ConstantNumber(Value2);
        else if (OPCODE == 1 || OPCODE == 2) extra = QLatin1Char(',') + operand;  // same step before and after
        // Built in one buffer: a script writes this line for every action it holds.
        QString line;
        line.reserve(48);
        line += QLatin1String("MA,");
        line += DestText();
        line += QLatin1Char(',');
        line += QLatin1String(Operators[OPCODE]);
        line += QLatin1Char(',');
        line += operand;
        line += extra;
        return line;
    }
    case DestPage: {
        QString operand;
        // Page steps are resolved at export time: on page 3, opcode 1 writes "MA,Page,=,4" and any
        // other nonzero opcode "MA,Page,=,2".
        if (OPCODE == 1) operand = QString::number(page + 1);
        else if (OPCODE != 0) operand = QString::number(page - 1);
        else if (constant) operand = ConstantNumber(Value);
        else operand = SrcCounterText();
        return QStringLiteral("MA,Page,=,") + operand;
    }
    case DestIo:
    case DestCom: {
        // I/O and serial lines use the first ten operators; opcodes 10 and 11 fall back to "=".
        const char* op = OPCODE >= 0 && OPCODE <= 9 ? Operators[OPCODE] : "=";
        const QString operand = constant ? constOperand : SrcText();
        return QStringLiteral("MA,") + (DestType == DestIo ? QStringLiteral("IO") : QStringLiteral("COM")) +
               QLatin1Char(',') + QLatin1String(op) + QLatin1Char(',') + operand;
    }
    default:
        return QString();
    }
}

QString CVzMemAction::TargetText() const {
    switch (DestType) {
    case DestMemory: return DestText();
    case DestPage: return QStringLiteral("PAGE");
    case DestIo: return QStringLiteral("IO");
    case DestCom: return QStringLiteral("COM");
    default: return QString();
    }
}

QString CVzMemAction::RecordLine(bool saveVer) const {
    // With saveVer the record uses the record separator and gets five more fields for the
    // reference and select mode; without it only the first ten fields go out, joined by commas.
    const QChar sep = saveVer ? MemRecord::Sep : QLatin1Char(',');
    EvzFields f(sep);
    f.num(memType)
        .num(DestType)
        .num(DestMemIndex)
        .boolean(IsRefDest)
        .num(OPCODE)
        .num(SrcType)
        .num(SrcMemIndex)
        .boolean(IsRefSrc)
        .text(MemRecord::RecordText(Value, sep))
        .text(MemRecord::RecordText(Value2, sep));
    if (saveVer) f.num(DestRefIndex).num(DestRefOffset).num(SrcRefIndex).num(SrcRefOffset).num(MemSelectMode);
    return f.str();
}

bool CVzMemAction::ReadRecord(const QString& line) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const qsizetype ctrl = line.indexOf(MemRecord::Sep);
    // A line with neither separator is rejected and the action stays as it was.
    if (comma < 0 && ctrl < 0) return false;
    // Whichever separator appears first in the line wins, so comma records and separator records
    // are both read. Example: a line with a comma at 1 and a separator at 5 is split on commas.
    const QChar sep = ctrl < 0 || (comma >= 0 && comma < ctrl) ? QLatin1Char(',') : MemRecord::Sep;
    const QStringList f = SplitTerminatedFields(line, sep);
    const qsizetype n = f.size();
    auto floorField = [&](int k, short& field) {
        // The first fields are floored and the reference fields rounded; a field missing from a
        // shorter record keeps the action's current value.
        if (n > k) field = MemRecord::ShortFloor(Val(f[k]));
    };
    auto roundField = [&](int k, short& field) {
        if (n > k) field = MemRecord::ShortRound(Val(f[k]));
    };
    auto boolField = [&](int k, bool& field) {
        // The current value is passed as the fallback for a field FieldBool does not accept.
        if (n > k) field = MemRecord::FieldBool(f[k], field);
    };
    floorField(0, memType);
    floorField(1, DestType);
    floorField(2, DestMemIndex);
    boolField(3, IsRefDest);
    floorField(4, OPCODE);
    floorField(5, SrcType);
    floorField(6, SrcMemIndex);
    boolField(7, IsRefSrc);
    if (n > 8) Value = f[8];
    if (n > 9) Value2 = f[9];
    roundField(10, DestRefIndex);
    roundField(11, DestRefOffset);
    roundField(12, SrcRefIndex);
    roundField(13, SrcRefOffset);
    roundField(14, MemSelectMode);
    return true;
}
