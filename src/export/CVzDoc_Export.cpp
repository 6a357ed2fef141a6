// The document's four download-script exporters and their progress maxima. Each walks
// the project-wide lists, then the page slots 1 to 255, and lets every list and object
// write its own lines; lines go straight to the output as they are built.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "export/DEMO_MACRO.h"
#include "export/ScriptExport.h"

namespace {

// Every script line ends in CR LF and goes out through Vizmo_Define::WriteText, so the bytes
// written are the ones WriteText produces for the text.
void line(ScriptOut& out, const QString& text) { Vizmo_Define::WriteText(text + QStringLiteral("\r\n"), out); }

} // namespace

// Makes page n the current one while an export writes it, so that an object asking its
// document for the current page sees the page being exported; restores on scope exit.
class CVzDoc::ExportPageScope {
public:
    // The page that was current before the export is saved once, here. Later calls to enter never
    // change the saved value.
    explicit ExportPageScope(CVzDoc& doc) : m_doc(doc), m_saved(doc.m_currentPage) {}
    // The saved page is put back even when an exporter throws partway through a page, so the
    // document's current page is what it was before the export.
    ~ExportPageScope() { m_doc.m_currentPage = m_saved; }
    void enter(int page) { m_doc.m_currentPage = page; }

private:
    CVzDoc& m_doc;
    int m_saved;
};

// Only the KSV850 script and its size use this test. A page with no objects, I/O actions, memory
// actions or conditions gets no block at all there.
bool CVzDoc::pageHasScriptData(const CVzPageCollection& page) const {
    return !page.PageDATA.empty() || !page.IoActions.isEmpty() || !page.MemActions.isEmpty() || !page.Ifs.isEmpty();
}

void CVzDoc::ExportKsv850(ScriptOut& out, ProgressSink& count) {
    ExportPageScope scope(*this);
    // Model codes 2, 4 and 5 also write the bitmap fonts and the buffer memory. Every other code
    // writes only pictures, counter memory and text memory.
    const bool extended = KSVTYPE == 2 || KSVTYPE == 4 || KSVTYPE == 5;
    if (IsExportBitmap) {
        vzImageList.ExportKsv850(out, count);
        if (extended) vzBmpFont.ExportKsv850(out, count);
    }
    // Page 0 is the project-wide block: memories, the UR line with AR_CYCLE, AR_START and
    // AR_CHANGE, and the start page.
    line(out, QStringLiteral("P0,{"));
    if (IsUseWideContrast) line(out, QStringLiteral("UO"));
    // ReqPespons is emitted once before the global memories and once more for each written page,
    // after that page's MI line.
    Q_EMIT ReqPespons();
    vzCounterMEM.ExportKsv850(out, count);
    vzTextMEM.ExportKsv850(out, count);
    if (extended) vzBufferMEM.ExportKsv650(out, count);
    line(out, QStringLiteral("UR,%1,%2,%3").arg(AR_CYCLE).arg(AR_START).arg(AR_CHANGE));
    // A StartPage of 0 or less writes no MWS line.
    if (StartPage > 0) line(out, QStringLiteral("MWS,Page,%1").arg(StartPage));
    line(out, QStringLiteral("}"));
    // m_pages is indexed by page number from 1 to MaxPage, so it must hold at least MaxPage + 1
    // slots. Slot 0 is never read here.
    for (int n = 1; n <= MaxPage; ++n) {
        CVzPageCollection* page = m_pages[n].get();
        // This filter must stay equal to the one in ExportSizeKsv850, or the progress maximum will
        // not match what is written.
        if (!page || page->IsExport || !pageHasScriptData(*page)) continue;
        scope.enter(n);
        // For example, page 3 opens with "P3,<colour>{". Its memory actions follow between the MI
        // and ME lines.
        line(out, QStringLiteral("P%1,%2{").arg(n).arg(page->BackColor.GetVz256Color()));
        line(out, QStringLiteral("MI"));
        Q_EMIT ReqPespons();
        page->MemActions.ExportKsv850(out, count, n);
        line(out, QStringLiteral("ME"));
        // The common I/O actions are repeated in every page that does not set IsUnUseCommonIo. The
        // page's own I/O actions, its conditions and then its objects follow, in PageDATA order.
        if (!page->IsUnUseCommonIo) CommonIoActions.ExportKsv850(out, count, n);
        page->IoActions.ExportKsv850(out, count, n);
        page->Ifs.ExportKsv850(out, count, n);
        for (const auto& obj : page->PageDATA) obj->ExportKsv850(out, count);
        line(out, QStringLiteral("}"));
    }
}

