#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The table that a widget contributes to the generated HTML document: one row per
// (label, value) pair inside a bordered table, indented by a blockquote. Every item is
// followed by CR LF.
QString WidgetSpecTable(const QList<QPair<QString, QString>>& rows);
