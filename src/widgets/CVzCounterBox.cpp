/*
 * Implements the counter box, which shows a memory value as a row of digit cells. Every size
 * starts from CellSize: either a terminal font cell scaled by the size code, or a cell of bitmap
 * font BmpFontNo from the document's font set. The width is the cell width times CellCount plus
 * the pitch between cells. SampleText builds the digits the preview draws. The document is
 * consulted for the font set, the model code, the caption counter and the memory names; without a
 * parent, bitmap cells have zero size and the model comes from CurrentKsvType. The pvz form adds
 * the bitmap font's record after the counter's own data.
 */
#include "widgets/CVzCounterBox.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"
#include "widgets/WidgetSpec.h"

#include <QPainter>

#include <algorithm>

using namespace Vizmo_Define;

namespace {

// The first line of a font set's record.
const QLatin1String kFontHead("FONTWIDTH");

// No page is wider than this many cells; a damaged record with a larger digit count
// gets a sample of this length rather than one the size of its number.
constexpr int kMaxSampleCells = 256;

} // namespace

CVzCounterBox::CVzCounterBox() : CVzMemoryBox(1) {}

CVzCounterBox::~CVzCounterBox() = default;

// IsWideFont 2 takes the cell from the bitmap font, 1 uses 16-dot-wide cells, and any other value
// uses 8-dot cells.
void CVzCounterBox::CellSize(int& w, int& h) const {
    if (IsWideFont == 2) {
        int fw = 0, fh = 0;
        // Without a parent, fw and fh stay 0, so a bitmap counter has no size.
        if (Parent()) Parent()->vzBmpFont.GetSize(BmpFontNo, fw, fh);
        switch (size) {
        // Size 1 doubles only the height, size 2 doubles both, size 3 triples both; other codes
        // use the plain cell.
        case 1: w = fw; h = 2 * fh; break;
        case 2: w = 2 * fw; h = 2 * fh; break;
        case 3: w = 3 * fw; h = 3 * fh; break;
        default: w = fw; h = fh; break;
        }
        return;
    }
    const int base = IsWideFont == 1 ? 16 : 8;
    switch (size) {
    case 1: w = base; h = 32; break;
    case 2: w = 2 * base; h = 32; break;
    case 3: w = 3 * base; h = 48; break;
    default: w = base; h = 16; break;
    }
}

int CVzCounterBox::CellCount() const {
    // Digits, the sign's cell, and a cell for the point only in a bitmap font (the
    // terminal fonts put the point between two digit cells).
    return Colum + (signType != 0 ? 1 : 0) + (IsWideFont == 2 && FloatColum > 0 ? 1 : 0);
}

double CVzCounterBox::width() const {
    int w = 0, h = 0;
    CellSize(w, h);
    const int n = CellCount();
    // For example, 7 cells 8 dots wide with pitch 1 give 56 + 6 = 62.
    return double(w) * n + double(pitch) * (n - 1);
}

double CVzCounterBox::height() const {
    int w = 0, h = 0;
    CellSize(w, h);
    return h;
}

// Example: Colum 5, FloatColum 2, signType 1 with narrow zero-filled digits gives "-00000"; with
// Is0Saples set it gives "-  000".
QString CVzCounterBox::SampleText() const {
    const bool wide = IsWideFont == 1;
    QString s;
    if (signType == 1) s += QLatin1Char('-');
    else if (signType == 2) s += QLatin1Char('+');
    const QString fill = Is0Saples != 0 ? (wide ? QStringLiteral("　") : QStringLiteral(" "))
                                        : (wide ? QStringLiteral("０") : QStringLiteral("0"));
    const QString zero = wide ? QStringLiteral("０") : QStringLiteral("0");
    const int decimals = std::clamp<int>(FloatColum, 0, kMaxSampleCells);
    // The sum is taken in 64 bits so extreme record values cannot wrap before the clamp; a
    // FloatColum of Colum or more gives no fill.
    const int fills = std::clamp<qint64>(qint64(Colum) - FloatColum - 1, 0, kMaxSampleCells);
    for (int i = 0; i < fills; ++i) s += fill;
    // One whole-number digit is always shown, even with no fill.
    s += zero;
    // Only bitmap fonts get a point character; terminal fonts get the dot drawn below.
    if (IsWideFont == 2 && FloatColum > 0) s += QLatin1Char('.');
    for (int i = 0; i < decimals; ++i) s += zero;
    return s;
}

