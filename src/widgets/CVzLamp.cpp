/*
 * A lamp shows a true look when ViewValue is nonzero and a false look otherwise. Each look has its
 * own fill, frame colours, picture and label, and LampType chooses box, round box, ellipse, bitmap
 * or 3D frame. The memory reference with CMPCODE and cmpValue gives the lighting condition; it is
 * written to the record, the download script and the spec. Records have a current form and an
 * older comma form, chosen by the document's SaveVer, and both forms are followed by the two label
 * blocks. IsExistPoint, AddDraw, ReDraw and exportLook all treat a round box whose corners do not
 * fit as an ellipse.
 */
#include "widgets/CVzLamp.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "memory/CVzMemoryLists.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzRect.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

using namespace Vizmo_Define;

namespace {

// Outline of a bitmap lamp that has no false-look picture yet.
constexpr qint32 kNoPictureOutline = 170 + 256 * 170 + 65536 * 170;


} // namespace

CVzLamp::CVzLamp() : CVzLabelWidget(false) {
    // Colours pack red in the lowest byte. The true fill is (100, 255, 100) and the false fill
    // (255, 100, 100).
    TrueColor.setRGBColor(100 + 256 * 255 + 65536 * 100);
    FalseColor.setRGBColor(255 + 256 * 100 + 65536 * 100);
    TrueULColor.setRGBColor(100 + 256 * 100);
    TrueBRColor.setRGBColor(200 + 256 * 200);
    FalseULColor.setRGBColor(256 * 100 + 65536 * 100);
    FalseBrColor.setRGBColor(256 * 200 + 65536 * 200);
}

CVzLamp::CVzLamp(const CVzLamp& other) = default;
CVzLamp::~CVzLamp() = default;

QString CVzLamp::CompareSign(short code) {
    // Codes 0 to 3 map to "=", ">", "<" and "!"; any other code gives an empty sign.
    switch (code) {
    case 0: return QStringLiteral("=");
    case 1: return QStringLiteral(">");
    case 2: return QStringLiteral("<");
    case 3: return QStringLiteral("!");
    default: return QString();
    }
}

QString CVzLamp::MemText() const { return MemRefText(MemCounter, memIndex, IsRef, RefIndex, RefOffset); }

void CVzLamp::ReName() {
    // Without a document there is no counter to draw from, so the caption is kept.
    if (!Parent()) return;
    setCaption(ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword()));
}

bool CVzLamp::SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo) {
    if (!LabelFits(text, pitch, size)) return false;
    CVzLabel& label = labelNo == 2 ? m_label2 : m_Label;
    label.Clear();
    label.SetString(text, colour, pitch, size);
    // The new label starts centred on the lamp; LabelCentering then applies the
    // centring setting to m_Label (and m_label2 follows it).
    label.setTop(CLng(top() + (height() - label.height()) / 2));
    label.setLeft(CLng(left() + (width() - label.width()) / 2));
    LabelCentering();
    return true;
}

CVzObject* CVzLamp::GetChildObject(double x, double y) {
    // Only m_Label can be picked as a child; m_label2 never is.
    return m_Label.IsExistPoint(x, y) ? &m_Label : nullptr;
}

bool CVzLamp::IsExistPoint(double x, double y) const {
    const double l = left(), t = top(), w = width(), h = height();
    // A transparent false fill makes the shape hollow for picking, so only its outline is hit.
    const bool opaque = !FalseColor.isTransparent();
    bool hit = false;
    switch (LampType) {
    case ShapeBox:
        hit = opaque ? DrawSub::PointInBox(l, t, w, h, x, y) : DrawSub::PointOnBoxEdge(l, t, w, h, x, y);
        break;
    case ShapeRound:
        // Corners that do not fit make the round box an ellipse. With RoundR 10 and width 15, 15 <
        // 20, so the ellipse tests apply.
        if (w >= 2 * RoundR && h >= 2 * RoundR) {
            hit = opaque ? DrawSub::PointInRoundBox(l, t, w, h, RoundR, x, y)
                         : DrawSub::PointOnRoundBox(l, t, w, h, RoundR, x, y);
            break;
        }
        [[fallthrough]];
    case ShapeEllipse:
        hit = opaque ? DrawSub::PointInEllipse(l, t, w, h, x, y) : DrawSub::PointOnEllipse(l, t, w, h, x, y);
        break;
    case ShapeFrame: hit = DrawSub::PointOnBoxEdge(l, t, w, h, x, y); break;
    default: hit = DrawSub::PointInBox(l, t, w, h, x, y); break;
    }
    // A point on the label also counts as hitting the lamp.
    return hit || m_Label.IsExistPoint(x, y);
}

