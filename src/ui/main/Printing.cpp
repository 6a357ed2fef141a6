#include "ui/main/Printing.h"

#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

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
    void SetClipboardImage(const QImage& image) override {
        m_image = image;
        m_next.SetClipboardImage(image);
    }
    QImage m_image;

private:
    CVzUi& m_next;
};

// Draws the picture with its top-left at (x, y) device units, one dot per 15 twips.
// Dots stay sharp: the picture is the terminal's page, not a photograph.
void drawNatural(QPainter& p, const QPrinter& printer, double x, double y, const QImage& image) {
    const double scale = Printing::TwipsToDevice(kTwipsPerDot, printer);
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

} // namespace

namespace Printing {

double TwipsToDevice(double twips, const QPrinter& printer) {
    return twips * printer.resolution() / kTwipsPerInch;
}

QImage CurrentPageImage(CVzDoc& doc) {
    doc.ClearSelect();
    // Rebuild the page surface: the copy command takes the page as last drawn.
    doc.ReDraw();
    CVzUi& previous = doc.Ui();
    ClipboardCatcher catcher(previous);
    doc.SetUi(&catcher);
    doc.CopyObj();
    doc.SetUi(&previous);
    return catcher.m_image;
}

bool PrintCurrentPage(CVzDoc& doc, QPrinter& printer) {
    if (!printer.isValid()) return false;
    const QImage image = CurrentPageImage(doc);
    if (image.isNull()) return false;
    QPainter p;
    if (!p.begin(&printer)) return false;
    drawNatural(p, printer, 0, 0, image);
    return p.end();
}

bool PrintAllPages(CVzDoc& doc, QPrinter& printer) {
    if (!printer.isValid()) return false;
    const int current = doc.GetCurrentPage();
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter p;
    bool ok = true;
    int place = 0;
    bool begun = false;
    for (int n = 1; n <= doc.GetMaxpage() && ok; ++n) {
        if (!hasObjects(doc, n)) continue;
        doc.changepage(n);
        const QImage image = CurrentPageImage(doc);
        if (!begun) {
            if (!p.begin(&printer)) {
                ok = false;
                break;
            }
            begun = true;
        } else if (place == 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        const double x = (place % 2) * 5400 + 600;
        const double y = ((place / 2) * 340 + 40) * 15;
        const double dx = TwipsToDevice(x, printer), dy = TwipsToDevice(y, printer);
        if (!image.isNull()) drawNatural(p, printer, dx, dy, image);
        p.save();
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(TwipsToDevice(x - 15, printer), TwipsToDevice(y - 15, printer)),
                          QPointF(TwipsToDevice(x + 4815, printer), TwipsToDevice(y + 3615, printer))));
        p.setPen(Qt::black);
        const QPointF captionAt(dx, TwipsToDevice(y + 3630, printer));
        p.drawText(QRectF(captionAt, QSizeF(TwipsToDevice(4800, printer), TwipsToDevice(600, printer))),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QStringLiteral("ﾍﾟｰｼﾞ番号= ") + QString::number(n));
        p.restore();
        place = place == 5 ? 0 : place + 1;
    }
    if (begun && !p.end()) ok = false;
    doc.changepage(current);
    return ok;
}

bool ConfirmPrint(QWidget* parent, const QPrinter& printer) {
    QPrinter scratch(QPrinter::ScreenResolution);
    scratch.setPrinterName(printer.printerName());
    QPrintDialog dialog(&scratch, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterSetup(QWidget* parent, QPrinter& printer) {
    // The dialog works on a copy of the settings; they reach the program's printer only
    // on OK, each as far as that printer takes it.
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setPrinterName(printer.printerName());
    chosen.setPageOrientation(printer.pageLayout().orientation());
    chosen.setDuplex(printer.duplex());
    chosen.setCopyCount(printer.copyCount());
    QPrintDialog dialog(&chosen, parent);
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return;
    if (chosen.printerName() != printer.printerName()) printer.setPrinterName(chosen.printerName());
    printer.setCopyCount(chosen.copyCount());
    printer.setDuplex(chosen.duplex());
    printer.setPageOrientation(chosen.pageLayout().orientation());
}

} // namespace Printing
