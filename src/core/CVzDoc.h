#pragma once
#include "core/COjectCounter.h"
#include "core/CVzColor.h"
#include "core/CVzPageCollection.h"
#include "core/CVzUi.h"
#include "core/RawSection.h"
#include "media/CVzPictures.h"
#include "memory/CVzIoActionList.h"
#include "memory/CVzMemoryLists.h"
#include "core/CVzMaintenance.h"
#include "media/CVzFontSets.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <QPointF>
#include <QRectF>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CVzImage;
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
    // Memory actions copied by "ｺﾋﾟｰ" in any action list, for "貼付け" in any other.
    MemActionCollection ClipMemActions;
    bool PartsWithMeminfo = false;
    CVzMaintenance Maintenance;
    // The three bitmap digit fonts that number widgets can show.
    CVzFontSets vzBmpFont{this};
    // The project's pictures, shown by number by image objects, bitmap switches and lamps.
    CVzPictures vzImageList;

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

    // Unsaved work: true when what SaveEvz would write now differs from the project as it
    // was last loaded or saved. It is worked out at the moment of asking from a digest of
    // those bytes, so every path that changes the project counts, whichever way it went,
    // and an edit taken back counts as none.
    bool IsChanged() const;
    // false: the project as it stands becomes the saved state. true: the project counts as
    // unsaved until the next save or load (a recovered backup that no project file holds).
    void SetIsChanged(bool v);
    // The digest of the bytes SaveEvz writes (written in memory, nothing touched).
    QByteArray ProjectDigest() const;
    // Tells the views that project data outside the pages (memories, settings) changed.
    void MemChanged() { Q_EMIT ObjectChanged(); }

    // Sets KSVTYPE and the application-wide model code, gives the pictures the colour
    // mode of the model, and tells the view.
    void SetKsvType(short type);

    // True when another object lying directly on a page (not inside a group) shows the
    // image's picture: another image with the same number (switches and lamps with
    // bitmaps join them). The second form names the picture and the object not to count
    // (the one a dialog edits a copy of).
    bool IsUsedBitmap(const CVzImage& image) const;
    bool IsUsedBitmap(qint32 index, const CVzObject* except) const;

    // --- selection: objects of the current page, kept in stacking order (back to front) ---
    const std::vector<CVzObject*>& Selection() const { return m_selection; }
    const std::vector<CVzObject*>& GetSelectObj() const { return m_selection; }
    bool IsSelect() const { return !m_selection.empty(); }
    bool IsItSelected(const CVzObject* obj) const;
    // Adds obj at its stacking position and raises ObjectSelected.
    void AddSelect(CVzObject* obj);
    // Removes obj from the selection; no event.
    void RemoveSelect(CVzObject* obj);
    void ClearSelect();
    void ClearSelection() { ClearSelect(); }
    // Makes obj the only selected object, or with add appends it in the order given
    // (file readers and writers keep the order they were handed).
    void SelectObject(CVzObject* obj, bool add = false);
    // Selects the object one step below the lowest selected one, wrapping to the front.
    void NextSelect();
    // The selection's box; with nothing selected the page size and 0.
    double SelectLeft() const;
    double SelectTop() const;
    double SelectWidth() const;
    double SelectHeight() const;
    CVzObject* SelectMostW() const;
    CVzObject* SelectMostE() const;
    CVzObject* SelectMostN() const;
    CVzObject* SelectMostS() const;
    // The colour all selected objects share, -2 when they differ, 0 without a selection.
    // Setting colours every selected object.
    qint32 SelectItemForeColor() const;
    void setSelectItemForeColor(qint32 rgb);
    qint32 SelectItemBackColor() const;
    void setSelectItemBackColor(qint32 rgb);
    // Stores the selection's box as the bounds that keep drags on the page.
    void UpdateSelectBounds();
    QString GetDrawingObjectType() const;
    QString GetSelectObjectType() const;
    int IsUsedClock_Calendar(int kind) const;

    // --- hit testing (page dots) ---
    // The mark tolerance of the zoom: 3 at 100 %, 2 at 200 %, 1 at 300 and 400 %, 0 at 50 %.
    int MakerArea() const;
    // The mark number under the point (0 when none) and the object hit, front first;
    // object is left as it was when nothing is hit.
    int IsExistPoint(double x, double y, CVzObject*& object) const;
    int IsExistMaker(double x, double y) const;
    bool IsExistObjct(double x, double y) const;
    // With two or more objects under the point, lets the user choose one of them.
    CVzObject* IsExistAllObjOnPoint(double x, double y);
    // The label of the one selected widget under the point, which then is dragged alone.
    CVzObject* GetChildObject(double x, double y);
    CVzObject* DraggedChild() const { return m_child; }

    // --- drags: press point (bx, by), current point (nx, ny) ---
    double ClampMoveX(double bx, double nx) const;
    double ClampMoveY(double by, double ny) const;
    void MoveDraw(double bx, double by, double nx, double ny, QPainter& hdc);
    void MoveSet(double bx, double by, double nx, double ny);
    bool ChildMoveDraw(double bx, double by, double nx, double ny, QPainter& hdc);
    void ChildMoveSet(double bx, double by, double nx, double ny);
    // reference: the object whose mark was grabbed; ratioLock keeps the aspect ratio.
    bool ReSizeDraw(int mark, double bx, double by, double nx, double ny, QPainter& hdc,
                    const CVzObject* reference, bool ratioLock);
    void ReSizeSet(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                   bool ratioLock);
    void AreaSelectDraw(double x1, double y1, double x2, double y2, QPainter& hdc);
    void AreaSelectSet(double x1, double y1, double x2, double y2);

    // --- alignment and stacking order ---
    void setLeft();
    void setTop();
    void setRight();
    void setBottom();
    void ZTop();
    void ZBottom();
    void ZUp();
    void ZDown();
    // Inserts copies of the object clipboard after stacking position `position` (1 the
    // back-most; 0 or less the back, the object count or more the front) and selects them.
    void InsertClipAt(int position);
    // Grouping belongs to the group object, which this build does not have yet: both
    // refuse and change nothing.
    // Grouping: the selection becomes one group at the front of the page, selected; the
    // selected groups are taken apart, their members taking the place of the front-most
    // of them, and become the selection. Both move the objects themselves and leave the
    // clipboards alone. False when there was nothing to do.
    bool SelectToGroup();
    bool GropuToSelect();

    // --- object clipboard ---
    void CopyObj();
    void CutObj();
    void PastObj();
    void DeleteObj();
    void ClipClear();
    const ObjectList& ClipObjects() const { return m_clip; }
    int ClipPage() const { return m_clipPage; }

    // --- undo: up to UndoDepth snapshots of the current page's objects ---
    static constexpr int UndoDepth = 10;
    void PushBuffer();
    // One undo step for an edit that reaches across the project (a memory replaced on
    // every page): every page, the common I/O actions and the memory lists as they are
    // now. PopBuffer puts all of them back at once.
    void PushProjectBuffer();
    bool PopBuffer();
    void BufferClear();
    int BufferCount() const { return static_cast<int>(m_undo.size()); }

    // --- page clipboard (n is the page shown) ---
    void InsertPage(int n);
    void CutPage(int n);
    void CopyPage(int n);
    void PastPage(int n);
    void Deletepage(int n);
    const CVzPageCollection* PageClip() const { return m_pageClip.get(); }

    // The one selected object edited through its property dialog: a confirmed copy takes
    // its place, after an undo snapshot of the page (a cancelled dialog leaves none).
    // True when something changed.
    bool SetProperty();
    // While SetProperty's dialog is open: the object on the page whose copy it edits.
    const CVzObject* PropertySource() const { return m_propertySource; }

    // --- creating an object by dragging ---
    void SetAddobj(std::unique_ptr<CVzObject> obj);
    CVzObject* Addobj() const { return m_addobj.get(); }
    bool addStart(double x, double y);
    void AddDraw(double x, double y, QPainter& hdc);
    // The line tools: a line being drawn takes the point (x, y) as its next one, and
    // addEnd drops its free end. Both do nothing when the object is not a line.
    void addPOINT(double x, double y);
    void addEnd();
    void AddSet();

    // --- project and parts files ---
    void SaveEvz(EvzWriter& w);
    void Loadevz(EvzReader& r);
    void Insertevz(EvzReader& r);
    void SavePvz(EvzWriter& w);
    void LoadPvz(EvzReader& r);
    // Whole-file forms: save through a temporary file that replaces the old one only
    // when everything was written; load keeping what was read when an error stops it.
    // Both throw EvzError. A save makes what it wrote the saved state unless markSaved
    // is false (a backup copy, which the project file does not hold); a load makes what
    // it read the saved state.
    void SaveEvzFile(const QString& path, bool markSaved = true);
    void LoadevzFile(const QString& path);

    // --- download script (one exporter per command set; sizes are the progress maxima) ---
    void ExportKsv730(ScriptOut& out, ProgressSink& count);
    void ExportKsv740(ScriptOut& out, ProgressSink& count);
    void ExportKsv850(ScriptOut& out, ProgressSink& count);
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& count);
    long ExportSizeKsv730();
    long ExportSizeKsv740();
    long ExportSizeKsv850();
    long ExportSizeKsv850DEMO();

    // --- tables and document for people ---
    // The memory read and write tables of the whole project: the header line, then the
    // rows of every page in number order.
    QString CreateReadTableCSV() const;
    QString CreateWriteTableCSV() const;
    // One page's rows: its memory actions, its I/O actions, its objects back to front.
    QString CreateReadTableCSV(int page) const;
    QString CreateWriteTableCSV(int page) const;
    // The page's section of the generated document after its picture: actions and the
    // five lists of widgets.
    QString CreateSpec(int page) const;
    // Writes projectName + "R.csv", "W.csv", "C.csv", "T.csv", "G.csv" into folder and
    // returns their paths in that order. Throws EvzError naming the file that failed.
    QStringList WriteCsvFiles(const QString& folder, const QString& projectName) const;
    // The name the CSV files start with: the project file's name without its last four
    // characters (its ".evz").
    static QString TableBaseName(const QString& projectPath);
    // Writes the HTML document and PageN.bmp beside it for every page. Throws EvzError
    // naming the file that failed; files already written stay.
    void WriteDocument(const QString& htmlPath);
    // --- C source ---
    // The C source of every exported page into four outputs: the main file, its header,
    // the buttons source and the buttons header; baseName is the name the includes use.
    void ExportC(ScriptOut& mainFile, ScriptOut& header, ScriptOut& buttonsSource, ScriptOut& buttonsHeader,
                 const QString& baseName);
    // The four files beside mainPath (name.c, name.h, nameButtons.c, nameButtons.h).
    // Each file is replaced only when all four were written; throws EvzError naming the
    // file that could not be written.
    void ExportCFiles(const QString& mainPath);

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

    // The canvas: the page as the window shows it, at the zoom, with the rubber bands of
    // a drag inverted into it. The window only shows it; page point (0, 0) lies at
    // CanvasOrigin(). These forms draw into it instead of a given painter.
    const QImage& Canvas() const { return m_canvas; }
    QPoint CanvasOrigin() const;
    void ReDraw();
    void QRedraw();
    void AddDraw(double x, double y);
    void MoveDraw(double bx, double by, double nx, double ny);
    bool ChildMoveDraw(double bx, double by, double nx, double ny);
    bool ReSizeDraw(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                    bool ratioLock);
    void AreaSelectDraw(double x1, double y1, double x2, double y2);
    // Shows on the canvas the page as it would be with `edited` in the place of
    // `replaced` (a dialog's copy while the user types), without changing the page.
    void PreviewOnCanvas(const CVzObject& edited, const CVzObject* replaced);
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
    void readPageRecord(EvzReader& r, ObjectList& pending);
    // Offers a line to the object factory; an object that comes back reads its record
    // (the parts-file form when partsFile) and is appended to into. False otherwise; a
    // line that names a kind this build cannot read has its record skipped and noted.
    bool readObject(const QString& line, EvzReader& r, ObjectList& into, bool partsFile = false);
    void clearSurface(qint32 background);
    // Opens a painter on the canvas (made when missing or of another size) with page
    // point (0, 0) at CanvasOrigin().
    void onCanvas(const std::function<void(QPainter&)>& draw);
    // Raises ObjectChanged: every edit of a page's objects ends here.
    void objectsChanged();
    // The selection moved or was resized: bounds, ObjectSelected.
    void selectionMoved();
    // Position (0-based) of obj in the current page, -1 when it is not there.
    int indexOf(const CVzObject* obj) const;
    // Takes the selected objects off the page, in stacking order, and empties the selection.
    ObjectList takeSelection();
    // Puts objects after stacking position `position` (as InsertClipAt counts) and
    // selects them.
    void insertAt(int position, ObjectList objects);
    // The resize fractions (fx, fy) of a drag, or false when the selection may not be
    // resized.
    bool resizeFractions(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                         bool ratioLock, double& fx, double& fy) const;
    void drawResizeBands(int mark, double fx, double fy, QPainter& hdc, double& l, double& t, double& r,
                         double& b) const;
    // Starts a page operation: forgets the selection, the drag state and the undo stack.
    void forgetPageEdits();
    // An offset d of a drag kept inside its limits: a label's inside the selection's
    // bounds, the selection's on the page.
    double clampMove(double d, bool horizontal, const CVzObject* child) const;
    // The zoom as drawing uses it (a broken Ratio draws at 100 %).
    double zoom() const;
    // Puts the page surface's part (left, top, width, height; page dots) back onto hdc
    // at the zoom, as the last repaint showed it.
    void restoreFromSurface(QPainter& hdc, double left, double top, double width, double height);
    void ensureSurface();
    QImage selectionImage() const;

    // New numbers for the widgets of page n whose names another page already uses.
    void renameTakenCaptions(int n);
    std::array<std::unique_ptr<CVzPageCollection>, MaxPage + 1> m_pages;  // index 0 unused
    int m_currentPage = 1;
    ObjectList m_noPage;  // the collection shown while the current slot is empty
    int m_docWidth = 320;
    int m_docHeight = 240;
    CVzColor m_backColor;
    CVzColor m_foreColor;
    bool m_viewGrid = false;
    bool m_snap = false;
    // True for a page slot that holds only what a visit to it made.
    bool isBlankPage(int n, const CVzPageCollection& page) const;
    QByteArray m_savedDigest;     // ProjectDigest as last loaded or saved
    bool m_digestSkipsBlank = false;  // SaveEvz for ProjectDigest: blank pages left out
    bool m_unsavedMark = false;   // SetIsChanged(true): unsaved until saved or loaded
    std::vector<CVzObject*> m_selection;
    std::unique_ptr<CVzObject> m_addobj;
    bool m_addDrawn = false;
    double m_addX = 0, m_addY = 0;
    CVzView* m_view = nullptr;
    CVzNullUi m_nullUi;
    CVzUi* m_ui = &m_nullUi;
    QImage m_surface;
    QImage m_canvas;

    // --- editing state ---
    struct SelectBounds {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    SelectBounds m_bounds;                // the selection's box when the drag began
    std::optional<QPointF> m_lastMove;    // offset of the move band drawn last
    std::optional<QPointF> m_lastResize;  // fractions of the resize band drawn last
    CVzObject* m_child = nullptr;         // the label being dragged alone
    std::optional<QRectF> m_area;         // the area band drawn last (ordered corners)
    ObjectList m_clip;                    // object clipboard
    int m_clipPage = 0;                   // the page its objects came from
    std::unique_ptr<CVzPageCollection> m_pageClip;
    struct ProjectSnapshot;
    // A step holds the current page's objects, or with `project` the whole project.
    struct UndoStep {
        ObjectList objects;
        std::shared_ptr<ProjectSnapshot> project;
    };
    std::deque<UndoStep> m_undo;          // newest last
    const CVzObject* m_propertySource = nullptr;
};
