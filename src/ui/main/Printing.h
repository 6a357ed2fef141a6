#pragma once
#include <QImage>
#include <QString>

class CVzDoc;
class QPrinter;
class QWidget;

// Printing of pages. A page is printed as the picture the copy command puts on the
// clipboard when nothing is selected (the page scaled by the zoom), at its natural size:
// one picture dot per screen pixel at 96 dpi, i.e. 15 twips.
namespace Printing {

// The picture of the current page as the copy command makes it with no selection.
// Clears the selection; the picture also goes to the clipboard, as copying does.
QImage CurrentPageImage(CVzDoc& doc);

// The current page's picture at the top-left of the printable area, on as many sheets
// as copies were asked for. False on a printer error; why then says what went wrong.
bool PrintCurrentPage(CVzDoc& doc, QPrinter& printer, QString* why = nullptr);

// What the print dialog asked for: the current page (the default), every page holding
// objects, or those of the chosen range, one picture per sheet as PrintCurrentPage puts
// it, in as many copies as chosen. The page current before stays current.
bool PrintChosen(CVzDoc& doc, QPrinter& printer, QString* why = nullptr);

// Every page holding objects, six to an A4 sheet in two columns, each framed and
// captioned "ﾍﾟｰｼﾞ番号= " with its number. The page current before stays current,
// also after an error. False on a printer error (no printer, a job that cannot start).
bool PrintAllPages(CVzDoc& doc, QPrinter& printer, QString* why = nullptr);

// The print dialog before printing, on the program's printer: the printer or PDF file,
// copies and page range chosen in it are what PrintChosen prints with. The range runs
// over the project's pages and starts on the current page. True when the user went on.
bool ConfirmPrint(QWidget* parent, QPrinter& printer, const CVzDoc& doc);

// The printer set-up dialog on the program's printer: on OK every choice (printer or
// PDF file, copies, duplex mode, orientation, paper) is kept for the print commands.
void PrinterSetup(QWidget* parent, QPrinter& printer);

// Twips to the printer's device units.
double TwipsToDevice(double twips, const QPrinter& printer);

} // namespace Printing
