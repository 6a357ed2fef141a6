/*
 * Loads and saves the editor's settings file as plain lines. The file may open with a TOOLBAR …
 * TOOLBAREND block, which holds a key, a new-row flag and a width for each band. Key lines follow,
 * each with one value line after it. Read checks the text through EvzReader and returns the
 * default layout on any EvzError, but values already stored in the document stay. Write puts out
 * the same keys in a fixed order through a QSaveFile, so a failed write leaves the previous file
 * as it was.
 */
#include "ui/main/VizmoIni.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/UserFolders.h"
#include "core/Vizmo_Define.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace {

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxIniBytes = 1 << 20;

// A number line: leading blanks allowed, rounded half to even. A value that does not
// fit a 32-bit integer is an error, as it would overflow the setting it goes into.
qint32 readInt(EvzReader& r) {
    // Parses the text with Val; any EvzError from the parse is reported through r.fail as out of
    // range.
    const QString text = r.readLine();
    double v = 0;
    try {
        v = Vizmo_Define::Val(text);
    } catch (const EvzError&) {
        r.fail(QStringLiteral("number out of range"));
    }
    // Example: "2.5" gives 2 and "3.5" gives 4. "2147483648" rounds above the qint32 maximum and
    // is refused, as are infinity and NaN.
    const double rounded = Vizmo_Define::RoundEven(v);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        r.fail(QStringLiteral("number out of range"));
    return static_cast<qint32>(rounded);
}

bool readBool(EvzReader& r) {
    bool ok = false;
    // CBool reports through ok whether the text was a Boolean at all, so text it does not accept
    // goes to r.fail rather than silently becoming false.
    const bool v = Vizmo_Define::CBool(r.readLine(), &ok);
    if (!ok) r.fail(QStringLiteral("not a Boolean"));
    return v;
}

} // namespace

// Built on the first call and kept, so every caller gets a reference to the same list.
const QStringList& VizmoIni::BandKeys() {
    static const QStringList keys{QStringLiteral("COMMON"), QStringLiteral("STD"),    QStringLiteral("LOCATE"),
                                  QStringLiteral("KSV850"), QStringLiteral("KSV730"), QStringLiteral("KSV740")};
    return keys;
}

QVector<VizmoIni::BandLayout> VizmoIni::DefaultBands() {
    QVector<BandLayout> bands;
    // newRow is false only for the first key, because bands is still empty then: COMMON false 0,
    // then STD true 0, and so on. A width of 0 leaves each band at its own width.
    for (const QString& key : BandKeys()) bands.push_back(BandLayout{key, !bands.isEmpty(), 0});
    return bands;
}