void CVzLamp::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    const double r = ratio();
    if (LampType == ShapeBitmap) {
        // Placed by a click: the picture's box follows the mouse.
        setLeft(x);
        setTop(y);
        DrawSub::InvertBox(hdc, CLng(x * r), CLng(y * r), CLng((x + width()) * r), CLng((y + height()) * r));
        LabelCentering();
        return;
    }
    // The box spans from the drag start to the mouse, counting both end dots. A start of 10 and a
    // mouse at 4 give left 4 and width 7.
    const double l = std::min(m_startX, x), t = std::min(m_startY, y);
    const double w = std::abs(x - m_startX) + 1, h = std::abs(y - m_startY) + 1;
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
    const int x1 = CLng(l * r), y1 = CLng(t * r), x2 = CLng((l + w) * r), y2 = CLng((t + h) * r);
    // The rubber band follows the same shape rule as ReDraw.
    if (LampType == ShapeEllipse || (LampType == ShapeRound && !CornersFit()))
        DrawSub::InvertEllipse(hdc, x1, y1, x2, y2);
    else if (LampType == ShapeRound)
        DrawSub::InvertRoundBox(hdc, x1, y1, x2, y2, CLng(RoundR * r));
    else
        DrawSub::InvertBox(hdc, x1, y1, x2, y2);
    LabelCentering();
}

void CVzLamp::ReDraw(QPainter& hdc) const {
    const bool on = ViewValue != 0;
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 fore = ForeColor();
    // Any nonzero ViewValue shows the true look.
    const qint32 fill = (on ? TrueColor : FalseColor).RGBColor();
    switch (LampType) {
    case ShapeBox: DrawSub::DrawFilledBox(hdc, l, t, w, h, fore, fill); break;
    case ShapeRound:
        if (CornersFit()) {
            DrawSub::DrawFilledRoundBox(hdc, l, t, w, h, RoundR, fore, fill);
            break;
        }
        [[fallthrough]];
    case ShapeEllipse: DrawSub::DrawFilledEllipse(hdc, l, t, w, h, fore, fill); break;
    case ShapeBitmap:
        if (FalseBitmap == -1) {
            // A bitmap lamp without a false picture is drawn as an unfilled grey box (fill -1) so
            // it stays visible.
            DrawSub::DrawFilledBox(hdc, l, t, w, h, kNoPictureOutline, -1);
        } else if (Parent()) {
            if (const CVzPicture* pic = Parent()->vzImageList.getPicture(on ? TrueBitmap : FalseBitmap))
                pic->PaintPicture(hdc, l, t);
        }
        break;
    case ShapeFrame:
        DrawSub::Draw3DFrame(hdc, l, t, w, h, (on ? TrueULColor : FalseULColor).RGBColor(),
                             (on ? TrueBRColor : FalseBrColor).RGBColor(), LineWidth);
        break;
    default: break;
    }
    // The true look shows m_label2 unless IsSameLabel is set; the false look always shows m_Label.
    const CVzLabel& label = on && !IsSameLabel ? m_label2 : m_Label;
    label.ReDraw(hdc);
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
}

// --- records ---

