/*
 * Implements the switch: its looks, hit test, placing, record storage and three memory-action
 * lists, MemActions, PressMA and ReleaseMA. setParent and Loadevz both point the lists at the
 * document's memory lists, or at none without a document. SaveEvz writes the record, the labels, a
 * script block and then the lists; SavePvz raises m_partsFile around SaveEvz so a parts file can
 * stop before the lists. Loadevz accepts both record forms and treats the script block and the
 * lists as optional.
 */
#include "widgets/CVzSW.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using Vizmo_Define::CLng;
using Vizmo_Define::Val;

namespace {

const QChar kSep(0x15);  // field terminator of the current record form

// The grey outline a bitmap switch shows when it has no picture to paint.
constexpr qint32 kNoPictureOutline = 170 + 256 * 170 + 65536 * 170;

// Positions this far out cannot be on any surface; such switches (from odd files) are
// not painted, so no coordinate overflows on its way to the painter.
constexpr double kFar = 1000000;

} // namespace

CVzSW::CVzSW() : CVzLabelWidget(true) {
    LineColorUL.SetVzColor(2, 2, 2);
    LineColorBR.SetVzColor(1, 1, 1);
    OnColor.setRGBColor(200 + 256 * 200 + 65536 * 255);
    OffColor.setRGBColor(100 + 256 * 100 + 65536 * 255);
    m_back.setRGBColor(0);
}

CVzSW::CVzSW(const CVzSW& other) = default;
CVzSW::~CVzSW() = default;

void CVzSW::setParent(CVzDoc* doc) {
    CVzLabelWidget::setParent(doc);
    const CVzMemoryLists* lists = doc ? &doc->MemLists : nullptr;
    MemActions.SetMemLists(lists);
    PressMA.SetMemLists(lists);
    ReleaseMA.SetMemLists(lists);
}

// While IsBitmapLook holds the write is dropped and the foreground colour stays as it was.
void CVzSW::setForeColor(qint32 rgb) {
    if (!IsBitmapLook()) CVzLabelWidget::setForeColor(rgb);
}

// A rounded switch falls back to an ellipse unless it is wider and higher than 2 x RoundR; e.g.
// RoundR 5 needs at least 11 by 11 for the rounded box.
bool CVzSW::IsEllipseLook() const { return !(width() > 2 * RoundR && height() > 2 * RoundR); }

void CVzSW::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

CVzObject* CVzSW::GetChildObject(double x, double y) {
    if (!m_Label.IsEmpty() && m_Label.IsExistPoint(x, y)) return &m_Label;
    return nullptr;
}

// With a transparent OffColor, Frame3D and FrameBox switches are hit only on their frame band or
// edge, since their inside is not filled; other cases hit the whole box. A point on the label
// counts too.
bool CVzSW::IsExistPoint(double x, double y) const {
    const double l = left(), t = top(), w = width(), h = height();
    bool hit;
    if (FrameType == Frame3D && OffColor.isTransparent())
        hit = DrawSub::PointOnFrameBand(l, t, w, h, OffSet, x, y);
    else if (FrameType == FrameBox && OffColor.isTransparent())
        hit = DrawSub::PointOnBoxEdge(l, t, w, h, x, y);
    else
        hit = DrawSub::PointInBox(l, t, w, h, x, y);
    if (hit) return true;
    return !m_Label.IsEmpty() && m_Label.IsExistPoint(x, y);
}

// FrameBitmap keeps its size and moves with the mouse; other types stretch from the start point to
// the mouse with both ends included, e.g. start 10 and mouse 4 give left 4, width 7. Outlines are
// scaled by ratio().
void CVzSW::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    const double r = ratio();
    if (FrameType == FrameBitmap) {
        // The picture's box, its top-left corner at the mouse.
        setLeft(x);
        setTop(y);
        DrawSub::InvertBox(hdc, CLng(x * r), CLng(y * r), CLng((x + width()) * r), CLng((y + height()) * r));
        return;
    }
    const double l = std::min(m_startX, x), t = std::min(m_startY, y);
    const double w = std::abs(x - m_startX) + 1, h = std::abs(y - m_startY) + 1;
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
    const int x1 = CLng(l * r), y1 = CLng(t * r), x2 = CLng((l + w) * r), y2 = CLng((t + h) * r);
    if (FrameType == FrameRound && IsEllipseLook())
        DrawSub::InvertEllipse(hdc, x1, y1, x2, y2);
    else if (FrameType == FrameRound)
        DrawSub::InvertRoundBox(hdc, x1, y1, x2, y2, CLng(RoundR * r));
    else
        DrawSub::InvertBox(hdc, x1, y1, x2, y2);
}

