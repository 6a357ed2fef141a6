/*
 * Prints project pages by having the document's copy command make each page's picture, caught
 * through a temporary interface wrapper, and drawing it at one dot per 15 twips. PrintCurrentPage
 * and PrintChosen build a page list for printPages. printPages switches pages, begins the QPainter
 * on the first sheet only, opens a new sheet for each further picture, and restores the page that
 * was current. PrintAllPages lays up to six framed, captioned pictures on each A4 sheet. The
 * dialogs edit the same QPrinter that the print functions later read, so the range chosen in
 * ConfirmPrint is what PrintChosen uses.
 */
#include "ui/main/Printing.h"

#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// 1440 / 15 = 96, so one picture dot matches a 96 dpi pixel.
constexpr double kTwipsPerInch = 1440.0;
// A screen pixel of the natural size: 96 dpi.
constexpr double kTwipsPerDot = 15.0;

// Catches the picture the copy command hands to the clipboard, passing everything on
// to the interface the document had.
class ClipboardCatcher : public CVzUi {
public:
    explicit ClipboardCatcher(CVzUi& next) : m_next(next) {}
    Answer Question(const QString& text, bool allowCancel) override { return m_next.Question(text, allowCancel); }
    void Message(const QString& text, const QString& caption) override { m_next.Message(text, caption); }
    bool EditProperties(CVzObject& object) override { return m_next.EditProperties(object); }
    CVzObject* ChooseObject(const std::vector<CVzObject*>& objects) override { return m_next.ChooseObject(objects); }
    // Keeps a copy of the picture and still passes it on, so the clipboard receives it as with an
    // ordinary copy.
    void SetClipboardImage(const QImage& image) override {
        m_image = image;
        m_next.SetClipboardImage(image);
    }
    // Read by CurrentPageImage after CopyObj; it stays null when no picture was handed over.
    QImage m_image;

private:
    CVzUi& m_next;
};

// Draws the picture with its top-left at (x, y) device units, one dot per 15 twips.
// Dots stay sharp: the picture is the terminal's page, not a photograph.
void drawNatural(QPainter& p, const QPrinter& printer, double x, double y, const QImage& image) {
    // At 600 dpi this is 15 * 600 / 1440 = 6.25 device units per dot, so a picture 640 dots wide
    // spans 4000 units.
    const double scale = Printing::TwipsToDevice(kTwipsPerDot, printer);
    // save/restore stop the switched-off hints from reaching later drawing on the same painter.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawImage(QRectF(x, y, image.width() * scale, image.height() * scale), image);
    p.restore();
}

bool hasObjects(const CVzDoc& doc, int n) {
    const CVzPageCollection* page = doc.GetPage(n);
    return page && !page->PageDATA.empty();
}

QString tr(const char* text) { return QCoreApplication::translate("Printing", text); }

// Sheets the program prints itself: a printer that makes its copies in the job does it
// alone, for a PDF file each copy is written out.
int copiesToDraw(const QPrinter& printer) {
    // A printer that makes its own copies gets one pass; otherwise the loop draws copyCount
    // passes, at least one.
    return printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
}

// Why a print job did not start, in the user's words.
QString whyNoStart(const QPrinter& printer) {
    // A file destination is assumed when the format is PDF or any output file name is set. The
    // checks then run in turn: no name, a missing folder, a folder of that name, a read-only file.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        const QString file = printer.outputFileName();
        if (file.isEmpty()) return tr("出力ファイル名が指定されていません");
        const QFileInfo info(file);
        const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
        if (!info.absoluteDir().exists())
            return tr("ファイル %1 に書き込めません（フォルダ %2 がありません）")
                .arg(shown, QDir::toNativeSeparators(info.absolutePath()));
        if (info.isDir()) return tr("ファイル %1 に書き込めません（同じ名前のフォルダがあります）").arg(shown);
        if (info.exists() && !info.isWritable())
            return tr("ファイル %1 に書き込めません（書き込みが禁止されています）").arg(shown);
        return tr("ファイル %1 に書き込めません（書き込みが許可されていません）").arg(shown);
    }
    if (printer.printerName().isEmpty()) return tr("プリンタがありません");
    return tr("プリンタ %1 で印刷を始められません").arg(printer.printerName());
}

