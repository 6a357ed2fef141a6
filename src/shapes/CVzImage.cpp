/*
 * Implements the image object, which places one slot of the document's picture list on a page and
 * takes its width and height from that picture, or 16 x 16 when the slot or the document is
 * missing. setParent keeps one Qt connection to the list's ChangedPic signal, so that a new
 * picture in the object's slot pulls the object back onto the page through keepOnPage. Project
 * files store position and slot number; the parts format stores the picture itself, and loading
 * puts it in the first free slot. Each script export writes nothing and each size is 0 when there
 * is no picture, so the export and its size agree.
 */
#include "shapes/CVzImage.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>

using Vizmo_Define::CLng;
using Vizmo_Define::HexDigits;
using Vizmo_Define::Int;
using Vizmo_Define::IsBetween;

namespace {

// Size of the placeholder drawn (and hit) when the picture slot is empty.
constexpr int PlaceholderSize = 16;

// Every script line ends in CR LF.
void scriptLine(ScriptOut& out, const QString& text) { Vizmo_Define::WriteText(text + QStringLiteral("\r\n"), out); }

// Two demonstration bytes "hh,ll" of a 16-bit value.
QString demoWord(qint32 v) {
    // The four hex digits are split after two: "1A2B" becomes "1A,2B".
    const QString h = HexDigits(v, 4);
    return h.left(2) + QLatin1Char(',') + h.mid(2, 2);
}

} // namespace

// The connection is not copied: its lambda holds the original's this, so setParent makes a new one
// for the copy.
CVzImage::CVzImage(const CVzImage& other) : CVzObject(other), Index(other.Index) {
    // The copy listens to the same picture list as the original.
    setParent(other.Parent());
}

// Disconnecting keeps the picture list from calling into a destroyed object.
CVzImage::~CVzImage() { QObject::disconnect(m_listening); }

void CVzImage::setParent(CVzDoc* doc) {
    // The old connection goes first so that moving to another document never leaves two live
    // connections.
    QObject::disconnect(m_listening);
    m_listening = {};
    CVzObject::setParent(doc);
    if (doc)
        m_listening = QObject::connect(&doc->vzImageList, &CVzPictures::ChangedPic,
                                       [this](int index, int w, int h) { ChangedPic(index, w, h); });
}

const CVzPicture* CVzImage::picture() const {
    return Parent() ? Parent()->vzImageList.getPicture(Index) : nullptr;
}

double CVzImage::width() const {
    const CVzPicture* pic = picture();
    return pic ? pic->width() : PlaceholderSize;
}

double CVzImage::height() const {
    const CVzPicture* pic = picture();
    return pic ? pic->height() : PlaceholderSize;
}

std::unique_ptr<CVzObject> CVzImage::CopyObj() const {
    auto copy = std::make_unique<CVzImage>();
    copy->setParent(Parent());
    copy->Index = Index;
    copy->setLeft(CLng(left()));
    copy->setTop(CLng(top()));
    copy->IsMoveLock = IsMoveLock;
    return copy;
}

bool CVzImage::IsExistPoint(double x, double y) const {
    return left() <= x && x <= left() + width() && top() <= y && y <= top() + height();
}

bool CVzImage::IsExistRect(double x1, double y1, double x2, double y2) const {
    return IsBetween(x1, x2, left()) && IsBetween(x1, x2, left() + width() - 1) && IsBetween(y1, y2, top()) &&
           IsBetween(y1, y2, top() + height() - 1);
}

int CVzImage::IsExistMaker(double x, double y, double area) const {
    return BoxMaker(left(), top(), width(), height(), x, y, area);
}

void CVzImage::DrawMaker(QPainter& hdc, int area) const {
    const double r = ratio();
    const double l = left(), t = top(), w = width(), h = height();
    const double px[4] = {l, l, l + w, l + w};
    const double py[4] = {t, t + h, t, t + h};
    for (int i = 0; i < 4; ++i) DrawSub::DrawMakerSquare(hdc, CLng(px[i] * r), CLng(py[i] * r), area);
}

void CVzImage::keepOnPage(int w, int h) {
    if (!Parent()) return;
    // Pulls back so the far edge meets the page edge: page width 640, left 600, w 100 gives left
    // 540. std::max holds the edge at 0 for a picture wider than the page.
    if (left() + w > Parent()->DocWidth()) setLeft(std::max(0, Parent()->DocWidth() - w));
    if (top() + h > Parent()->DocHeight()) setTop(std::max(0, Parent()->DocHeight() - h));
}

void CVzImage::addStart(double x, double y) {
    CVzObject::addStart(x, y);
    setLeft(x);
    setTop(y);
}

// The object follows the cursor, is kept on the page, and its box is drawn inverted at screen
// scale.
void CVzImage::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    setLeft(x);
    setTop(y);
    keepOnPage(CLng(width()), CLng(height()));
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(left() * r), CLng(top() * r), CLng((left() + width()) * r),
                       CLng((top() + height()) * r));
}

void CVzImage::MoveDraw(double dx, double dy, QPainter& hdc, qint32 colour) const {
    CVzObject::MoveDraw(dx, dy, hdc, colour);
}