void CVzSW::ReDraw(QPainter& hdc) const {
    if (!(std::abs(left()) < kFar && std::abs(top()) < kFar && width() < kFar && height() < kFar)) return;
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 fore = m_fore.RGBColor(), off = OffColor.RGBColor();
    switch (FrameType) {
    case Frame3D:
        DrawSub::DrawFilledBox(hdc, l, t, w, h, fore, off);
        DrawSub::Draw3DFrame(hdc, l, t, w, h, LineColorUL.RGBColor(), LineColorBR.RGBColor(), OffSet);
        break;
    case FrameRound:
        // A fore-coloured copy shifted by OffSet is drawn underneath, then the face at l,t in
        // OffColor, both shrunk by OffSet; e.g. OffSet 3 on 0,0,50,20 gives 3,3,47,17 and
        // 0,0,47,17.
        if (!IsEllipseLook()) {
            DrawSub::DrawFilledRoundBox(hdc, l + OffSet, t + OffSet, w - OffSet, h - OffSet, RoundR, fore, fore);
            DrawSub::DrawFilledRoundBox(hdc, l, t, w - OffSet, h - OffSet, RoundR, fore, off);
        } else {
            DrawSub::DrawFilledEllipse(hdc, l + OffSet, t + OffSet, w - OffSet, h - OffSet, fore, fore);
            DrawSub::DrawFilledEllipse(hdc, l, t, w - OffSet, h - OffSet, fore, off);
        }
        break;
    case FrameBitmap: {
        // With no picture number, no document or an empty picture, the kNoPictureOutline box
        // stands in.
        const CVzPicture* pic =
            OffBitmap != -1 && Parent() ? Parent()->vzImageList.getPicture(OffBitmap) : nullptr;
        if (pic && !pic->IsEmpty())
            pic->PaintPicture(hdc, l, t);
        else
            DrawSub::DrawFilledBox(hdc, l, t, w, h, kNoPictureOutline, -1);
        break;
    }
    case FrameBox:
        DrawSub::DrawFilledBox(hdc, l, t, w, h, fore, off);
        break;
    case FrameClear:
        // A clear switch paints only a guide box, and only when the document shows guides; the
        // label is drawn for every type.
        if (Parent() && Parent()->IsDrawGuide) DrawSub::DrawGuideBox(hdc, l, t, w, h);
        break;
    default:
        break;
    }
    m_Label.ReDraw(hdc);
}

// ------------------------------------------------------------------ records

void CVzSW::record(EvzRecord& rec, bool current) {
    // The field order is the file format, shared by reading and writing, so changing it changes
    // both.
    rec.position(*this)
        .color(LineColorUL)
        .color(LineColorBR)
        .number(LineWidth)
        .number(IsBuzzer)
        .number(Delay)
        .text(m_caption)
        .color(m_fore)
        .color(OffColor)
        .number(m_centering)
        .number(IsChangeColor)
        .number(FrameType)
        .number(RoundR)
        .number(OffSet)
        .color(OnColor)
        .number(OffBitmap)
        .number(OnBitmap)
        .number(EventTriga)
        .number(IsUseRepeat)
        .boolean(IsMoveLock);
    // current false stops before IsSameLabel and AlternateFlag; SaveEvz passes false for the older
    // file version, which also uses comma separators.
    if (current) rec.boolean(IsSameLabel).number(AlternateFlag);
}

void CVzSW::Fields(EvzRecord& rec) { record(rec, true); }

void CVzSW::SaveEvz(EvzWriter& w) const {
    const bool saveVer = Parent() ? Parent()->SaveVer : true;
    w.line(FileKeyword());
    EvzRecord rec(saveVer ? kSep : QLatin1Char(','));
    const_cast<CVzSW*>(this)->record(rec, saveVer);
    w.line(rec.line());
    saveLabels(w);
    w.line(QStringLiteral("<-SCRIPT"));
    w.number(event_macro);
    w.line(str_macro);
    w.line(QStringLiteral("SCRIPT->"));
    // A parts file without memory information ends after the script block, leaving out all three
    // action lists.
    if (m_partsFile) return;
    MemActions.SaveEvz(w, saveVer);
    w.line(QStringLiteral("<PRESS_MA>"));
    PressMA.SaveEvz(w, saveVer);
    w.line(QStringLiteral("<RELEASE_MA>"));
    ReleaseMA.SaveEvz(w, saveVer);
}