QVector<VizmoIni::BandLayout> VizmoIni::Read(const QString& path, CVzDoc& doc, int& autoSaveInterval) {
    const QFileInfo info(path);
    // A path that is not a regular file, or one over 1 MiB, gives the defaults without being
    // opened; doc and autoSaveInterval are then left untouched.
    if (!info.isFile() || info.size() > kMaxIniBytes) return DefaultBands();
    QVector<BandLayout> bands;
    try {
        EvzReader r = EvzReader::fromFile(path);
        if (r.atEnd()) return DefaultBands();
        // The first line is taken either way. Only TOOLBAR starts the band block; otherwise bands
        // stays empty and the layout falls back to the defaults at the end, while the values below
        // are still read.
        if (r.readLine() == QLatin1String("TOOLBAR")) {
            for (;;) {
                const QString key = r.readLineIn("TOOLBAR");
                if (key == QLatin1String("TOOLBAREND")) break;
                // An unknown or repeated key ends the whole read through r.fail, and the catch
                // below returns the default layout.
                if (!BandKeys().contains(key)) r.fail(QStringLiteral("unknown tool bar ") + key);
                for (const BandLayout& b : bands)
                    if (b.key == key) r.fail(QStringLiteral("tool bar given twice ") + key);
                const bool newRow = readBool(r);
                const int width = readInt(r);
                // A new row only makes sense below a band that is already there.
                bands.push_back(BandLayout{key, newRow && !bands.isEmpty(), width});
            }
        }
        // Key lines in any order, each followed by its value; other lines are skipped.
        while (!r.atEnd()) {
            // An unrecognised key is skipped on its own, so its value line is the next one read as
            // a key.
            const QString key = r.readLine();
            if (key == QLatin1String("AUTOSAVE")) {
                autoSaveInterval = readInt(r);
            } else if (key == QLatin1String("PORTNO")) {
                // The port is stored as the raw line, with no parsing.
                doc.PortNo = r.readLine();
            } else if (key == QLatin1String("COMSPEED")) {
                doc.ComSpeed = readInt(r);
            } else if (key == QLatin1String("GRIDE")) {
                doc.setIsViewGride(readBool(r));
            } else if (key == QLatin1String("SNAP")) {
                doc.setIsSnap(readBool(r));
            } else if (key == QLatin1String("GRIDEW")) {
                doc.GrideW = readInt(r);
            } else if (key == QLatin1String("GRIDEH")) {
                doc.GrideH = readInt(r);
            } else if (key == QLatin1String("GUIDE")) {
                doc.IsDrawGuide = readBool(r);
            }
        }
    } catch (const EvzError&) {
        // Values assigned before the error stay in doc and autoSaveInterval; only the layout is
        // reset.
        return DefaultBands();
    }
    // With six keys and no repeats allowed, a kept layout has five or six bands. A file with no
    // TOOLBAR block also ends here with the defaults.
    if (bands.size() < 5) return DefaultBands();
    return bands;
}

bool VizmoIni::Write(const QString& path, const QVector<BandLayout>& bands, const CVzDoc& doc,
                     int autoSaveInterval) {
    // The folder is created first, because QSaveFile cannot open a file in a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file; the target is replaced only by the commit at the end.
    if (!file.open(QIODevice::WriteOnly)) return false;
    try {
        EvzWriter w(&file);
        // Read takes the value keys in any order, but they are always written in this one.
        w.line(QStringLiteral("TOOLBAR"));
        for (const BandLayout& b : bands) {
            w.line(b.key);
            w.boolean(b.newRow);
            w.number(b.width);
        }
        w.line(QStringLiteral("TOOLBAREND"));
        w.line(QStringLiteral("AUTOSAVE"));
        w.number(autoSaveInterval);
        w.line(QStringLiteral("PORTNO"));
        w.line(doc.PortNo);
        w.line(QStringLiteral("COMSPEED"));
        w.number(doc.ComSpeed);
        w.line(QStringLiteral("GRIDE"));
        w.boolean(doc.IsViewGride());
        w.line(QStringLiteral("SNAP"));
        w.boolean(doc.IsSnap());
        w.line(QStringLiteral("GRIDEW"));
        w.number(doc.GrideW);
        w.line(QStringLiteral("GRIDEH"));
        w.number(doc.GrideH);
        w.line(QStringLiteral("GUIDE"));
        w.boolean(doc.IsDrawGuide);
        w.flush();
    } catch (const EvzError&) {
        // cancelWriting drops the temporary file, so the previous settings file stays whole.
        file.cancelWriting();
        return false;
    }
    // The commit's result is returned, so a failed final replace also gives false.
    return file.commit();
}

void VizmoIni::CarryUserValues(const CVzDoc& from, CVzDoc& to) {
    // Grid and snap go through their setters; the other values are copied field by field.
    to.PortNo = from.PortNo;
    to.ComSpeed = from.ComSpeed;
    to.setIsViewGride(from.IsViewGride());
    to.setIsSnap(from.IsSnap());
    to.GrideW = from.GrideW;
    to.GrideH = from.GrideH;
    to.IsDrawGuide = from.IsDrawGuide;
}

QString VizmoIni::DefaultPath() {
    return UserFolders::ConfigFile(QStringLiteral("Vizmo.ini"));
}
