/*
 * Maps model names and model codes in both directions from one table. Parse tries the names (any
 * case) before a bare code 0-5, Name finds the first row with a code, and HelpLines lists every
 * row and then the unnamed codes.
 */
#include "core/KsvModels.h"

#include <QStringList>

#include <iterator>

namespace KsvModels {
namespace {

// The row order is the help order and settles Name for shared codes. For example, code 4 gives
// "KSV850" because that row comes before KSV650.
constexpr Model Models[] = {
    {"KSV850", 4, "KSV850 with its extended functions (trend, meter)"},
    {"KSV650", 4, "KSV650, the same script as the KSV850"},
    {"KSV640", 5, "KSV640, monochrome with 16 grey levels"},
    {"KSV740", 2, "KSV740"},
    {"KSV730", 0, "KSV730"},
    {"DEMO", 3, "KSV850 demonstration variant"},
};

// Codes without a name of their own.
constexpr struct {
    // Code 1 has no row, so Name special-cases it.
    short code;
    const char* description;
} Unnamed[] = {{1, "KSV850 without its extended functions"}};

} // namespace

const Model* begin() { return std::begin(Models); }
const Model* end() { return std::end(Models); }

// For example, " ksv640 " gives 5, "3" gives 3, and "6" gives nothing.
std::optional<short> Parse(const QString& text) {
    const QString t = text.trimmed();
    for (const Model& m : Models)
        if (t.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return m.code;
    bool ok = false;
    const int code = t.toInt(&ok);
    if (ok && code >= 0 && code <= 5) return short(code);
    return std::nullopt;
}

QString Name(short code) {
    if (code == 1) return QStringLiteral("KSV850");
    for (const Model& m : Models)
        if (m.code == code) return QLatin1String(m.name);
    return {};
}

QString HelpLines(int indent) {
    const QString pad(indent, QLatin1Char(' '));
    QStringList lines;
    for (const Model& m : Models)
        lines << pad + QStringLiteral("%1  %2  %3").arg(QLatin1String(m.name), -6).arg(m.code).arg(QLatin1String(m.description));
    for (const auto& u : Unnamed)
        lines << pad + QStringLiteral("%1  %2  %3").arg(QString(), -6).arg(u.code).arg(QLatin1String(u.description));
    return lines.join(QLatin1Char('\n'));
}

} // namespace KsvModels
