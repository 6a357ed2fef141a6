#pragma once
#include <QString>

namespace Vizmo_Define {

// One field of a CSV row: as it is, or in double quotes with its quotes doubled when it
// holds a comma, a double quote or a line end.
QString CsvField(const QString& text);

} // namespace Vizmo_Define
