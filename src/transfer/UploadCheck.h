#pragma once
#include "export/ProjectCheck.h"

#include <vector>

class CVzDoc;

// The whole check of a project before a transfer: the project's own rules, then its
// download script as the terminal would take it: the page and bitmap data against the
// terminal's limits, and every line read by the terminal simulator, a reader that shares
// no code with the writer.
namespace UploadCheck {

// The terminal's limits on its page and bitmap areas, in bytes.
constexpr qint32 PageDataLimit = 655343;
constexpr qint32 BitmapDataLimit = 904959;

std::vector<CheckFinding> Run(CVzDoc& doc);

} // namespace UploadCheck