void CVzSW::Loadevz(EvzReader& r) {
    {
        const QString line = r.readLineIn("SW");
        // The terminator of the first field tells the form: 0x15 in the current one, a
        // comma in the version 1.15 one.
        QChar sep = kSep;
        for (QChar c : line) {
            if (c == kSep || c == QLatin1Char(',')) {
                sep = c;
                break;
            }
        }
        EvzRecord rec(r, line, sep);
        record(rec, true);
    }
    loadLabels(r, true);
    if (nextIs(r, "<-SCRIPT")) {
        const double code = Val(r.readLineIn("<-SCRIPT"));
        // The script code is clamped to ±1e9 before CLng and then to 0..255 before the byte cast;
        // e.g. 300 becomes 255 and -4 becomes 0.
        event_macro = static_cast<quint8>(std::clamp(CLng(std::clamp(code, -1e9, 1e9)), 0, 255));
        str_macro.clear();
        // Lines are read up to SCRIPT->, blank lines dropped and the rest joined with CRLF.
        while (true) {
            const QString line = r.readLineIn("<-SCRIPT");
            if (line == QLatin1String("SCRIPT->")) break;
            if (!line.isEmpty()) str_macro += line + QStringLiteral("\r\n");
        }
    }
    if (nextIs(r, "<MEM_ACTION>")) MemActions.Loadevz(r);
    // The press and release lists are read in the order SaveEvz writes them, with readLineIn
    // skipping the tag lines between them.
    if (nextIs(r, "<PRESS_MA>")) {
        r.readLineIn("<PRESS_MA>");  // the list's own "<MEM_ACTION>"
        PressMA.Loadevz(r);
        r.readLineIn("<PRESS_MA>");  // "<RELEASE_MA>"
        r.readLineIn("<PRESS_MA>");  // the next list's "<MEM_ACTION>"
        ReleaseMA.Loadevz(r);
    }
    const CVzMemoryLists* lists = Parent() ? &Parent()->MemLists : nullptr;
    MemActions.SetMemLists(lists);
    PressMA.SetMemLists(lists);
    ReleaseMA.SetMemLists(lists);
}

void CVzSW::SavePvz(EvzWriter& w) const {
    // Unless the project keeps memory information in parts, the actions stay behind.
    m_partsFile = !(Parent() && Parent()->PartsWithMeminfo);
    try {
        SaveEvz(w);
    } catch (...) {
        m_partsFile = false;
        throw;
    }
    m_partsFile = false;
}

void CVzSW::LoadPvz(EvzReader& r) {
    Loadevz(r);
    // ReName gives the loaded part a fresh caption from the document's counter; without a document
    // the loaded caption stays.
    ReName();
}

// ------------------------------------------------------------------ tables and document

QString CVzSW::CreateReadTableCSV(int page) const {
    // Each list adds its rows under the caption and a suffix naming the list; CsvField turns the
    // caption into one CSV field.
    const QString name = Vizmo_Define::CsvField(m_caption);
    return MemActions.CreateReadTableCSV(name + QStringLiteral(",SW:"), page) +
           PressMA.CreateReadTableCSV(name + QStringLiteral(",SW:押されたときの動作"), page) +
           ReleaseMA.CreateReadTableCSV(name + QStringLiteral(",SW:離されたときの動作"), page);
}

QString CVzSW::CreateWriteTableCSV(int page) const {
    const QString name = Vizmo_Define::CsvField(m_caption);
    return MemActions.CreateWriteTableCSV(name + QStringLiteral(",SW:"), page) +
           PressMA.CreateWriteTableCSV(name + QStringLiteral(",SW:押されたときの動作"), page) +
           ReleaseMA.CreateWriteTableCSV(name + QStringLiteral(",SW:離されたときの動作"), page);
}

QString CVzSW::CreateSpec(int /*page*/) const {
    const QString nl = QStringLiteral("\r\n");
    QString label = m_Label.TEXT();
    // The second label follows a slash only when the labels differ and it has text.
    if (!IsSameLabel && !m_label2.IsEmpty()) label += QLatin1Char('/') + m_label2.TEXT();
    return QStringLiteral("<blockquote>") + nl +
           QStringLiteral("<table border='1' width='500' bordercolor='#000000' cellspacing='0' "
                          "style='border-style: solid; border-width: 1'>") +
           nl + QStringLiteral("<tr><td width='25%'>ボタン名</td><td width='75%'>") + m_caption +
           QStringLiteral("</td></tr>") + nl + QStringLiteral("<tr><td width='25%'>ラベル<td width='75%'>") + label +
           QStringLiteral("</td></tr>") + nl +
           QStringLiteral("<tr><td width='25%'>押された時の動作</td><td width='75%'>") + PressMA.CreateSpec() +
           QStringLiteral("</td></tr>") + nl +
           QStringLiteral("<tr><td width='25%'>放された時の動作</td><td width='75%'>") + ReleaseMA.CreateSpec() +
           QStringLiteral("</td></tr>") + nl + QStringLiteral("</table>") + nl + QStringLiteral("</blockquote>") + nl;
}
