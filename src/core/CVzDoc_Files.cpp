// The project file (.evz) and the parts file (.pvz): the order of the sections, the
// dispatch on keyword lines, the page record, inserting another project page by page,
// and the whole-file forms with their error handling.
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

using Vizmo_Define::BoolText;
using Vizmo_Define::CLng;
using Vizmo_Define::FormatNumber;
using Vizmo_Define::Val;

namespace {

// Largest page edge a project file may set. The terminals have 320 x 240 pages; the
// limit only keeps a damaged file from making the page surface absurdly large.
constexpr int MaxDocEdge = 4096;

// Keywords of the file, compared once per line.
const QLatin1String kDataEnd("DATAEND");
const QLatin1String kPage("PAGE");
const QLatin1String kObjCounter("OBJCOUNTER");
const QLatin1String kObjCounterEnd("OBJCOUNTEREND");
const QLatin1String kCommonIo("COMMON_IO");
const QLatin1String kScriptBegin("<-SCRIPT");
const QLatin1String kScriptEnd("SCRIPT->");
const QLatin1String kPvzEnd("PVZ_END");
const QLatin1String kPictures("PICTURES");
// The last line of a page record whose page is left out of the download script. It is
// written only for such pages, after the counter handlers, so that a reader that does
// not know it passes it over as a line between records.
const QLatin1String kNoExport("NOEXPORT");

// An EvzError raised below the reader (Val overflow) carries no line; give it the line
// that was being read.
[[noreturn]] void rethrowAtLine(const EvzError& e, const EvzReader& r) {
    if (e.line() > 0) throw e;
    throw EvzError(r.lineNumber(), e.message());
}

// The next line of a file that must end with endKeyword.
QString nextLine(EvzReader& r, const char* endKeyword) {
    if (r.atEnd())
        throw EvzError(r.lineNumber() + 1, QStringLiteral("unexpected end of file before %1").arg(QLatin1String(endKeyword)));
    return r.readLine();
}

// A whole number on its own line that must fit the given range.
long readRanged(EvzReader& r, long lo, long hi, const char* what) {
    const long v = r.readLong();
    if (v < lo || v > hi)
        r.fail(QStringLiteral("%1 out of range (%2)").arg(QLatin1String(what)).arg(v));
    return v;
}

short readShort(EvzReader& r, const char* what) {
    return static_cast<short>(readRanged(r, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), what));
}

// Restores BlueMode when the save ends, however it ends.
struct BlueModeOff {
    bool saved = BlueMode;
    BlueModeOff() { BlueMode = false; }
    ~BlueModeOff() { BlueMode = saved; }
};

// Titles live on one line of the file.
QString oneLine(QString s) {
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

// One page's part of the project file: its objects, then the page line, the macro, its
// three lists and the export mark.
void savePage(EvzWriter& w, int n, const CVzPageCollection& page, bool saveVer) {
    for (const auto& obj : page.PageDATA) obj->SaveEvz(w);
    w.line(kPage);
    QString pageLine = FormatNumber(n);
    pageLine += QLatin1Char(',');
    pageLine += FormatNumber(page.BackColor.RGBColor());
    pageLine += QLatin1Char(',');
    pageLine += oneLine(page.title);
    pageLine += QLatin1Char(',');
    pageLine += BoolText(page.IsUnUseCommonIo);
    w.line(pageLine);
    w.line(kScriptBegin);
    w.number(page.event_macro);
    // The macro's own lines end with CR LF; the line end of the print follows.
    w.line(page.str_macro);
    w.line(kScriptEnd);
    page.MemActions.SaveEvz(w, saveVer);
    page.IoActions.SaveEvz(w, saveVer);
    page.Ifs.SaveEvz(w, saveVer);
    if (page.IsExport) w.line(kNoExport);
}

QByteArray pageBytes(int n, const CVzPageCollection& page, bool saveVer) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EvzWriter w(&buffer);
    savePage(w, n, page, saveVer);
    w.flush();
    return buffer.data();
}

} // namespace

