// placeholder, replaced by the page rendering
#include "core/CVzDoc.h"
#include <QPainter>
// Both redraw entry points take a painter and return without painting on it.
void CVzDoc::ReDraw(QPainter&) {}
void CVzDoc::QRedraw(QPainter&) {}
void CVzDoc::DrawMaker(QPainter&) {}
// Returns true for any page number and area, while painting nothing.
bool CVzDoc::PageDraw(int, QPainter&, int, int, int, int) { return true; }
// Gives a default-constructed, null QImage for every page.
QImage CVzDoc::PageImage(int) { return {}; }
void CVzDoc::RPtoOP(double&, double&) const {}
void CVzDoc::RPtoOP2(double&, double&) const {}
void CVzDoc::SetClipBoardPageImage(int) {}
void CVzDoc::CopySelectionImage() {}
// An empty QSize, whatever the page or zoom.
QSize CVzDoc::CanvasSize() const { return {}; }
void CVzDoc::clearSurface(qint32) {}
void CVzDoc::ensureSurface() {}
QImage CVzDoc::selectionImage() const { return {}; }
