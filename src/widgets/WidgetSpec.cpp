/*
 * Builds the HTML table for one widget's settings from (label, value) rows, in the order given.
 */
#include "widgets/WidgetSpec.h"

QString WidgetSpecTable(const QList<QPair<QString, QString>>& rows) {
    const QLatin1String eol("\r\n");
    QString s = QStringLiteral("<blockquote>") + eol +
                QStringLiteral("<table border='1' width='500' bordercolor='#000000' cellspacing='0' "
                               "style='border-style: solid; border-width: 1'>") +
                eol;
    // Labels and values go into the cells as given, with no escaping, so they must already be
    // HTML.
    for (const auto& row : rows)
        s += QStringLiteral("<tr><td width='25%'>") + row.first + QStringLiteral("</td><td width='75%'>") +
             row.second + QStringLiteral("</td></tr>") + eol;
    s += QStringLiteral("</table>") + eol + QStringLiteral("</blockquote>") + eol;
    return s;
}