// The KSV740 script uses the KSV850 frame, with these differences: it always writes fonts and
// buffer memory, writes no UO line and no I/O actions, and emits no ReqPespons. It also keeps
// pages that have no script data.
void CVzDoc::ExportKsv740(ScriptOut& out, ProgressSink& count) {
    ExportPageScope scope(*this);
    if (IsExportBitmap) {
        vzImageList.ExportKsv850(out, count);
        vzBmpFont.ExportKsv850(out, count);  // the KSV740 takes the fonts whatever its model code
    }
    line(out, QStringLiteral("P0,{"));
    vzCounterMEM.ExportKsv850(out, count);
    vzTextMEM.ExportKsv850(out, count);
    vzBufferMEM.ExportKsv650(out, count);
    line(out, QStringLiteral("UR,%1,%2,%3").arg(AR_CYCLE).arg(AR_START).arg(AR_CHANGE));
    if (StartPage > 0) line(out, QStringLiteral("MWS,Page,%1").arg(StartPage));
    line(out, QStringLiteral("}"));
    for (int n = 1; n <= MaxPage; ++n) {
        CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        scope.enter(n);
        line(out, QStringLiteral("P%1,%2{").arg(n).arg(page->BackColor.GetVz256Color()));
        line(out, QStringLiteral("MI"));
        page->MemActions.ExportKsv850(out, count, n);
        line(out, QStringLiteral("ME"));
        page->Ifs.ExportKsv740(out, count, n);
        for (const auto& obj : page->PageDATA) obj->ExportKsv740(out, count);
        line(out, QStringLiteral("}"));
    }
}

void CVzDoc::ExportKsv730(ScriptOut& out, ProgressSink& count) {
    ExportPageScope scope(*this);
    // The KSV730 script always carries the pictures, in its 64-colour form, never fonts.
    vzImageList.ExportKsv730(out, count);
    for (int n = 1; n <= MaxPage; ++n) {
        CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        scope.enter(n);
        line(out, QStringLiteral("P%1").arg(n));
        line(out, QStringLiteral("{"));
        line(out, QStringLiteral("I"));
        // A transparent background writes no fill. Any other background writes "cf" with its
        // colour, then "E0".
        if (!page->BackColor.isTransparent()) {
            line(out, QStringLiteral("cf") + page->BackColor.VzColor());
            line(out, QStringLiteral("E0"));
        }
        for (const auto& obj : page->PageDATA) obj->ExportKsv730(out, count);
        line(out, QStringLiteral("}"));
    }
}

void CVzDoc::ExportKsv850DEMO(ScriptOut& out, ProgressSink& count) {
    ExportPageScope scope(*this);
    if (IsExportBitmap) vzImageList.ExportKsv850(out, count);
    for (int n = 1; n <= MaxPage; ++n) {
        CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        scope.enter(n);
        line(out, QStringLiteral("P"));
        // MacroBlock's text starts with a comma, so it continues this header with the two size
        // bytes. For example, a transparent page whose macro is "END:" gets size 4 + 4 = 8, and
        // the header reads "ff,ff,00,08".
        const QString header = page->BackColor.isTransparent() ? QStringLiteral("ff,ff")
                                                               : QStringLiteral("00,") + page->BackColor.GetVz256Color();
        Vizmo_Define::WriteText(header + DEMO_MACRO::MacroBlock(page->str_macro, &Ui()), out);
        for (const auto& obj : page->PageDATA) obj->ExportKsv850DEMO(out, count);
        // After the objects come an empty line, a zero record and "!", which close the page.
        line(out, QString());
        line(out, QStringLiteral("00,00,00,00"));
        line(out, QStringLiteral("!"));
    }
}

// The picture list is counted whether or not the export writes it.
long CVzDoc::ExportSizeKsv730() {
    // Each size function skips the same pages as its exporter, so every page the exporter writes
    // is counted.
    long size = vzImageList.ExportSizeKsv730();
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        for (const auto& obj : page->PageDATA) size += obj->ExportSizeKsv730();
    }
    return size;
}

long CVzDoc::ExportSizeKsv740() {
    // The pictures are counted at their KSV730 size, together with the counter and text memories.
    // Each exported page then adds its memory actions, conditions and objects.
    long size = vzImageList.ExportSizeKsv730() + vzCounterMEM.ExportSizeKsv850() + vzTextMEM.ExportSizeKsv850();
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        size += page->MemActions.ExportSizeKsv850() + page->Ifs.ExportSizeKsv740();
        for (const auto& obj : page->PageDATA) size += obj->ExportSizeKsv740();
    }
    return size;
}

long CVzDoc::ExportSizeKsv850() {
    long size = vzImageList.ExportSizeKsv850() + vzCounterMEM.ExportSizeKsv850() + vzTextMEM.ExportSizeKsv850();
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport || !pageHasScriptData(*page)) continue;
        size += page->MemActions.ExportSizeKsv850() + page->Ifs.ExportSizeKsv850();
        // The common I/O actions are counted once for each page that uses them, just as they are
        // written once per page.
        if (!page->IsUnUseCommonIo) size += CommonIoActions.ExportSizeKsv850();
        size += page->IoActions.ExportSizeKsv850();
        for (const auto& obj : page->PageDATA) size += obj->ExportSizeKsv850();
    }
    return size;
}

long CVzDoc::ExportSizeKsv850DEMO() {
    // The pictures are counted at their KSV850 size, plus each exported page's objects.
    long size = vzImageList.ExportSizeKsv850();
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || page->IsExport) continue;
        for (const auto& obj : page->PageDATA) size += obj->ExportSizeKsv850DEMO();
    }
    return size;
}
