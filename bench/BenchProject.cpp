/*
 * Builds the benchmark project deterministically: one Sequence with a fixed seed feeds every
 * choice, drawn in a fixed order (page colour, then per box its kind's own fields, size, place and
 * colours). Fill puts the pages and boxes into a document, and Write fills a fresh one and returns
 * the size of the saved file. Reordering or adding a draw shifts every later value.
 */
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <QFileInfo>

#include <memory>

namespace BenchProject {
namespace {

// A small linear congruential generator: repeatable on every platform.
class Sequence {
public:
    // Advances the seed by the LCG step and takes the bits above the low eight modulo n, giving
    // 0..n-1; n must be above zero.
    int below(int n) {
        m_seed = m_seed * 1103515245u + 12345u;
        return static_cast<int>((m_seed >> 8) % static_cast<quint32>(n));
    }

private:
    quint32 m_seed = 20240601u;
};

qint32 colour(Sequence& s) {
    // Levels the 256-colour terminals show, so the values survive a save unchanged.
    const int r = 36 * s.below(8), g = 36 * s.below(8), b = 85 * s.below(4);
    // Packs red low, blue high, e.g. r=36, g=72, b=85 gives 36 + 18432 + 5570560 = 5589028.
    return r + 256 * g + 65536 * b;
}

std::unique_ptr<CVzObject> makeBox(int kind, Sequence& s, int pageWidth, int pageHeight) {
    std::unique_ptr<CVzRect> box;
    switch (kind) {
    case 0: box = std::make_unique<CVzRect>(); break;
    case 1: {
        auto r = std::make_unique<CVzRoundRect>();
        r->RoundR = static_cast<short>(2 + s.below(10));
        box = std::move(r);
        break;
    }
    case 2: box = std::make_unique<CVzEllipse>(); break;
    case 3: {
        auto r = std::make_unique<CVz3DRect>();
        r->LineWidth = static_cast<short>(1 + s.below(5));
        r->LineColorUL.setRGBColor(colour(s));
        r->LineColorBR.setRGBColor(colour(s));
        box = std::move(r);
        break;
    }
    default: {
        auto r = std::make_unique<CVzEmbossRect>();
        r->LineColorUL.setRGBColor(colour(s));
        r->LineColorBR.setRGBColor(colour(s));
        box = std::move(r);
        break;
    }
    }
    // Width is 8..127 and height 8..97; left and top stay below page size minus the box's size, so
    // each box lies inside the page, which must be wider than 127 and taller than 97.
    const int w = 8 + s.below(120), h = 8 + s.below(90);
    box->setLeft(s.below(pageWidth - w));
    box->setTop(s.below(pageHeight - h));
    box->setWidth(w);
    box->setHeight(h);
    // Colour is drawn only when the first draw is not 0, so 1 in 9 boxes take -1 and skip a draw.
    box->setForeColor(s.below(9) == 0 ? -1 : colour(s));
    box->setBackColor(s.below(5) == 0 ? -1 : colour(s));
    box->IsMoveLock = s.below(10) == 0;
    return box;
}

} // namespace

void Fill(CVzDoc& doc, int boxesPerPage) {
    Sequence s;
    int w = 0, h = 0;
    doc.GetDocSize(w, h);
    for (int n = 1; n <= Pages; ++n) {
        doc.changepage(n);
        CVzPageCollection* page = doc.GetPage(n);
        page->title = QStringLiteral("画面") + Vizmo_Define::FormatNumber(n);
        page->BackColor.setRGBColor(colour(s));
        page->event_macro = static_cast<quint8>(n % 4);
        // Page 3 gives "MS3=MS3+1" and "PAGE=4"; page 255 wraps to "PAGE=1".
        page->str_macro = QStringLiteral("MS%1=MS%1+1\r\nPAGE=%2\r\n").arg(n % 256).arg(n % Pages + 1);
        for (int i = 0; i < boxesPerPage; ++i) {
            auto box = makeBox(i % 5, s, w, h);
            box->setParent(&doc);
            page->PageDATA.push_back(std::move(box));
        }
    }
    doc.changepage(1);
}

qint64 Write(const QString& path, int boxesPerPage) {
    CVzDoc doc;
    Fill(doc, boxesPerPage);
    doc.SaveEvzFile(path);
    return QFileInfo(path).size();
}

QString Name() { return QStringLiteral("large benchmark project"); }

} // namespace BenchProject
