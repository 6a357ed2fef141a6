#pragma once
#include <QString>
#include <QVector>

class CVzDoc;

// The editor's settings file "Vizmo.ini": the tool-bar band layout, the automatic
// backup interval, the serial port and speed, and the grid, snap and guide options.
// Read once at start-up into the document made then, written once at exit from the
// document open at that time. The port, speed, grid, snap and guide values are the
// user's, not a project's: every document that replaces the open one (New, Open, a
// recovered backup) takes them over, so that they stay in force and are written back
// as the user left them. Pure data: the main window turns the bands into tool bars.
class VizmoIni {
public:
    // One tool-bar band in display order: its key ("COMMON", "STD", "LOCATE", "KSV850",
    // "KSV730" or "KSV740"), whether it starts a new row, and its width (0: the band's
    // own width).
    struct BandLayout {
        QString key;
        bool newRow = false;
        int width = 0;
        bool operator==(const BandLayout&) const = default;
    };

    // The six band keys in their default order.
    static const QStringList& BandKeys();
    // "COMMON" on the first row, then the other five each on a new row.
    static QVector<BandLayout> DefaultBands();

    // Reads the file at path: the band layout is returned, the other values go into doc
    // and autoSaveInterval. A missing or damaged file, a band key that is not one of the
    // six (or one given twice), or fewer than five bands give the default layout; values
    // read before an error stay, the rest keep what they were. Never throws.
    static QVector<BandLayout> Read(const QString& path, CVzDoc& doc, int& autoSaveInterval);

    // Writes the layout and the values; the old file is replaced only when everything
    // was written. The folder is created when missing. False on failure.
    static bool Write(const QString& path, const QVector<BandLayout>& bands, const CVzDoc& doc,
                      int autoSaveInterval);

    // Copies the user's values kept in the file (port, speed, grid, snap, guides) from the
    // document being replaced to the one replacing it.
    static void CarryUserValues(const CVzDoc& from, CVzDoc& to);

    // "Vizmo.ini" in the per-user configuration folder.
    static QString DefaultPath();
};