void CVzImage::ReDraw(QPainter& hdc) const {
    const int x = CLng(left()), y = CLng(top());
    // A picture that is present but empty also gets the placeholder.
    if (const CVzPicture* pic = picture(); pic && !pic->IsEmpty()) {
        pic->PaintPicture(hdc, x, y);
        return;
    }
    // The slot is empty: a red crossed box shows where the image stands.
    hdc.save();
    hdc.setRenderHint(QPainter::Antialiasing, false);
    hdc.setBrush(Qt::NoBrush);
    hdc.setPen(QPen(QColor(255, 0, 0), 1));
    // e of 15 draws the outline 16 units across, the same size as the placeholder hit area.
    const int e = PlaceholderSize - 1;
    hdc.drawRect(x, y, e, e);
    hdc.drawLine(x, y, x + e, y + e);
    hdc.drawLine(x + e, y, x, y + e);
    hdc.restore();
}

void CVzImage::ChangedPic(int index, int w, int h) {
    // Only a change to this object's own slot moves it.
    if (index == Index) keepOnPage(w, h);
}

// ------------------------------------------------------------------ files

void CVzImage::SaveEvz(EvzWriter& w) const {
    EvzRecord rec;
    rec.position(const_cast<CVzImage&>(*this), false);
    qint32 index = Index;
    rec.number(index);
    w.line(FileKeyword());
    w.line(rec.line());
}

void CVzImage::Loadevz(EvzReader& r) {
    const QStringView line = r.readLineView();
    EvzRecord rec(r, line);
    rec.position(*this, false);
    qint32 index = Index;
    rec.number(index);
    // -1 is an image without a picture.
    if (index < -1 || index > CVzPictures::Max) r.fail(QStringLiteral("picture number out of range (%1)").arg(index));
    Index = index;
}

void CVzImage::SavePvz(EvzWriter& w) const {
    EvzRecord rec;
    rec.position(const_cast<CVzImage&>(*this), false);
    w.line(FileKeyword());
    w.line(rec.line());
    // The part carries its picture, so it shows the same bitmap in another project.
    if (const CVzPicture* pic = picture()) pic->SaveEvz(w);
}

void CVzImage::LoadPvz(EvzReader& r) {
    {
        const QStringView line = r.readLineView();
        EvzRecord rec(r, line);
        rec.position(*this, false);
    }
    // A part written without its picture comes from an image whose slot was empty: it
    // stays without one rather than showing whatever picture 0 is.
    Index = -1;
    // At the end of input, or when the next line is not PICTURE, reading is rewound so the caller
    // sees that line as the next record's keyword.
    if (r.atEnd()) return;
    const EvzReader::Mark m = r.mark();
    if (r.readLine() != QLatin1String("PICTURE")) {
        r.reset(m);
        return;
    }
    Index = 0;
    auto pic = std::make_unique<CVzPicture>();
    pic->Loadevz(r);
    if (!Parent()) return;
    CVzPictures& list = Parent()->vzImageList;
    // The picture goes into the lowest slot with no picture, and Index follows it there.
    for (int i = 0; i <= CVzPictures::Max; ++i) {
        if (!list.getPicture(i)) {
            list.SetPicture(i, std::move(pic));
            Index = i;
            return;
        }
    }
    // Reached when every slot up to Max is taken; the message is shown and the loaded picture is
    // freed as pic goes out of scope.
    Parent()->Ui().Message(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟがいっぱいです"));
}

// ------------------------------------------------------------------ script and C

void CVzImage::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    if (!picture()) return;
    // The 850 command takes x, y, slot; the 730 command below takes slot, x, y.
    ScriptLineBuilder("DI,").num(Int(left())).field(Int(top())).field(Index).line(out);
    p.Add(1);
}

long CVzImage::ExportSizeKsv850() const { return picture() ? 1 : 0; }

void CVzImage::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    if (!picture()) return;
    ScriptLineBuilder("lB").num(Index).field(Int(left())).field(Int(top())).line(out);
    p.Add(1);
}

long CVzImage::ExportSizeKsv730() const { return picture() ? 1 : 0; }

void CVzImage::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    if (!picture()) return;
    scriptLine(out, QStringLiteral(";bitmap"));
    scriptLine(out, QStringLiteral("14,00,00,00"));
    scriptLine(out, demoWord(CLng(left())) + QLatin1Char(',') + demoWord(CLng(top())));
    // The slot number goes out as its high word and then its low word.
    scriptLine(out, demoWord(Index >> 16) + QLatin1Char(',') + demoWord(Index & 0xFFFF));
    p.Add(3);
}

long CVzImage::ExportSizeKsv850DEMO() const { return picture() ? 3 : 0; }

void CVzImage::ExportC(ScriptOut& out) const {
    // The picture list writes arrays only for pictures that hold dots.
    if (!picture() || picture()->IsEmpty()) return;
    scriptLine(out, QStringLiteral("\t/*ﾋﾞｯﾄﾏｯﾌﾟの描画*/"));
    ScriptLineBuilder("\tfnBitmapPattern(")
        .num(CLng(left()))
        .field(CLng(top()))
        .ascii(",(unsigned char *)bitmapdata_B")
        .num(Index)
        .ascii(");")
        .line(out);
}