// Returns false so callers can write ok = fail(...) in one step.
bool fail(QString* why, const QString& text) {
    if (why) *why = text;
    return false;
}

// One page picture per sheet for each page of pages, in copies.
bool printPages(CVzDoc& doc, QPrinter& printer, const QList<int>& pages, QString* why) {
    // Only a native printer can be checked before starting; problems with a PDF target show up
    // when begin fails.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
        return fail(why, whyNoStart(printer));
    if (pages.isEmpty()) return fail(why, tr("印刷するページがありません"));
    const int current = doc.GetCurrentPage();
    QPainter p;
    bool begun = false;
    bool ok = true;
    for (int copy = 0; copy < copiesToDraw(printer) && ok; ++copy) {
        for (int n : pages) {
            // The page is switched because CurrentPageImage works on the current page.
            if (n != doc.GetCurrentPage()) doc.changepage(n);
            const QImage image = Printing::CurrentPageImage(doc);
            if (image.isNull()) {
                ok = fail(why, tr("ページ %1 の絵を作れませんでした").arg(n));
                break;
            }
            // The job begins only once the first picture exists, so a failed first picture opens
            // no job; each later picture starts a new sheet.
            if (!begun) {
                if (!p.begin(&printer)) {
                    ok = fail(why, whyNoStart(printer));
                    break;
                }
                begun = true;
            } else if (!printer.newPage()) {
                ok = fail(why, tr("印刷中にエラーが発生しました"));
                break;
            }
            drawNatural(p, printer, 0, 0, image);
        }
    }
    // A failing end replaces ok only when nothing failed before, so why keeps the first reason.
    if (begun && !p.end() && ok) ok = fail(why, tr("印刷中にエラーが発生しました"));
    // Restored on success and on failure alike.
    if (doc.GetCurrentPage() != current) doc.changepage(current);
    return ok;
}

} // namespace

namespace Printing {

double TwipsToDevice(double twips, const QPrinter& printer) {
    // For example, 1440 twips on a 300 dpi printer are 300 device units.
    return twips * printer.resolution() / kTwipsPerInch;
}

QImage CurrentPageImage(CVzDoc& doc) {
    // With nothing selected, the copy command takes the whole page.
    doc.ClearSelect();
    // Rebuild the page surface: the copy command takes the page as last drawn.
    doc.ReDraw();
    CVzUi& previous = doc.Ui();
    ClipboardCatcher catcher(previous);
    // The catcher is a local, so the document's previous interface is put back before the catcher
    // goes out of scope.
    doc.SetUi(&catcher);
    doc.CopyObj();
    doc.SetUi(&previous);
    return catcher.m_image;
}

bool PrintCurrentPage(CVzDoc& doc, QPrinter& printer, QString* why) {
    return printPages(doc, printer, {doc.GetCurrentPage()}, why);
}

bool PrintChosen(CVzDoc& doc, QPrinter& printer, QString* why) {
    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
    case QPrinter::PageRange: {
        const bool all = printer.printRange() == QPrinter::AllPages;
        // A range of 2 to 9 in a five-page project tries pages 2 to 5; in both cases, pages
        // without objects are left out.
        const int first = all ? 1 : std::max(1, printer.fromPage());
        const int last = all ? doc.GetMaxpage() : std::min(doc.GetMaxpage(), printer.toPage());
        for (int n = first; n <= last; ++n)
            if (hasObjects(doc, n)) pages << n;
        break;
    }
    // A selection prints the current page, the same as CurrentPage.
    case QPrinter::Selection:
    case QPrinter::CurrentPage:
        pages << doc.GetCurrentPage();
        break;
    }
    return printPages(doc, printer, pages, why);
}

