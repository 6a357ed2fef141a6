#pragma once
#include <QList>
#include <QString>

// One switch's touch area in the C export.
struct cVzButtonArea {
    short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The button areas of one C export, numbered 1, 2, 3 ... in export order across pages.
class CVzButtonArray {
public:
    void ClearArray() { m_areas.clear(); }
    // Appends an area; returns the number of areas, which is the new button's number.
    int AddArray(int x1, int y1, int x2, int y2);
    const QList<cVzButtonArea>& Areas() const { return m_areas; }

private:
    QList<cVzButtonArea> m_areas;
};

// The texts a C export gathers while the objects write their page functions; the export
// writes them into the header and button files at the end. Each text is a run of lines
// ended by CR LF.
struct CExportTexts {
    QString DrawingFunctions;   // switches' drawing functions, the pictures' extern lines
    QString ButtonPrototypes;   // "void Draw...Release();" lines
    QString ButtonDefines;      // "#define BT_..." lines
    QString TextBoxDefines;     // "#define <text box> <n>" lines
    QString PagePrototypes;     // "extern void page<n>();" lines
    int TextBoxNumber = 1;      // the next text box's number
    CVzButtonArray Buttons;

    // Empties everything for a new export.
    void Clear();
    // A name usable in a C identifier: a name of letters, digits, underscores and
    // characters beyond ASCII stays as it is; any other ASCII character (a blank, a quote,
    // a backslash, "&") becomes "_" and its two hex digits, so that differing names stay
    // different. With leading, a name starting with a digit gets a "_" in front.
    static QString Identifier(const QString& name, bool leading = false);
    // The one set of the running export.
    static CExportTexts& Current();
};
