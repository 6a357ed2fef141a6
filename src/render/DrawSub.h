#pragma once
#include <QString>
#include <QtGlobal>

class QImage;
class QPainter;
class QPoint;
class QRect;
class TerminalGlyphs;

// Drawing routines the objects use in their ReDraw, the canvas helpers for marks and
// rubber bands, and the shape tests behind the hit tests. Colours are RGB values
// (R + 256 G + 65536 B), -1 transparent. Nothing here is anti-aliased.
namespace DrawSub {

// --- page-surface routines (logical units of the target) ---
void DrawFilledBox(QPainter& hdc, int left, int top, int width, int height, qint32 outline, qint32 fill);
void DrawFilledEllipse(QPainter& hdc, int left, int top, int width, int height, qint32 outline, qint32 fill);
void DrawFilledRoundBox(QPainter& hdc, int left, int top, int width, int height, int radius, qint32 outline,
                        qint32 fill);
void Draw3DFrame(QPainter& hdc, int left, int top, int width, int height, qint32 upperLeft, qint32 lowerRight,
                 int rings);
void DrawEmbossFrame(QPainter& hdc, int left, int top, int width, int height, qint32 upperLeft, qint32 lowerRight);
void DrawWarningMark(QPainter& hdc, int left, int top);
void DrawGuideBox(QPainter& hdc, int left, int top, int width, int height);
// A solid one-dot polyline: each segment from one point to the next without its end
// dot, then the last point's dot, so the whole line is drawn and no dot twice along a
// straight run. Nothing for a transparent colour.
void DrawPolyline(QPainter& hdc, const QPoint* pts, qsizetype count, qint32 colour);

// Width of a text in the terminal's character cells (pitch after every character).
short TerminalTextWidth(const QString& text, int size, int pitch);
// The terminal's character generator: 16-dot glyphs enlarged by whole factors.
void DrawTerminalText(QPainter& hdc, int left, int top, const QString& text, int size, int pitch, int alignment,
                      qint32 fore, qint32 back, int width);
// The same with a given glyph source (DrawTerminalText uses TerminalGlyphs::Default()).
void DrawTerminalText(const TerminalGlyphs& glyphs, QPainter& hdc, int left, int top, const QString& text, int size,
                      int pitch, int alignment, qint32 fore, qint32 back, int width);

// An RGB value (R + 256 G + 65536 B) as an opaque QRgb; -1 and other negative values
// give white, the colour a transparent page shows.
unsigned int ToQRgb(qint32 rgb);

// Stretches srcRect of src onto the rectangle target of hdc dot by dot: every target
// dot takes the source dot under its centre, nothing is blended (enlarging repeats dots,
// shrinking drops them). Only the part of target that hdc can show is computed.
void StretchImage(QPainter& hdc, const QRect& target, const QImage& src, const QRect& srcRect);

// --- canvas helpers (screen dots) ---
// A selection mark: white square with a black one-dot border, `half` dots to each
// side of (px, py).
void DrawMakerSquare(QPainter& hdc, int px, int py, int half);
// Rubber band: dotted one-dot outline of the rectangle x1..x2-1 by y1..y2-1 that inverts
// what is beneath, so drawing it twice restores the canvas.
void InvertBox(QPainter& hdc, int x1, int y1, int x2, int y2);
// The same for the ellipse inscribed in that rectangle.
void InvertEllipse(QPainter& hdc, int x1, int y1, int x2, int y2);
// The dotted inverting outline of a rounded box with corners of radius r.
void InvertRoundBox(QPainter& hdc, int x1, int y1, int x2, int y2, int r);
// A dotted inverting line from (x1, y1) to (x2, y2).
void InvertLine(QPainter& hdc, int x1, int y1, int x2, int y2);
// The same for each segment of a polyline, in one pass.
void InvertPolyline(QPainter& hdc, const QPoint* pts, qsizetype count);

// --- shape tests (page values) ---
bool PointInBox(double left, double top, double width, double height, double x, double y);
bool PointOnBoxEdge(double left, double top, double width, double height, double x, double y);
bool PointOnFrameBand(double left, double top, double width, double height, double band, double x, double y);
bool PointInEllipse(double left, double top, double width, double height, double x, double y);
bool PointOnEllipse(double left, double top, double width, double height, double x, double y);
bool PointInRoundBox(double left, double top, double width, double height, double radius, double x, double y);
bool PointOnRoundBox(double left, double top, double width, double height, double radius, double x, double y);

} // namespace DrawSub