// ------------------------------------------------------------------ unsaved work

bool CVzDoc::IsChanged() const {
    if (m_unsavedMark) return true;
    try {
        return ProjectDigest() != m_savedDigest;
    } catch (const EvzError&) {
        return true;  // a project that cannot be written out is not known to be saved
    }
}

void CVzDoc::SetIsChanged(bool v) {
    m_unsavedMark = v;
    if (v) return;
    try {
        m_savedDigest = ProjectDigest();
    } catch (const EvzError&) {
        m_savedDigest.clear();
    }
}

QByteArray CVzDoc::ProjectDigest() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EvzWriter w(&buffer);
    // Writing changes nothing of the project (BlueMode is put back on the way out); the
    // pages that only a visit made, blank as a new page is, are left out: they read back
    // the same whether they are in the file or not.
    auto* self = const_cast<CVzDoc*>(this);
    self->m_digestSkipsBlank = true;
    try {
        self->SaveEvz(w);
        w.flush();
    } catch (...) {
        self->m_digestSkipsBlank = false;
        throw;
    }
    self->m_digestSkipsBlank = false;
    return QCryptographicHash::hash(buffer.data(), QCryptographicHash::Sha1);
}

bool CVzDoc::isBlankPage(int n, const CVzPageCollection& page) const {
    if (!page.PageDATA.empty() || page.IsExport || page.IsUnUseCommonIo || !page.str_macro.isEmpty() ||
        page.MemActions.Count() > 0 || page.IoActions.Count() > 0 || page.Ifs.Count() > 0)
        return false;
    CVzPageCollection fresh;
    fresh.title = QStringLiteral("ページ") + FormatNumber(n);
    return pageBytes(n, page, SaveVer) == pageBytes(n, fresh, SaveVer);
}

// ------------------------------------------------------------------ project file

bool CVzDoc::readObject(const QString& line, EvzReader& r, ObjectList& into, bool partsFile) {
    auto obj = Vizmo_Define::CreateObjectByType(line);
    if (!obj) return false;
    obj->setParent(this);
    if (partsFile)
        obj->LoadPvz(r);
    else
        obj->Loadevz(r);
    into.push_back(std::move(obj));
    return true;
}

void CVzDoc::SaveEvz(EvzWriter& w) {
    // Colours are written as their plain screen values; the blue tint is a display
    // choice and is stored only as the BULEMODE flag.
    BlueModeOff blueOff;

    vzBufferMEM.SaveEvz(w);
    vzBmpFont.SaveEvz(w);
    vzImageList.SaveEvz(w);
    vzCounterMEM.SaveEvz(w);
    vzTextMEM.SaveEvz(w);
    vzGrafMEM.SaveEvz(w);

    w.line(QStringLiteral("DOCWIDTH"));
    w.number(m_docWidth);
    w.line(QStringLiteral("DOCHEIGHT"));
    w.number(m_docHeight);

    w.line(kCommonIo);
    CommonIoActions.SaveEvz(w, SaveVer);

    // The current page's objects live in its own PageDATA, so every page is up to date
    // without switching pages (which would empty the undo stack).
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page || (m_digestSkipsBlank && isBlankPage(n, *page))) continue;
        savePage(w, n, *page, SaveVer);
    }

    w.line(kObjCounter);
    for (int i = 0; i < COjectCounter::Slots; ++i) w.number(OBJCOUNTER.value(i));
    w.line(kObjCounterEnd);
    // Settings: a keyword line, then its value on a line of its own.
    auto number = [&w](const char* key, double v) {
        w.line(QLatin1String(key));
        w.number(v);
    };
    auto boolean = [&w](const char* key, bool v) {
        w.line(QLatin1String(key));
        w.boolean(v);
    };
    boolean("ISUSEWIDECONTRAST", IsUseWideContrast);
    number("KSV_TYPE", KSVTYPE);
    number("AR_START", AR_START);
    number("AR_CYCLE", AR_CYCLE);
    number("AR_CHANGE", AR_CHANGE);
    number("START_PAGE", StartPage);
    boolean("PARTSWITHMEMINFO", PartsWithMeminfo);
    boolean("MONO4MODE", Mono4Mode);
    boolean("BULEMODE", blueOff.saved);  // the user's choice, not the value switched off for the save
    // Written only when set: a file without it reads as before, and a reader that does
    // not know the keyword passes over it and its value line as over any unknown line.
    if (IsExportBitmap) boolean("ISEXPORTBITMAP", IsExportBitmap);
    Maintenance.SaveEvz(w);
    w.line(kDataEnd);
}