bool PrintAllPages(CVzDoc& doc, QPrinter& printer, QString* why) {
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
        return fail(why, whyNoStart(printer));
    const int current = doc.GetCurrentPage();
    // A4 is set on the printer object itself, so it stays set for later jobs on it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QList<int> pages;
    for (int n = 1; n <= doc.GetMaxpage(); ++n)
        if (hasObjects(doc, n)) pages << n;
    // Each copy starts on a sheet of its own.
    QList<int> run;
    // Page numbers start at 1, so 0 serves as the end-of-copy marker; it resets place so the next
    // copy opens a new sheet. With no page holding objects, the run holds only markers, no job
    // begins and true comes back.
    for (int copy = 0; copy < copiesToDraw(printer); ++copy) {
        run += pages;
        run << 0;
    }
    QPainter p;
    bool ok = true;
    int place = 0;
    bool begun = false;
    for (int n : std::as_const(run)) {
        if (!ok) break;
        if (n == 0) {
            place = 0;
            continue;
        }
        doc.changepage(n);
        const QImage image = CurrentPageImage(doc);
        if (!begun) {
            if (!p.begin(&printer)) {
                ok = fail(why, whyNoStart(printer));
                break;
            }
            begun = true;
        } else if (place == 0 && !printer.newPage()) {
            ok = fail(why, tr("印刷中にエラーが発生しました"));
            break;
        }
        // Two columns 5400 twips apart, rows 340 dots apart; place 3 gives x = 6000 and y = (340 +
        // 40) * 15 = 5700 twips.
        const double x = (place % 2) * 5400 + 600;
        const double y = ((place / 2) * 340 + 40) * 15;
        const double dx = TwipsToDevice(x, printer), dy = TwipsToDevice(y, printer);
        // A page whose picture could not be made still gets its frame and caption.
        if (!image.isNull()) drawNatural(p, printer, dx, dy, image);
        p.save();
        // A pen of width 0 is cosmetic: one device pixel at any resolution.
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        // The frame lies one dot outside a 4800 x 3600 twip box, which is 320 x 240 dots.
        p.drawRect(QRectF(QPointF(TwipsToDevice(x - 15, printer), TwipsToDevice(y - 15, printer)),
                          QPointF(TwipsToDevice(x + 4815, printer), TwipsToDevice(y + 3615, printer))));
        p.setPen(Qt::black);
        // The caption box starts one dot below the frame's lower edge and measures 4800 by 600
        // twips.
        const QPointF captionAt(dx, TwipsToDevice(y + 3630, printer));
        p.drawText(QRectF(captionAt, QSizeF(TwipsToDevice(4800, printer), TwipsToDevice(600, printer))),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QStringLiteral("ﾍﾟｰｼﾞ番号= ") + QString::number(n));
        p.restore();
        // After the sixth place, the next picture starts a new sheet.
        place = place == 5 ? 0 : place + 1;
    }
    if (begun && !p.end() && ok) ok = fail(why, tr("印刷中にエラーが発生しました"));
    doc.changepage(current);
    return ok;
}

bool ConfirmPrint(QWidget* parent, QPrinter& printer, const CVzDoc& doc) {
    // The dialog works on the program's printer: what is chosen in it is what prints.
    QPrintDialog dialog(&printer, parent);
    // PrintToFile lets the user choose a PDF file, and whyNoStart then reports problems with that
    // file.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, doc.GetMaxpage());
    printer.setFromTo(doc.GetCurrentPage(), doc.GetCurrentPage());
    printer.setPrintRange(QPrinter::CurrentPage);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterSetup(QWidget* parent, QPrinter& printer) {
    // On OK the dialog stores every choice in the printer; Cancel leaves it as it was.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(tr("プリンタの設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.exec();
}

} // namespace Printing
