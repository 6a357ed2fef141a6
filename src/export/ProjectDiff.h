#pragma once
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class CVzDoc;

// What changed from one version of a project (A) to another (B), read through the
// documents' public members. Objects of a page are paired between the versions by kind
// and name first, then by position, then (for objects that only moved) by everything
// but their position, so that a moved switch reads "moved", not "removed" and "added".
namespace ProjectDiff {

struct Field {
    QString name;
    QString before;
    QString after;
};

struct Change {
    enum Scope { Settings, Memory, Picture, Page, Object };
    Scope scope = Settings;
    int page = 0;    // Page and Object: the page number
    QString what;    // "changed", "added", "removed", "moved", "resized", "retitled"
    QString kind;    // Object: the kind (VzType); Memory: "MS", "MT", ...
    QString name;    // Object: its name or its position in A ("(x,y)"); Memory: "MS001"
    QList<Field> fields;
    QRectF before;   // Object: where it was in A (empty when added)
    QRectF after;    // Object: where it is in B (empty when removed)
    int indexA = -1; // Object: its place in A's page (back to front), -1 when added
    int indexB = -1; // Object: its place in B's page, -1 when removed

    // One line: "page 2: SW SW001 moved: position (10,10) → (40,10)".
    QString Text() const;
    QJsonObject Json() const;
};

struct Result {
    std::vector<Change> changes;
    bool Same() const { return changes.empty(); }
    // The pages (in order) where something of the page itself or its objects changed.
    QList<int> ChangedPages() const;
    QJsonObject Json() const;
};

Result Compare(const CVzDoc& a, const CVzDoc& b);

// B's page drawn as the terminal shows it, with the outlines of A's removed objects in
// red and of B's added, moved or changed objects in green.
QImage MarkedPage(CVzDoc& b, int page, const Result& result);

// The outlines alone, for a painter already on the page (the editor's canvas).
void DrawMarks(class QPainter& painter, int page, const Result& result, double scale = 1.0);

} // namespace ProjectDiff
