#pragma once
#include <QString>

class CVzDoc;

// The large project every benchmark can use: 255 pages, each with 200 boxes of the five
// kinds (51,000 objects) at repeatable places, sizes and colours, a Japanese title and a
// short macro. The same input gives the same project on every run.
namespace BenchProject {

constexpr int Pages = 255;
constexpr int BoxesPerPage = 200;

// Fills a fresh document with the project (pages 1 to 255; page 1 current afterwards).
void Fill(CVzDoc& doc);
// Writes the project to a file through the document's own save; returns its size in
// bytes. Throws EvzError when the file cannot be written.
qint64 Write(const QString& path);
// A name for reports.
QString Name();

} // namespace BenchProject
