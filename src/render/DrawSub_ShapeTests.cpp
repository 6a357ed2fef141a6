// The shape tests behind the objects' hit tests, in page values.
#include "render/DrawSub.h"

#include "core/Vizmo_Define.h"

#include <algorithm>
#include <cmath>

using Vizmo_Define::IsBetween;
using Vizmo_Define::IsNear;

namespace DrawSub {
bool PointInBox(double left, double top, double width, double height, double x, double y) {
    return IsBetween(left, left + width - 1, x) && IsBetween(top, top + height - 1, y);
}

bool PointOnBoxEdge(double left, double top, double width, double height, double x, double y) {
    const double R = left + width - 1, B = top + height - 1;
    const double fl = std::floor(left), ft = std::floor(top);
    const double fr = fl + std::floor(width) - 1, fb = ft + std::floor(height) - 1;
    return ((IsNear(x, fl, 1) || IsNear(x, fr, 1)) && IsBetween(top, B, y)) ||
           ((IsNear(y, ft, 1) || IsNear(y, fb, 1)) && IsBetween(left, R, x));
}

bool PointOnFrameBand(double left, double top, double width, double height, double band, double x, double y) {
    const double R = left + width - 1, B = top + height - 1;
    const bool inColumns = IsBetween(left, left + band, x) || IsBetween(left + width, left + width - band, x);
    const bool inRows = IsBetween(top, top + band, y) || IsBetween(top + height, top + height - band, y);
    return (inColumns && IsBetween(top, B, y)) || (inRows && IsBetween(left, R, x));
}

namespace {

// The common part of the two ellipse tests: false when the point is outside the box;
// else the root √(b² − (b/a · dx)²) and |dy| with the longer axis as a.
bool ellipseRoot(double left, double top, double width, double height, double x, double y, double& root,
                 double& ady) {
    const double R = left + width - 1, B = top + height - 1;
    if (!IsBetween(left, R, std::floor(x)) || !IsBetween(top, B, std::floor(y))) return false;
    double a = width / 2, b = height / 2;
    double dx = x - (left + a), dy = y - (top + b);
    if (!(std::abs(a) >= std::abs(dx) && std::abs(b) >= std::abs(dy))) return false;
    if (a < b) {
        std::swap(a, b);
        std::swap(dx, dy);
    }
    const double q = b / a * dx;
    const double rad = b * b - q * q;
    if (std::isnan(rad)) return false;
    root = std::sqrt(std::max(0.0, rad));
    ady = std::abs(dy);
    return true;
}

// m and n of the rounded-box tests: the offset from the nearest corner centre, rounded.
void cornerOffset(double left, double top, double width, double height, double r, double x, double y, double& m,
                  double& n) {
    const double R = left + width - 1, B = top + height - 1;
    m = Vizmo_Define::RoundEven(x < left + r ? x - (left + r) : x - (R - r));
    n = Vizmo_Define::RoundEven(y < top + r ? y - (top + r) : y - (B - r));
}

} // namespace

bool PointInEllipse(double left, double top, double width, double height, double x, double y) {
    double root = 0, ady = 0;
    if (!ellipseRoot(left, top, width, height, x, y, root, ady)) return false;
    return root >= ady;
}

bool PointOnEllipse(double left, double top, double width, double height, double x, double y) {
    double root = 0, ady = 0;
    if (!ellipseRoot(left, top, width, height, x, y, root, ady)) return false;
    return IsNear(root, std::floor(ady), 2);
}

bool PointInRoundBox(double left, double top, double width, double height, double radius, double x, double y) {
    const double R = left + width - 1, B = top + height - 1, r = radius;
    if (!IsBetween(left, R, x) || !IsBetween(top, B, y)) return false;
    if (IsBetween(left + r, R - r, x) || IsBetween(top + r, B - r, y)) return true;
    double m = 0, n = 0;
    cornerOffset(left, top, width, height, r, x, y, m, n);
    return r * r > m * m + n * n;
}

bool PointOnRoundBox(double left, double top, double width, double height, double radius, double x, double y) {
    const double R = left + width - 1, B = top + height - 1, r = radius;
    if (!IsBetween(left, R, x) || !IsBetween(top, B, y)) return false;
    if (IsBetween(left + r, R - r, x) && (IsNear(y, top, 1) || IsNear(y, B, 1))) return true;
    if ((IsNear(x, left, 1) || IsNear(x, R, 1)) && IsBetween(top + r, B - r, y)) return true;
    // The arcs lie only where both coordinates are in a corner band; elsewhere the
    // corner distance means nothing (the interior would match it along a curve).
    if (IsBetween(left + r, R - r, x) || IsBetween(top + r, B - r, y)) return false;
    double m = 0, n = 0;
    cornerOffset(left, top, width, height, r, x, y, m, n);
    return IsNear(m * m + n * n, r * r, 1);
}

} // namespace DrawSub
