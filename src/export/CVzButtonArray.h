#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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
    // Every name the export has declared or defined at file scope or as a macro.
    QSet<QString> Taken;
    // The page being written, and the captions whose names had to change on the way, in
    // export order, with the name each was given.
    struct Renamed {
        int page = 0;
        const void* object = nullptr;
        QString caption;
        QString name;
    };
    int Page = 0;
    QList<Renamed> RenamedNames;

    // Empties everything for a new export.
    void Clear();
    // The spelling of a name in a C identifier: ASCII letters, digits, underscores and the
    // letters beyond ASCII that C99 takes in identifiers (kana, kanji, Greek, Cyrillic, Roman
    // numerals ...) stay as they are; any other ASCII character (a blank, a quote, "&")
    // becomes "_" and its two hex digits, any other character (an ideographic space, "【",
    // half-width kana, full-width digits) "_u" and its four hex digits, so that differing
    // names stay different. With leading, a name starting with a digit gets a "_" in front.
    static QString Identifier(const QString& name, bool leading = false);
    // C keywords and every name the library declarations use (functions, parameters,
    // macros): a text box's macro of such a name would break the declarations.
    static bool IsReservedName(const QString& name);
    // The lines that declare the display library, as both C sources start with them.
    static const QStringList& LibraryDeclarations();

    // Marks the page functions and picture arrays of this export as taken before any
    // object names itself, so that no object's name can redefine them.
    void ReserveName(const QString& name) { Taken.insert(name); }
    // The part a switch's caption gives its names BT_<c>, Draw<c>Release and Draw<c>Press:
    // the caption's identifier, or with "_2", "_3" ... when one of the three is taken.
    QString SwitchName(const QString& caption, const void* object = nullptr);
    // A text box's macro: the caption's identifier; "TB_" in front of a C keyword or a
    // library name; "_2", "_3" ... when it is taken.
    QString TextBoxName(const QString& caption, const void* object = nullptr);
    // The one set of the running export.
    static CExportTexts& Current();
};
