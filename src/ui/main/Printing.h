#pragma once
#include <QImage>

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

// The current page's picture at the top-left of the printable area. False (and
// nothing more) on any printer error.
bool PrintCurrentPage(CVzDoc& doc, QPrinter& printer);

// Every page holding objects, six to an A4 sheet in two columns, each framed and
// captioned "ﾍﾟｰｼﾞ番号= " with its number. The page current before stays current,
// also after an error. False on a printer error (no printer, a job that cannot start).
bool PrintAllPages(CVzDoc& doc, QPrinter& printer);

// The confirmation before printing: the print dialog shown on a scratch printer, so
// that what is chosen in it changes neither the program's printer nor the system's.
// True when the user went on.
bool ConfirmPrint(QWidget* parent, const QPrinter& printer);

// The printer set-up dialog, pre-set from printer; on OK the printer, copies, duplex
// mode and orientation chosen become the program's printer settings.
void PrinterSetup(QWidget* parent, QPrinter& printer);

// Twips to the printer's device units.
double TwipsToDevice(double twips, const QPrinter& printer);

} // namespace Printing