void CVzDoc::readPageRecord(EvzReader& r, ObjectList& pending) {
    // The page line: number, background, title, IsUnUseCommonIo. The title is taken as
    // everything between the second and the last comma, so a title with commas reads
    // back as it was written.
    const QString line = r.readLineIn("PAGE");
    const QStringList f = line.split(QLatin1Char(','));
    const qint32 n = CLng(Val(f[0]));
    if (n < 1 || n > MaxPage) r.fail(QStringLiteral("page number out of range: %1").arg(f[0].left(40)));

    auto page = std::make_unique<CVzPageCollection>();
    page->title = QStringLiteral("ページ") + FormatNumber(n);
    if (f.size() > 1) page->BackColor.setRGBColor(CLng(Val(f[1])));
    if (f.size() == 3) page->title = f[2];
    if (f.size() > 3) {
        page->title = QStringList(f.mid(2, f.size() - 3)).join(QLatin1Char(','));
        bool ok = false;
        page->IsUnUseCommonIo = Vizmo_Define::CBool(f.last(), &ok);
        if (!ok) r.fail(QStringLiteral("\"%1\" is not True or False").arg(f.last().left(40)));
    }

    // A page that already holds something is replaced only when the user agrees. On
    // No the record is still read to its end (into a page that is thrown away), so the
    // next record starts in the right place whichever optional sections it has.
    bool keep = true;
    if (const CVzPageCollection* existing = GetPage(n); existing && existing->HasData()) {
        const QString question = QStringLiteral("ページ") + FormatNumber(n) +
                                 QStringLiteral("にはデータが存在します。上書きしますか？");
        keep = Ui().Question(question) == CVzUi::Answer::Yes;
    }

    std::unique_ptr<CVzPageCollection> discarded;
    CVzPageCollection* target = page.get();
    page->SetDoc(this);  // its lists read their items for this document either way
    if (keep) {
        page->PageDATA = std::move(pending);
        SetPage(n, std::move(page));  // gives it the document
    } else {
        discarded = std::move(page);
    }
    pending.clear();

    // Optional sections, each recognised by its first line.
    auto nextIs = [&r](QLatin1String keyword) {
        if (r.atEnd()) return false;
        const EvzReader::Mark m = r.mark();
        if (r.readLine() == keyword) return true;
        r.reset(m);
        return false;
    };
    if (nextIs(kScriptBegin)) {
        target->event_macro = static_cast<quint8>(readRanged(r, 0, 255, "event code"));
        QString macro;
        while (true) {
            const QString l = r.readLineIn("<-SCRIPT");
            if (l == kScriptEnd) break;
            if (l.isEmpty()) continue;
            macro += l;
            macro += QLatin1String("\r\n");
        }
        target->str_macro = macro;
    }
    if (nextIs(QLatin1String("<MEM_ACTION>"))) target->MemActions.Loadevz(r);
    if (nextIs(QLatin1String("IOACTIONS"))) target->IoActions.Loadevz(r);
    if (nextIs(QLatin1String("IFS"))) target->Ifs.Loadevz(r);
    if (nextIs(kNoExport)) target->IsExport = true;
}

