#pragma once
#include <QString>

class CVzDoc;

// The large project every benchmark can use: 255 pages, each with 200 boxes of the five
// kinds (51,000 objects) at repeatable places, sizes and colours, a Japanese title and a
// short macro. The same input gives the same project on every run.
namespace BenchProject {

constexpr int Pages = 255;
constexpr int BoxesPerPage = 200;

// The same kind of project with 498 boxes a page (126,990 objects, about 6 MB), the size
// at which loading and writing the script is measured end to end.
constexpr int LargeBoxesPerPage = 498;

// Fills a fresh document with the project (pages 1 to 255; page 1 current afterwards).
void Fill(CVzDoc& doc, int boxesPerPage = BoxesPerPage);
// Writes the project to a file through the document's own save; returns its size in
// bytes. Throws EvzError when the file cannot be written.
qint64 Write(const QString& path, int boxesPerPage = BoxesPerPage);
// A name for reports.
QString Name();

} // namespace BenchProject