void CVzCounterBox::ReName() {
    if (!Parent()) return;
    // The caption is taken fresh from the document's object counter; without a parent the old
    // caption stays.
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

void CVzCounterBox::ReDraw(QPainter& hdc) const {
    const int l = CLng(left()), t = CLng(top());
    const qint32 fore = FColor.RGBColor(), back = bcolor.RGBColor();
    int w = 0, h = 0;
    CellSize(w, h);
    // The background covers the full width at one cell's height before the digits are drawn.
    DrawSub::DrawFilledBox(hdc, l, t, CLng(width()), h, -1, back);
    const QString sample = SampleText();
    if (IsWideFont == 2) {
        // Without a parent a bitmap counter shows only its background.
        if (Parent()) Parent()->vzBmpFont.FontWrite(BmpFontNo, sample, hdc, l, t, fore, back, size, pitch);
    } else {
        DrawSub::DrawTerminalText(hdc, l, t, sample, size, pitch, 0, fore, back, 0);
        if (FloatColum > 0 && fore != -1) {
            // The point sits in the bottom-right corner of the last whole-number cell.
            const int s = signType != 0 ? 1 : 0;
            // Example: Colum 5, FloatColum 2, no sign, w 8, pitch 0 gives px = l + 23, the last
            // column of the third cell; with h 16 the dot is 1 × 2 dots at t + 14.
            const int px = CLng(l + (double(Colum) + s - FloatColum) * (w + double(pitch)) - w / 8);
            DrawSub::DrawFilledBox(hdc, px, t + h - h / 8, w / 8, h / 8, -1, fore);
        }
    }
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
}

void CVzCounterBox::Fields(EvzRecord& rec) {
    rec.position(*this)
        .color(FColor)
        .color(bcolor)
        .number(pitch)
        .number(size)
        .number(Alignment)
        .number(memIndex)
        .boolean(IsRef)
        .text(m_caption)
        .number(Colum)
        .number(FloatColum)
        .number(Is0Saples)
        .number(IsWideFont)
        .boolean(IsMoveLock)
        .number(RefIndex)
        .number(RefOffset)
        .number(MemSelectMode)
        .number(BmpFontNo)
        .number(signType);
}

void CVzCounterBox::SaveEvz(EvzWriter& w) const {
    w.line(VzType());
    w.line(recordLine(MemRecord::Sep));
}

void CVzCounterBox::Loadevz(EvzReader& r) {
    readRecordLine(r, r.readLineView(), MemRecord::Sep);
    // The digit counts size the field: a damaged record must not make it overflow.
    Colum = std::clamp<qint32>(Colum, 1, 9);
    // For example, a FloatColum of 12 in a record loads as 8.
    FloatColum = std::clamp<short>(FloatColum, 0, 8);
}

void CVzCounterBox::SavePvz(EvzWriter& w) const {
    const CVzDoc* doc = Parent();
    // The base data is written first, so the font record comes right after it, where LoadPvz looks
    // for it.
    CVzMemoryBox::SavePvz(w);
    // A bitmap-font counter carries its font along.
    if (IsWideFont == 2 && doc) doc->vzBmpFont.SavePvz(w, BmpFontNo);
}

void CVzCounterBox::LoadPvz(EvzReader& r) {
    Loadevz(r);
    if (IsWideFont == 2) {
        CVzDoc* doc = Parent();
        // The font's record follows; it is missing only when the counter had no valid
        // font when it was written, and then the counter cannot show one either.
        bool hasFont = false;
        if (!r.atEnd()) {
            // The head line is only peeked at: the reader is reset so the font loader reads the
            // record from its start.
            const EvzReader::Mark before = r.mark();
            hasFont = r.readLine() == kFontHead;
            r.reset(before);
        }
        if (hasFont && doc) {
            // The font set returns the index under which it stored the font, or -1 when it has no
            // room.
            BmpFontNo = static_cast<short>(doc->vzBmpFont.LoadPvz(r));
            if (BmpFontNo == -1) {
                doc->Ui().Message(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄがいっぱいです。"));
                // Without a font slot the counter falls back to the terminal font.
                IsWideFont = 0;
            }
        } else {
            BmpFontNo = -1;
            IsWideFont = 0;
        }
    }
    // After loading, the caption is replaced by one from the document's counter.
    ReName();
}

short CVzCounterBox::modelCode() const { return Parent() ? Parent()->KSVTYPE : CurrentKsvType; }

void CVzCounterBox::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const short model = modelCode();
    // Only models 2, 4 and 5 receive the bitmap-font and sign lines.
    const bool extended = model == 2 || model == 4 || model == 5;
    // On other models a bitmap counter is exported with the terminal-font command "CT".
    if (IsWideFont == 2 && extended) ScriptLineBuilder("CB,").num(BmpFontNo).line(out);
    else ScriptLineBuilder("CT").line(out);
    ScriptLineBuilder("CL,").num(CLng(left())).field(CLng(top())).line(out);
    ScriptLineBuilder("CH,").num(IsWideFont).field(Colum).line(out);
    ScriptLineBuilder("CO,")
        .num(size)
        .field(pitch)
        .field(FColor.GetVz256Color())
        .field(bcolor.GetVz256Color())
        .line(out);
    ScriptLineBuilder("CF,").num(FloatColum).line(out);
    ScriptLineBuilder("CS,").num(Is0Saples).line(out);
    if (extended) ScriptLineBuilder("CD,").num(signType).line(out);
    ScriptLineBuilder("CM,").str(RefText()).line(out);
    ScriptLineBuilder("CE").line(out);
    p.Add(ExportSizeKsv850());
}

void CVzCounterBox::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    // The size code in the high digit, "more than three digits" in the low one.
    const QString mode = HexDigits(size, 1) + (Colum > 3 ? QLatin1Char('1') : QLatin1Char('0'));
    // The memory index is cut to 16 bits and then split into four two-character fields.
    const QString mem = HexDigits(quint16(memIndex), 8);
    const QLatin1Char comma(',');
    const QString block = QStringLiteral(";cunter\r\n30,") + mode + comma + FColor.GetVz256Color() + comma +
                          bcolor.GetVz256Color() + QStringLiteral("\r\n") + DemoCoord(CLng(left())) + comma +
                          DemoCoord(CLng(top())) + QStringLiteral("\r\n") + mem.mid(0, 2) + comma + mem.mid(2, 2) +
                          comma + mem.mid(4, 2) + comma + mem.mid(6, 2) + QStringLiteral("\r\n");
    // The whole block is lower-cased, including the hex digits and the colour values.
    WriteText(block.toLower(), out);
    p.Add(ExportSizeKsv850DEMO());
}

void CVzCounterBox::ExportC(ScriptOut& out) const {
    WriteScriptLine(out, QStringLiteral("\t/*ここにカウンターを描画します*/"));
}

QString CVzCounterBox::CreateReadTableCSV(int page) const {
    // One CSV row: memory reference, page, quoted caption and the kind "カウンタ".
    return RefText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) +
           QStringLiteral(",カウンタ\r\n");
}

QString CVzCounterBox::CreateSpec(int /*page*/) const {
    // Without a parent the memory name is left empty, and only the reference is shown.
    const QString name = Parent() ? MemNameText(Parent()->MemLists, MemCounter, memIndex, IsRef) : QString();
    return WidgetSpecTable(
        {{QStringLiteral("カウンタ名"), m_caption}, {QStringLiteral("リンクメモリ"), RefText() + name}});
}