void CVzDoc::Loadevz(EvzReader& r) {
    SetKsvType(KSVTYPE);
    ObjectList pending;  // objects read since the last page record
    int pendingWidth = m_docWidth;

    auto finish = [this] {
        // Whatever was read stays; the document shows page 1 as after any load. The
        // pictures take the colour mode of the model read last.
        vzImageList.SetMode(KSVTYPE);
        changepage(1);
        SetIsChanged(false);
        Q_EMIT ObjectChanged();
    };

    try {
        while (true) {
            const QString line = nextLine(r, "DATAEND");
            if (line == kDataEnd) break;
            if (line == kPage) {
                readPageRecord(r, pending);
            } else if (line == QLatin1String("ISUSEWIDECONTRAST")) {
                IsUseWideContrast = r.readBool();
            } else if (line == QLatin1String("MAINTENANCE")) {
                Maintenance.Loadevz(r);
            } else if (line == QLatin1String("BUFFER_MEM")) {
                vzBufferMEM.Loadevz(r);
            } else if (line == QLatin1String("FONTSET")) {
                vzBmpFont.Loadevz(r);
            } else if (line == kPictures) {
                vzImageList.Loadevz(r, Ui());
            } else if (line == kObjCounter) {
                for (int slot = 0;; ++slot) {
                    const QString v = r.readLineIn("OBJCOUNTER");
                    if (v == kObjCounterEnd) break;
                    const double d = Val(v);
                    if (!(d > -2147483648.5 && d < 2147483647.5)) r.fail(QStringLiteral("counter out of range"));
                    // Slots beyond the eight are read over.
                    if (slot < COjectCounter::Slots) OBJCOUNTER.setValue(slot, CLng(d));
                }
            } else if (line == QLatin1String("MEM_COUNTER")) {
                vzCounterMEM.Loadevz(r);
            } else if (line == QLatin1String("MEM_TEXT")) {
                vzTextMEM.Loadevz(r);
            } else if (line == QLatin1String("MEM_GRAPH")) {
                vzGrafMEM.Loadevz(r);
            } else if (line == QLatin1String("KSV_TYPE")) {
                SetKsvType(static_cast<short>(readRanged(r, 0, 5, "model code")));
            } else if (line == QLatin1String("PARTSWITHMEMINFO")) {
                PartsWithMeminfo = r.readBool();
            } else if (line == QLatin1String("MONO4MODE")) {
                Mono4Mode = r.readBool();
            } else if (line == QLatin1String("BULEMODE")) {
                BlueMode = r.readBool();
            } else if (line == QLatin1String("ISEXPORTBITMAP")) {
                IsExportBitmap = r.readBool();
            } else if (line == QLatin1String("AR_START")) {
                AR_START = readShort(r, "AR_START");
            } else if (line == QLatin1String("AR_CYCLE")) {
                AR_CYCLE = readShort(r, "AR_CYCLE");
            } else if (line == QLatin1String("AR_CHANGE")) {
                AR_CHANGE = readShort(r, "AR_CHANGE");
            } else if (line == QLatin1String("START_PAGE")) {
                StartPage = readShort(r, "START_PAGE");
            } else if (line == QLatin1String("DOCWIDTH")) {
                pendingWidth = static_cast<int>(readRanged(r, 1, MaxDocEdge, "page width"));
            } else if (line == QLatin1String("DOCHEIGHT")) {
                const int height = static_cast<int>(readRanged(r, 1, MaxDocEdge, "page height"));
                SetDocSize(pendingWidth, height);
            } else if (line == kCommonIo) {
                r.readLineIn("COMMON_IO");  // the list's own "IOACTIONS"
                CommonIoActions.Loadevz(r);
            } else {
                readObject(line, r, pending);  // any other line is not ours to read
            }
        }
    } catch (const EvzError& e) {
        finish();
        rethrowAtLine(e, r);
    }
    // Objects after the last page record belong to no page and are dropped with pending.
    finish();
}