void CVzLamp::recordFields(EvzRecord& rec, bool all) {
    // The order of these fields is the order on the record line. The older form stops after
    // RefOffset; the current form appends the fields below.
    rec.position(*this)
        .color(m_fore)
        .color(TrueColor)
        .color(FalseColor)
        .number(SHAPETYPE)
        .number(CMPCODE)
        .number(cmpValue)
        .number(memIndex)
        .boolean(IsRef)
        .text(m_caption)
        .number(LampType)
        .number(RoundR)
        .number(FalseBitmap)
        .number(TrueBitmap)
        .number(m_centering)
        .boolean(IsMoveLock)
        .number(RefIndex)
        .number(RefOffset);
    if (!all) return;
    rec.number(MemSelectMode)
        .boolean(IsSameLabel)
        .color(TrueULColor)
        .color(TrueBRColor)
        .color(FalseULColor)
        .color(FalseBrColor)
        .number(LineWidth);
}

void CVzLamp::Fields(EvzRecord& rec) { recordFields(rec, true); }

void CVzLamp::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    // Without a document the current form is written.
    const bool current = Parent() ? Parent()->SaveVer : true;
    EvzRecord rec(current ? MemRecord::Sep : QLatin1Char(','));
    // Writing only reads the fields.
    const_cast<CVzLamp*>(this)->recordFields(rec, current);
    w.line(rec.line());
    saveLabels(w);
}

void CVzLamp::Loadevz(EvzReader& r) {
    // The first separator on the line tells the form: 0x15 in the current records, a
    // comma in the older ones (whose caption cannot hold a comma).
    const QString line = r.readLine();
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const qsizetype ctrl = line.indexOf(MemRecord::Sep);
    const QChar sep = ctrl >= 0 && (comma < 0 || ctrl < comma) ? MemRecord::Sep : QLatin1Char(',');
    // The line already read is passed in, so the record is parsed from that same line with the
    // separator chosen above.
    readRecordLine(r, line, sep);
    // Centring is not applied between the label blocks; it happens once both labels are read, so
    // m_label2 follows m_Label's final place.
    loadLabels(r, false);
    if (m_centering != 0) LabelCentering();
}

void CVzLamp::SavePvz(EvzWriter& w) const {
    const CVzDoc* doc = Parent();
    if (doc && doc->PartsWithMeminfo) {
        SaveEvz(w);
        return;
    }
    // Parts file without memory information: the lamp goes unbound.
    CVzLamp unbound(*this);
    unbound.memIndex = -1;
    unbound.IsRef = false;
    unbound.RefIndex = -1;
    unbound.RefOffset = -1;
    unbound.SaveEvz(w);
}

void CVzLamp::LoadPvz(EvzReader& r) {
    Loadevz(r);
    // A loaded part gets a fresh caption from the document's counter, not the one in the file.
    ReName();
}

// --- download script ---

void CVzLamp::exportLook(ScriptOut& out, const char* prefix, bool trueLook) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    // The script takes inclusive corners: left 10 and width 20 give x2 = 29.
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QString fill = (trueLook ? TrueColor : FalseColor).GetVz256Color();
    const QString fore = m_fore.GetVz256Color();
    switch (LampType) {
    case ShapeBox: {
        ScriptLineBuilder b(prefix);
        b.ascii("DB,").num(x1).field(y1).field(x2).field(y2).field(fill).field(fore).line(out);
        break;
    }
    case ShapeRound:
        if (CornersFit()) {
            ScriptLineBuilder b(prefix);
            b.ascii("DN,").num(x1).field(y1).field(x2).field(y2).field(RoundR).field(fill).field(fore).line(out);
            break;
        }
        [[fallthrough]];
    case ShapeEllipse: {
        const CVzEllipse::Axes a = CVzEllipse::AxesOf(left(), top(), width(), height());
        ScriptLineBuilder b(prefix);
        b.ascii("DC,").num(a.cx).field(a.cy).field(a.rx).field(a.ry).field(fill).field(fore).line(out);
        break;
    }
    case ShapeBitmap: {
        const short picture = trueLook ? TrueBitmap : FalseBitmap;
        // A look without a picture writes no line at all.
        if (picture == -1) break;
        ScriptLineBuilder b(prefix);
        b.ascii("DI,").num(Int(left())).field(Int(top())).field(picture).line(out);
        break;
    }
    case ShapeFrame: {
        const CVzColor& ul = trueLook ? TrueULColor : FalseULColor;
        const CVzColor& br = trueLook ? TrueBRColor : FalseBrColor;
        ScriptLineBuilder b(prefix);
        b.ascii("DS,").num(x1).field(y1).field(x2).field(y2).field(LineWidth);
        b.ascii(",P").field(ul.GetVz256Color()).field(br.GetVz256Color()).line(out);
        break;
    }
    default: break;
    }
}

