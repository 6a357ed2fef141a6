#pragma once
#include "core/COjectCounter.h"
#include "core/CVzColor.h"
#include "core/CVzPageCollection.h"
#include "core/CVzUi.h"
#include "core/RawSection.h"
#include "memory/CVzIoActionList.h"
#include "memory/CVzMemoryLists.h"
#include "core/CVzMaintenance.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class CVzObject;
class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;
class QPainter;

// The open project: 255 page slots, the project-wide lists and settings, the current
// page with its selection, and the off-screen page surface. Views learn of changes only
// through its signals.
class CVzDoc : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxPage = 255;

    explicit CVzDoc(QObject* parent = nullptr);
    ~CVzDoc() override;

    // --- public fields (saved ones are written to the project file) ---
    bool IsUseWideContrast = false;
    // The four memory lists live together so that actions and references can reach them.
    CVzMemoryLists MemLists;
    CVzCounterMemoryList& vzCounterMEM = MemLists.vzCounterMEM;
    CVzTextMemoryList& vzTextMEM = MemLists.vzTextMEM;
    CVzGrafMemoryList& vzGrafMEM = MemLists.vzGrafMEM;
    CVzBufferList& vzBufferMEM = MemLists.vzBufferMEM;
    COjectCounter OBJCOUNTER;
    qint32 GrideW = 5;
    qint32 GrideH = 5;
    float Ratio = 1.0f;
    QString PortNo = QStringLiteral("COM1");
    qint32 ComSpeed = 38400;
    short KSVTYPE = 4;
    bool IsDrawGuide = true;
    bool IsExportBitmap = false;
    short StartPage = 1;
    QString BmpLibPath;
    short AR_START = 2;
    short AR_CYCLE = 1;
    short AR_CHANGE = 5;
    short SwFormTab = 0;
    bool SaveVer = true;
    CVzIoActionList CommonIoActions;
    bool PartsWithMeminfo = false;
    CVzMaintenance Maintenance;
    // Bitmap font sets and pictures are kept as read and written back unchanged; this
    // build does not draw or export them yet.
    RawSection vzBmpFont{"FONTSET", "FONTSETEND"};
    RawSection vzImageList{"PICTURES", "PICTURES_END"};

    // --- pages ---
    int GetMaxpage() const { return MaxPage; }
    int GetCurrentPage() const { return m_currentPage; }
    CVzPageCollection* GetPage(int n) const;
    ObjectList& GetCurrentPageCol();
    void changepage(int n);
    // Puts a page into slot n (1..255), replacing what was there; nullptr empties it.
    void SetPage(int n, std::unique_ptr<CVzPageCollection> page);

    void SetDocSize(int width, int height);
    void GetDocSize(int& width, int& height) const { width = m_docWidth; height = m_docHeight; }
    int DocWidth() const { return m_docWidth; }
    int DocHeight() const { return m_docHeight; }

    void SetView(CVzView* view);
    CVzView* GetView() const { return m_view; }
    void SetUi(CVzUi* ui) { m_ui = ui ? ui : &m_nullUi; }
    CVzUi& Ui() const { return *m_ui; }

    qint32 CurrentBackColor() const { return m_backColor.RGBColor(); }
    void setCurrentBackColor(qint32 rgb) { m_backColor.setRGBColor(rgb); }
    qint32 currentForeColor() const { return m_foreColor.RGBColor(); }
    void setCurrentForeColor(qint32 rgb) { m_foreColor.setRGBColor(rgb); }

    bool IsViewGride() const { return m_viewGrid; }
    void setIsViewGride(bool v);
    bool IsSnap() const { return m_snap; }
    void setIsSnap(bool v);

    bool IsChanged() const { return m_changed; }
    void SetIsChanged(bool v) { m_changed = v; }
    void MemChanged() { Q_EMIT ObjectChanged(); }

    // Sets KSVTYPE and the application-wide model code, and tells the view.
    void SetKsvType(short type);

    // --- selection (the editing operations build on these) ---
    const std::vector<CVzObject*>& Selection() const { return m_selection; }
    bool IsSelect() const { return !m_selection.empty(); }
    void SelectObject(CVzObject* obj, bool add = false);
    void ClearSelection();
    QString GetDrawingObjectType() const;
    QString GetSelectObjectType() const;
    int IsUsedClock_Calendar(int kind) const;
    void ClearUndo() {}

    // --- creating an object by dragging ---
    void SetAddobj(std::unique_ptr<CVzObject> obj);
    CVzObject* Addobj() const { return m_addobj.get(); }
    bool addStart(double x, double y);
    void AddDraw(double x, double y, QPainter& hdc);
    void AddSet();

    // --- project and parts files ---
    void SaveEvz(EvzWriter& w);
    void Loadevz(EvzReader& r);
    void Insertevz(EvzReader& r);
    void SavePvz(EvzWriter& w);
    void LoadPvz(EvzReader& r);
    // Whole-file forms: save through a temporary file that replaces the old one only
    // when everything was written; load keeping what was read when an error stops it.
    // Both throw EvzError.
    void SaveEvzFile(const QString& path);
    void LoadevzFile(const QString& path);
    // Keywords of objects that the files read so far held but this build cannot read
    // (their records were skipped). Saving such a project would lose them.
    const QStringList& UnreadObjectKinds() const { return m_unreadObjects; }
    // Skips the record of a kind this build cannot read, whose keyword line was just
    // read (also inside a group), and notes the kinds met in it.
    void SkipUnreadRecord(const QString& keyword, EvzReader& r);

    // --- download script (one exporter per command set; sizes are the progress maxima) ---
    void ExportKsv730(ScriptOut& out, ProgressSink& count);
    void ExportKsv740(ScriptOut& out, ProgressSink& count);
    void ExportKsv850(ScriptOut& out, ProgressSink& count);
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& count);
    long ExportSizeKsv730();
    long ExportSizeKsv740();
    long ExportSizeKsv850();
    long ExportSizeKsv850DEMO();

    // --- page rendering ---
    // Repaints: surface rebuilt from the current page, stretched onto hdc by Ratio,
    // selection marks on top.
    void ReDraw(QPainter& hdc);
    // Stretches the existing surface and draws the marks.
    void QRedraw(QPainter& hdc);
    void DrawMaker(QPainter& hdc);
    // Draws any page into (x, y, w, h) of hdc without frame, grid or marks; true when
    // the slot is empty.
    bool PageDraw(int page, QPainter& hdc, int x, int y, int w, int h);
    // The page at scale 1, page size, as PageDraw draws it.
    QImage PageImage(int page);
    void RPtoOP(double& x, double& y) const;
    void RPtoOP2(double& x, double& y) const;
    void SetClipBoardPageImage(int page);
    void CopySelectionImage();
    // The framed page surface as last drawn (page size + 10 each way).
    const QImage& Surface() const { return m_surface; }
    // Size in canvas dots of the stretched surface at the current Ratio.
    QSize CanvasSize() const;