void CVzDoc::Insertevz(EvzReader& r) {
    // The file holds plain screen colours, as SaveEvz wrote them; the open project's
    // blue tint must not be undone on them.
    BlueModeOff blueOff;
    ObjectList pending;
    auto finish = [this] {
        // Inserted pictures are shown as the open project's model shows them.
        vzImageList.SetMode(KSVTYPE);
        Q_EMIT ObjectChanged();
    };
    // Sections of the other project that the open one keeps its own of.
    static const struct { const char* keyword; const char* end; } skippedSections[] = {
        {"MAINTENANCE", "MAINTENANCE_END"}, {"BUFFER_MEM", "BUFFER_MEM_END"},
        {"OBJCOUNTER", "OBJCOUNTEREND"},   {"MEM_COUNTER", "MEM_COUNTEREND"}, {"MEM_TEXT", "MEM_TEXTEND"},
        {"MEM_GRAPH", "MEM_GRAPHEND"},     {"COMMON_IO", "END_IOACTIONS"},
    };
    static const char* const skippedValues[] = {"KSV_TYPE", "PARTSWITHMEMINFO", "AR_START", "AR_CYCLE", "AR_CHANGE",
                                                "START_PAGE", "DOCWIDTH", "MONO4MODE", "DOCHEIGHT",
                                                "ISEXPORTBITMAP"};
    try {
        while (true) {
            const QString line = nextLine(r, "DATAEND");
            if (line == kDataEnd) break;
            if (line == kPage) {
                readPageRecord(r, pending);
                continue;
            }
            bool handled = false;
            for (const auto& s : skippedSections) {
                if (line == QLatin1String(s.keyword)) {
                    const QLatin1String end(s.end);
                    while (r.readLineIn(s.keyword) != end) {
                    }
                    handled = true;
                    break;
                }
            }
            if (handled) continue;
            for (const char* v : skippedValues) {
                if (line == QLatin1String(v)) {
                    r.readLineIn(v);
                    handled = true;
                    break;
                }
            }
            if (handled) continue;
            if (line == QLatin1String("FONTSET")) {
                // Only the sets that are not complete yet take the other project's sets.
                vzBmpFont.Loadevz(r);
                continue;
            }
            if (line == kPictures) {
                // Pictures come in slot by slot; an occupied slot is replaced only when
                // the user agrees.
                vzImageList.Loadevz(r, Ui());
                continue;
            }
            readObject(line, r, pending);
        }
    } catch (const EvzError& e) {
        finish();
        rethrowAtLine(e, r);
    }
    finish();
}

// ------------------------------------------------------------------ parts file

void CVzDoc::SavePvz(EvzWriter& w) {
    BlueModeOff blueOff;  // plain screen colours, as in the project file
    for (CVzObject* obj : m_selection) obj->SavePvz(w);
    w.line(kPvzEnd);
}

void CVzDoc::LoadPvz(EvzReader& r) {
    BlueModeOff blueOff;  // the file holds plain screen colours
    ObjectList& page = GetCurrentPageCol();
    try {
        while (true) {
            const QString line = nextLine(r, "PVZ_END");
            if (line == kPvzEnd) break;
            readObject(line, r, page, true);
        }
    } catch (const EvzError& e) {
        rethrowAtLine(e, r);
    }
}

// ------------------------------------------------------------------ whole files

void CVzDoc::SaveEvzFile(const QString& path, bool markSaved) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EvzError(0, QStringLiteral("ファイルが開けません (%1)").arg(file.errorString()));
    try {
        EvzWriter w(&file);
        SaveEvz(w);
        w.flush();
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(file.errorString()));
    if (markSaved) SetIsChanged(false);
}

void CVzDoc::LoadevzFile(const QString& path) {
    // The reader takes only regular files of a sane size.
    EvzReader r = EvzReader::fromFile(path);
    Loadevz(r);
}
