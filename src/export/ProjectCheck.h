#pragma once
#include <QJsonArray>
#include <QString>

#include <vector>

class CVzDoc;
class CVzObject;

// What the check found at one place of the project.
struct CheckFinding {
    int page = 0;                  // 0: the project (memories, settings)
    CVzObject* object = nullptr;   // the object lying on the page, when there is one
    CVzObject* member = nullptr;   // the object itself (a member of that group, or it)
    QString name;
    QString kind;
    bool error = false;            // an error stops a transfer; a warning does not
    QString message;
};

// The check of a project before it goes to the terminal: the faults that otherwise show
// only on the terminal. The rules that need the download script itself (its sizes, and
// reading it as the terminal does) are added by the transfer room's check.
namespace ProjectCheck {

std::vector<CheckFinding> Run(CVzDoc& doc);

// Errors first, then by page; the order of finding within each.
void Sort(std::vector<CheckFinding>& findings);
int ErrorCount(const std::vector<CheckFinding>& findings);

// "FILE: page N: NAME (KIND): error: text"
QString Line(const QString& file, const CheckFinding& f);
// Objects with page, object, kind, severity ("error", "warning") and message.
QJsonArray Json(const std::vector<CheckFinding>& findings);

} // namespace ProjectCheck
