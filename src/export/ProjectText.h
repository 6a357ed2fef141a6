#pragma once
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class CVzDoc;
class CVzObject;
class EvzWriter;

// Readable text of the parts of a project, taken from the project file's own records so
// that everything saved is seen: the comparison of two projects and the outline that
// version control diffs are both built on it.
namespace ProjectText {

// The lines that write produces on an EvzWriter, decoded (without line ends).
QStringList Saved(const std::function<void(EvzWriter&)>& write);

// An object's record lines (keyword line first).
QStringList Record(const CVzObject& object);

// The name of an object for people: its own name when its kind gives it one (a
// widget's "SW001"), otherwise empty.
QString Name(const CVzObject& object);

// "SW SW001" or "RECT (10,20)": kind and name, or kind and position.
QString Label(const CVzObject& object);

// "(x,y wxh)".
QString Box(const QRectF& box);
QRectF BoxOf(const CVzObject& object);

// Colours as the palette shows them: "#rrggbb", "transparent" for -1.
QString Color(qint32 rgb);

// The outline of a whole project, one fact per line, stable from one save to the next:
// the settings, the memories in use, the pictures, then every page with its objects
// (back to front) and actions. Text is UTF-8 ready (QString); no line ends.
QStringList Dump(const CVzDoc& doc);

} // namespace ProjectText