void CVzLamp::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    // The block runs LP, LM (memory, sign, value), LT (true look and its label), LF (false look
    // and m_Label), and LE.
    WriteScriptLine(out, QStringLiteral("LP"));
    ScriptLineBuilder("LM,").str(MemText()).field(CompareSign(CMPCODE)).field(cmpValue).line(out);
    exportLook(out, "LT,", true);
    (IsSameLabel ? m_Label : m_label2).ExportKsv850(out, p, QStringLiteral("LT,"));
    exportLook(out, "LF,", false);
    m_Label.ExportKsv850(out, p, QStringLiteral("LF,"));
    WriteScriptLine(out, QStringLiteral("LE"));
    p.Add(10);
}

long CVzLamp::ExportSizeKsv850() const {
    const long first = m_Label.ExportSizeKsv850();
    // 10 for the lamp's own lines. With IsSameLabel, m_Label is exported twice, so its size counts
    // twice.
    return 10 + first + (IsSameLabel ? first : m_label2.ExportSizeKsv850());
}

void CVzLamp::ExportC(ScriptOut& out) const {
    // The generated program draws lamps itself; the export only marks the place.
    WriteScriptLine(out, QStringLiteral("\t/*ここにランプ*/"));
}

// --- lists and document ---

QString CVzLamp::CreateReadTableCSV(int page) const {
    // One CSV line: memory, page, quoted caption and the kind name, ending in CR LF.
    return MemText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) +
           QStringLiteral(",ランプ\r\n");
}

QString CVzLamp::CreateSpec(int /*page*/) const {
    static const CVzMemoryLists noLists;
    // Without a document the memory names are looked up in an empty list.
    const CVzMemoryLists& lists = Parent() ? Parent()->MemLists : noLists;
    const QString crlf = QStringLiteral("\r\n");
    const QString mem = MemText();
    QString label = m_Label.TEXT();
    // When the two looks differ and the second label has text, both are shown, joined by "/".
    if (!IsSameLabel && !m_label2.IsEmpty()) label += QLatin1Char('/') + m_label2.TEXT();
    QString s;
    s += QStringLiteral("<blockquote>") + crlf;
    s += QStringLiteral("<table border='1' width='500' bordercolor='#000000' cellspacing='0' "
                        "style='border-style: solid; border-width: 1'>") +
         crlf;
    s += QStringLiteral("<tr><td width='25%'>ランプ名</td><td width='75%'>") + m_caption +
         QStringLiteral("</td></tr>") + crlf;
    s += QStringLiteral("<tr><td width='25%'>ラベル</td><td width='75%'>") + label + QStringLiteral("</td></tr>") +
         crlf;
    s += QStringLiteral("<tr><td width='25%'>リンクメモリ</td><td width='75%'>") + mem +
         MemNameText(lists, MemCounter, memIndex, IsRef) + QStringLiteral("</td></tr>") + crlf;
    s += QStringLiteral("<tr><td width='25%'>点灯条件</td><td width='75%'> ") + mem + CompareSign(CMPCODE) +
         QString::number(cmpValue) + QStringLiteral("</td></tr>") + crlf;
    s += QStringLiteral("</table>") + crlf;
    s += QStringLiteral("</blockquote>") + crlf;
    return s;
}
