/*
 * Implements what the bar and line graphs share: default colours, pulling damaged records back
 * into the dialog ranges, parts records without memory, and the background, memory and read-table
 * pieces the graph kinds assemble. Reading always clamps after the base record is read, and a part
 * is renamed after loading. Background drawing and export both treat -1 as transparent.
 */
#include "widgets/CVzGraf.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>

using Vizmo_Define::CLng;

namespace {
// The editing guide of a graph without a background.
constexpr qint32 kGuideGrey = 170 + 170 * 256 + 170 * 65536;
} // namespace

CVzGraf::CVzGraf() {
    Color.setRGBColor(0 + 255 * 256);
    m_back.setRGBColor(0);
}

void CVzGraf::setBackColor(qint32 rgb) {
    // -2 (colours that differ among a selection) is no colour to store.
    if (rgb >= -1) m_back.setRGBColor(rgb);
}

void CVzGraf::setHeight(double v) { m_graphHeight = CLng(v); }

void CVzGraf::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

bool CVzGraf::IsExistPoint(double x, double y) const {
    return left() <= x && x <= left() + width() && top() <= y && y <= top() + height();
}

void CVzGraf::addStart(double x, double y) { startAtPointer(x, y); }

void CVzGraf::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) { followPointer(hdc, x, y); }

// Clamps each count to its dialog range, for example Colum 0 becomes 1, Colum 25 becomes 20, and a
// height of 300 becomes 239. Any memory outside -1..19 drops to -1.
void CVzGraf::Clamp() {
    Colum = std::clamp<short>(Colum, 1, MaxColum);
    BarWidth = std::clamp<short>(BarWidth, 1, MaxBarWidth);
    m_graphHeight = std::clamp<double>(m_graphHeight, 1, MaxHeight);
    // A memory the terminal does not have is no binding at all.
    if (memIndex < -1 || memIndex > MaxMemIndex) memIndex = -1;
}

// Goes through a local copy so the same call serves reading and writing; only a read stores the
// value back. A read value is not yet clamped here, because Loadevz clamps after it.
void CVzGraf::heightField(EvzRecord& rec) {
    double h = m_graphHeight;
    rec.dots(h);
    if (rec.reading()) m_graphHeight = h;
}

// The base read fills the fields first, so Clamp sees the loaded values.
void CVzGraf::Loadevz(EvzReader& r) {
    CVzObject::Loadevz(r);
    Clamp();
}

void CVzGraf::SavePvz(EvzWriter& w) const {
    if (Parent() && Parent()->PartsWithMeminfo) {
        SaveEvz(w);
        return;
    }
    // Parts go without their memory unless the project asks to keep it.
    std::unique_ptr<CVzObject> copy = CopyObj();
    static_cast<CVzGraf&>(*copy).memIndex = -1;
    copy->SaveEvz(w);
}

void CVzGraf::LoadPvz(EvzReader& r) {
    Loadevz(r);
    ReName();
}

// For example, top 10 and height 100 give 60.
int CVzGraf::SampleBase() const { return CLng(top() + height() / 2); }

void CVzGraf::DrawBackground(QPainter& hdc) const {
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 back = m_back.RGBColor();
    if (back != -1) DrawSub::DrawFilledBox(hdc, l, t, w, h, back, back);
    else if (Parent() && Parent()->IsDrawGuide) DrawSub::DrawFilledBox(hdc, l, t, w, h, kGuideGrey, -1);
}

void CVzGraf::ExportBackground(ScriptOut& out) const {
    if (m_back.RGBColor() == -1) return;
    const int l = CLng(left()), t = CLng(top());
    const QString back = m_back.GetVz256Color();
    // The right and bottom are inclusive: left 10 and width 100 end at 109.
    ScriptLineBuilder("DB,")
        .num(l)
        .field(t)
        .field(l + CLng(width()) - 1)
        .field(t + CLng(height()) - 1)
        .field(back)
        .field(back)
        .line(out);
}

void CVzGraf::ExportMemory(ScriptOut& out) const { ScriptLineBuilder("GM,MG").num(memIndex).line(out); }

// For example, memory 5 on page 3 gives "MG05,3," plus the caption through CsvField, then the kind
// and CR LF.
QString CVzGraf::ReadTableRow(int page, const QString& kind) const {
    return QStringLiteral("MG%1").arg(memIndex, 2, 10, QLatin1Char('0')) + QLatin1Char(',') + QString::number(page) +
           QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) + QLatin1Char(',') + kind + QStringLiteral("\r\n");
}
