// placeholder, replaced by the real routines
#include "render/DrawSub.h"
#include <QPainter>
namespace DrawSub {
void DrawFilledBox(QPainter&, int, int, int, int, qint32, qint32) {}
void DrawFilledEllipse(QPainter&, int, int, int, int, qint32, qint32) {}
void DrawFilledRoundBox(QPainter&, int, int, int, int, int, qint32, qint32) {}
void Draw3DFrame(QPainter&, int, int, int, int, qint32, qint32, int) {}
void DrawEmbossFrame(QPainter&, int, int, int, int, qint32, qint32) {}
void DrawWarningMark(QPainter&, int, int) {}
void DrawGuideBox(QPainter&, int, int, int, int) {}
short TerminalTextWidth(const QString&, int, int) { return 0; }
void DrawTerminalText(QPainter&, int, int, const QString&, int, int, int, qint32, qint32, int) {}
void DrawMakerSquare(QPainter&, int, int, int) {}
void InvertBox(QPainter&, int, int, int, int) {}
void InvertEllipse(QPainter&, int, int, int, int) {}
void InvertLine(QPainter&, int, int, int, int) {}
bool PointInBox(double, double, double, double, double, double) { return false; }
bool PointOnBoxEdge(double, double, double, double, double, double) { return false; }
bool PointOnFrameBand(double, double, double, double, double, double, double) { return false; }
bool PointInEllipse(double, double, double, double, double, double) { return false; }
bool PointOnEllipse(double, double, double, double, double, double) { return false; }
bool PointInRoundBox(double, double, double, double, double, double, double) { return false; }
bool PointOnRoundBox(double, double, double, double, double, double, double) { return false; }
}
