/*
 * A text box that shows a memory's text on the terminal: its size follows from Length and size,
 * the editor draws the caption in its place, and one Fields list gives the order of the record
 * line it is saved and loaded as. The exports write a TB block for the KSV850, only the background
 * for the KSV730 and an EntryTextBox call with a numbered define for C, and it gives its memory
 * reference to the read table and the spec.
 */
#include "widgets/CVzTextBox.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "export/CVzButtonArray.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"
#include "widgets/WidgetSpec.h"

#include <QPainter>

using namespace Vizmo_Define;

CVzTextBox::CVzTextBox() : CVzMemoryBox(0) {}

CVzTextBox::~CVzTextBox() = default;

// Eight dots a character: Length 10 gives 80.
double CVzTextBox::width() const { return 8.0 * Length; }

// Size 1 and 2 give 32 dots, 3 gives 48, and 0 or any other value 16.
double CVzTextBox::height() const {
    switch (size) {
    case 1:
    case 2: return 32;
    case 3: return 48;
    default: return 16;
    }
}

// Without a document there is no counter, so the caption stays as it is.
void CVzTextBox::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

void CVzTextBox::ReDraw(QPainter& hdc) const {
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 back = bcolor.RGBColor();
    DrawSub::DrawFilledBox(hdc, l, t, w, h, -1, back);
    // The caption stands in for the memory's text, cut at the box's right edge.
    DrawSub::DrawTerminalText(hdc, l, t, m_caption, size, pitch, Alignment, FColor.RGBColor(), back, w);
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
}

// The order here is the order of the saved line's fields, so changing it breaks reading files
// saved before the change.
void CVzTextBox::Fields(EvzRecord& rec) {
    rec.position(*this)
        .color(FColor)
        .color(bcolor)
        .number(pitch)
        .number(size)
        .number(Alignment)
        .number(memIndex)
        .boolean(IsRef)
        .text(m_caption)
        .number(Length)
        .boolean(IsMoveLock)
        .number(RefIndex)
        .number(RefOffset)
        .number(MemSelectMode)
        .boolean(IsSizeSync);
}

void CVzTextBox::SaveEvz(EvzWriter& w) const {
    w.line(VzType());
    w.line(recordLine(MemRecord::Sep));
}

void CVzTextBox::Loadevz(EvzReader& r) { readRecordLine(r, r.readLineView(), MemRecord::Sep); }

// A box loaded through LoadPvz takes a fresh caption from the document's counter in place of the
// saved one.
void CVzTextBox::LoadPvz(EvzReader& r) {
    Loadevz(r);
    ReName();
}


void CVzTextBox::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    ScriptLineBuilder("TB").line(out);
    ScriptLineBuilder("TL,").num(x1).field(y1).field(x2).field(y2).line(out);
    ScriptLineBuilder("TO,")
        .num(size)
        .field(pitch)
        .field(FColor.GetVz256Color())
        .field(bcolor.GetVz256Color())
        .line(out);
    ScriptLineBuilder("TA,").num(Alignment).line(out);
    ScriptLineBuilder("TM,").str(RefText()).line(out);
    ScriptLineBuilder("TE").line(out);
    p.Add(ExportSizeKsv850());
}

void CVzTextBox::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    // This terminal has no text boxes: only the background is drawn.
    if (!bcolor.isTransparent()) {
        ScriptLineBuilder("cf").str(bcolor.VzColor()).line(out);
        ScriptLineBuilder("B1,")
            .num(CLng(left()))
            .field(CLng(top()))
            .field(CLng(left() + width() - 1))
            .field(CLng(top() + height() - 1))
            .line(out);
    }
    // Progress is added even when a transparent background writes nothing.
    p.Add(ExportSizeKsv730());
}

void CVzTextBox::ExportC(ScriptOut& out) const {
    CExportTexts& texts = CExportTexts::Current();
    // The caption is the define that numbers the text box.
    const QString id = texts.TextBoxName(m_caption, this);
    // Each box's define takes the current TextBoxNumber, which is then raised so the next box gets
    // the next number.
    texts.TextBoxDefines += QStringLiteral("#define ") + id + QLatin1Char(' ') +
                            QString::number(texts.TextBoxNumber) + QStringLiteral("\r\n");
    ++texts.TextBoxNumber;
    const QLatin1Char comma(',');
    WriteScriptLine(out, QStringLiteral("\t EntryTextBox(") + QString::number(CLng(left())) + comma +
                             QString::number(CLng(top())) + comma + QString::number(CLng(left() + width() - 1)) +
                             comma + QString::number(CLng(top() + height() - 1)) + comma + id +
                             QStringLiteral(",FALSE,") + bcolor.GetVzC256Color() + comma + FColor.GetVzC256Color() +
                             comma + QString::number(size) + comma + QString::number(pitch) +
                             QStringLiteral(",\"\");"));
}

// One read table row: reference, page, the caption as a CSV field and the kind name.
QString CVzTextBox::CreateReadTableCSV(int page) const {
    return RefText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) +
           QStringLiteral(",テキストボックス\r\n");
}

QString CVzTextBox::CreateSpec(int /*page*/) const {
    // The memory name is empty without a document; it is appended directly after the reference
    // text.
    const QString name = Parent() ? MemNameText(Parent()->MemLists, Vizmo_Define::MemText, memIndex, IsRef)
                                  : QString();
    return WidgetSpecTable({{QStringLiteral("テキストボックス名"), m_caption},
                            {QStringLiteral("リンクメモリ"), RefText() + name}});
}