Q_SIGNALS:
    void ReqPespons();
    void PageChanged(int previousPage);
    void ObjectSelected();
    void ObjectMove(short x, short y);
    void ObjectReSize(short width, short height);
    void ObjectChanged();

private:
    class ExportPageScope;
    bool pageHasScriptData(const CVzPageCollection& page) const;
    // Tells the user when the script should carry pictures or bitmap font sets that this
    // build cannot write yet.
    void warnUnexportable(bool picturesWanted, bool fontsWanted);
    void readPageRecord(EvzReader& r, ObjectList& pending);
    // Offers a line to the object factory; an object that comes back reads its record
    // (the parts-file form when partsFile) and is appended to into. False otherwise; a
    // line that names a kind this build cannot read has its record skipped and noted.
    bool readObject(const QString& line, EvzReader& r, ObjectList& into, bool partsFile = false);
    void clearSurface(qint32 background);
    void ensureSurface();
    QImage selectionImage() const;

    std::array<std::unique_ptr<CVzPageCollection>, MaxPage + 1> m_pages;  // index 0 unused
    int m_currentPage = 1;
    ObjectList m_noPage;  // the collection shown while the current slot is empty
    int m_docWidth = 320;
    int m_docHeight = 240;
    CVzColor m_backColor;
    CVzColor m_foreColor;
    bool m_viewGrid = false;
    bool m_snap = false;
    bool m_changed = false;
    std::vector<CVzObject*> m_selection;
    std::unique_ptr<CVzObject> m_addobj;
    bool m_addDrawn = false;
    double m_addX = 0, m_addY = 0;
    CVzView* m_view = nullptr;
    CVzNullUi m_nullUi;
    CVzUi* m_ui = &m_nullUi;
    QImage m_surface;
    QStringList m_unreadObjects;
};
