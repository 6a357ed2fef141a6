#include "widgets/CVzIf.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"

#include <QImage>
#include <QPainter>

#include <cmath>

using namespace Vizmo_Define;

namespace {

const QLatin1String kTrueMa("<TRUE_MA>");
const QLatin1String kFalseMa("<FALSE_MA>");
const QLatin1String kMemAction("<MEM_ACTION>");

// Nothing this far from the page origin can be on any surface; such positions (from
// odd files) are not painted, so no coordinate overflows on its way to the painter.
constexpr double kFar = 1000000;

} // namespace

QString CVzIf::CompareSign(short code) {
    switch (code) {
    case CmpEqual: return QStringLiteral("=");
    case CmpGreater: return QStringLiteral(">");
    case CmpLess: return QStringLiteral("<");
    case CmpNotEqual: return QStringLiteral("!");
    case CmpAlways: return QStringLiteral("*");
    default: return QString();
    }
}

QString CVzIf::MemText() const { return MemRefText(MemCounter, memIndex, IsRef, RefIndex, RefOffset); }

QString CVzIf::CompType() const {
    return MemText() + QLatin1Char(' ') + CompareSign(CMPCODE) + QLatin1Char(' ') + QString::number(cmpValue);
}

void CVzIf::Fields(EvzRecord& rec) {
    rec.position(*this, false)
        .number(CMPCODE)
        .number(cmpValue)
        .number(memIndex)
        .boolean(IsRef)
        .text(m_caption)
        .boolean(IsMoveLock)
        .number(RefIndex)
        .number(RefOffset)
        .number(MemSelectMode);
}

void CVzIf::saveRecord(EvzWriter& w, bool saveVer, bool withMemory) const {
    w.line(QStringLiteral("IF"));
    if (!withMemory) {
        // Parts file without memory information: the memory is unset, and the actions
        // stay behind with it.
        CVzIf unbound(*this);
        unbound.memIndex = -1;
        unbound.IsRef = false;
        unbound.RefIndex = -1;
        unbound.RefOffset = -1;
        w.line(unbound.recordLine(MemRecord::Sep));
        return;
    }
    w.line(recordLine(MemRecord::Sep));
    w.line(kTrueMa);
    TrueMA.SaveEvz(w, saveVer);
}

void CVzIf::SaveEvz(EvzWriter& w, bool saveVer) const { saveRecord(w, saveVer, true); }

void CVzIf::SaveEvz(EvzWriter& w) const { SaveEvz(w, Parent() ? Parent()->SaveVer : true); }

void CVzIf::SavePvz(EvzWriter& w) const {
    const CVzDoc* doc = Parent();
    if (doc && doc->PartsWithMeminfo) saveRecord(w, doc->SaveVer, true);
    else saveRecord(w, doc ? doc->SaveVer : true, false);
}

void CVzIf::Loadevz(EvzReader& r) {
    // The field line. A line without a single separator cannot be one (the record lost
    // it); it is left for whoever reads next, so a damaged item cannot swallow the end
    // of its list.
    const EvzReader::Mark beforeFields = r.mark();
    const QString line = r.readLine();
    if (!line.contains(MemRecord::Sep)) {
        r.reset(beforeFields);
    } else {
        readRecordLine(r, line, MemRecord::Sep);
    }

    // The optional action block; a parts-file record has none.
    if (r.atEnd()) return;
    const EvzReader::Mark beforeBlock = r.mark();
    if (r.readLine() != kTrueMa) {
        r.reset(beforeBlock);
        return;
    }
    // The list's own "<MEM_ACTION>" header. Should it be missing, the line is the list's
    // first action or its end and is read as such.
    const EvzReader::Mark beforeHeader = r.mark();
    if (r.readLineIn("<TRUE_MA>") != kMemAction) r.reset(beforeHeader);
    TrueMA.Loadevz(r);
    // Older files close the block with a marker of their own.
    if (r.atEnd()) return;
    const EvzReader::Mark afterBlock = r.mark();
    if (r.readLine() != kFalseMa) r.reset(afterBlock);
}

void CVzIf::setParent(CVzDoc* doc) {
    CVzObject::setParent(doc);
    TrueMA.SetMemLists(doc ? &doc->MemLists : nullptr);
}

int CVzIf::currentPage() const { return Parent() ? Parent()->GetCurrentPage() : 0; }

void CVzIf::ExportKsv850(ScriptOut& out, ProgressSink& p, int page) const {
    WriteScriptLine(out, QStringLiteral("Is"));
    WriteScriptLine(out, QStringLiteral("If,") + MemText() + QLatin1Char(',') + CompareSign(CMPCODE) +
                             QLatin1Char(',') + QString::number(cmpValue));
    TrueMA.ExportKsv850(out, p, page, QStringLiteral("It,"));
    WriteScriptLine(out, QStringLiteral("Ie"));
    p.Add(10);
}

void CVzIf::ExportKsv850(ScriptOut& out, ProgressSink& p) const { ExportKsv850(out, p, currentPage()); }

bool CVzIf::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), IconSize, IconSize, x, y);
}

void CVzIf::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    setLeft(x);
    setTop(y);
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(x * r), CLng(y * r), CLng((x + IconSize) * r), CLng((y + IconSize) * r));
}

void CVzIf::ReDraw(QPainter& hdc) const {
    if (Parent() && !Parent()->IsDrawGuide) return;
    if (!(std::abs(left()) < kFar && std::abs(top()) < kFar)) return;
    const int l = CLng(left()), t = CLng(top());
    hdc.drawImage(QPoint(l, t), Icon());
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
}

void CVzIf::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

QString CVzIf::CreateReadTableCSV(int page) const {
    return MemText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) +
           QStringLiteral(",ｶｳﾝﾀﾊﾝﾄﾞﾗ\r\n");
}

const QImage& CVzIf::Icon() {
    // A framed pale card with the letters "IF" in 3 x 3 dot cells.
    static const QImage icon = [] {
        constexpr QRgb paper = 0xFFFFF4C8, ink = 0xFF000080;
        QImage img(IconSize, IconSize, QImage::Format_RGB32);
        img.fill(paper);
        for (int i = 0; i < IconSize; ++i) {
            img.setPixel(i, 0, ink);
            img.setPixel(i, IconSize - 1, ink);
            img.setPixel(0, i, ink);
            img.setPixel(IconSize - 1, i, ink);
        }
        static const char* const glyphs[5] = {"###.###", ".#..#..", ".#..##.", ".#..#..", "###.#.."};
        constexpr int cell = 3, x0 = 5, y0 = 8;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 7; ++col) {
                if (glyphs[row][col] != '#') continue;
                for (int dy = 0; dy < cell; ++dy)
                    for (int dx = 0; dx < cell; ++dx) img.setPixel(x0 + col * cell + dx, y0 + row * cell + dy, ink);
            }
        return img;
    }();
    return icon;
}
