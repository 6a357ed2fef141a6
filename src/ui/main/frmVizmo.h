#pragma once
#include "core/CVzUi.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class CVzDoc;
class CVzObject;
struct ObjectKind;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class VzCanvas;
class AutoSave;
class QPrinter;
class frmMemInfo;
class frmSelectObj;
class frmSimPreview;
class ucColorPalet;
class ucLocateSetter;
class ucPageView;
class ucNumberCounter;

// The editor's main window. It owns the open document, shows its current page on the
// canvas, and turns menus, tool buttons, mouse and keys into the document's editing
// calls. It draws nothing itself: the document paints the page and the rubber bands.
class frmVizmo : public QMainWindow, public CVzView {
    Q_OBJECT
public:
    // ui answers the document's questions and shows its messages; without one the
    // window uses message boxes and the property dialogs.
    explicit frmVizmo(CVzUi* ui = nullptr, QWidget* parent = nullptr);
    ~frmVizmo() override;

    CVzDoc* GetVzDoc() const { return m_doc.get(); }
    void SetMenuMode(short model);
    void SetDocSize();
    // A memory dropped from the memory panel at screen point (x, y).
    void MemDrag(int x, int y, int memType, int memIndex);
    void stMouseCatch();

    // Start-up after the window exists: settings, the project named on the command line
    // (or the settings dialog for a new document), caption.
    void Startup(const QString& commandLine);
    // Reads a project into a new document; false (after the message) when it failed.
    bool OpenProject(const QString& path);

    // --- file commands (each answers whether it went through) ---
    bool FileNew();
    bool FileOpen();
    void FileInsert();
    // ファイル > 比較: another project file against the one being edited, in a window of
    // its own (returned; null when nothing was chosen or the file did not load).
    class frmCompare* FileCompare();
    // Turns to page and selects the objects at those places, as the comparison window
    // shows a change.
    void ShowChanges(int page, const QList<int>& objects);
    bool FileSave();
    bool FileSaveAs();
    void PartsWrite();
    void PartsRead();
    // The five memory tables after a save as, and the project document (HTML).
    void MemoryCsv();
    void FileDocument();
    // "Cで出力": the C source files of the project beside the chosen file (frmVizmo_ExportC.cpp).
    void FileExportC();

    // How file names are asked for: (save, caption, folder, name, filter) -> chosen path
    // or empty when cancelled. Tests replace it.
    std::function<QString(bool, const QString&, const QString&, const QString&, const QString&)> chooseFile;

    // The settings dialog in its new-document mode (model and orientation), shown for a
    // new document. Tests replace it.
    std::function<void(CVzDoc*)> newDocumentSettings;

    // The confirmation before printing the current page (the print dialog). Tests
    // replace it.
    std::function<bool()> confirmPrint;

    QString FileName() const { return m_fileName; }
    QString Folder() const { return m_folder; }
    int ToolState() const { return m_state; }
    bool IsHeld() const { return m_held; }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QToolBar* band(const QString& key) const { return m_bands.value(key); }
    VzCanvas* canvas() const { return m_canvas; }
    QComboBox* zoomBox() const { return m_zoom; }
    ucNumberCounter* pageSelect() const { return m_pageSelect; }
    ucColorPalet* colorPalet() const { return m_colorPalet; }
    ucLocateSetter* locateSetter() const { return m_locate; }
    ucPageView* pageView() const { return m_pageView; }
    frmMemInfo* memInfo() const { return m_memInfo; }
    AutoSave& autoSave() const { return *m_autoSave; }
    QPrinter& printer();
    // Minutes between automatic backups (0: off).
    int AutoSaveInterval = 0;
    // Where the settings file is read at start-up and written at exit (empty: not at
    // all). Tests point it into their own folder.
    QString SettingsPath;

    // Scrolls so that logical point (x, y) is at the canvas's top-left corner.
    void ScrollTo(int x, int y);
    // Page point under a canvas pixel: snapped (presses, moves) or plain (hover).
    QPointF PagePoint(QPoint canvasPixel, bool snap) const;
    // Canvas pixel of a page point (the centre of the dot's square at the zoom).
    QPoint CanvasPixel(double x, double y) const;

    // --- called by the canvas ---
    void CanvasMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void CanvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void CanvasMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void CanvasDblClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void CanvasResized();
    // The shared key handler of the canvas and the panels; true when the key was used.
    bool KeyDown(int key, Qt::KeyboardModifiers mods);

    // Full repaint of the page (surface rebuilt) and of the canvas widget.
    void RedrawPage();
    // Arms a creation tool by its button key ("RECT", "ROUNDRECT", ...).
    void ArmTool(const QString& key);
    // The kind of object a tool makes (null for a key that is no creation tool).
    static const ObjectKind* ToolKind(const QString& key);

    // CVzView
    void DocSizeChanged() override { SetDocSize(); }
    void SetMenusForType(short ksvType) override { SetMenuMode(ksvType); }
    void SetGridChecks(bool viewGrid, bool snap) override;
    QString ZoomText() const override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

Q_SIGNALS:
    // The window replaced its document (start-up, New, Open): panels bind to the new one.
    void DocumentReplaced(CVzDoc* doc);

private:
    // --- building the window (frmVizmo_Menus.cpp) ---
    void buildMenus();
    void buildBands();
    void buildPopup();
    QAction* addAction(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                       const QKeySequence& key = QKeySequence());
    void notYet(QAction* a, const QString& why);
    void setShown(const QString& name, bool shown);
    void setBandShown(const QString& key, bool shown);

    // --- document life (frmVizmo.cpp) ---
    void bindDocument(std::unique_ptr<CVzDoc> doc);
    void setCaption();
    void askNewSettings();
    // A new document read from path; none (after the message) when it could not be read.
    std::unique_ptr<CVzDoc> readProject(const QString& path);
    void setAutoSaveInterval(int minutes);
    void offerRecovery();
    void readSettings();
    void writeSettings();
    bool savePrompt(bool newCommand);
    bool writeProject(const QString& folder, const QString& name, bool makeCopy);
    void toIdle();
    void editCommand(const std::function<void()>& run, bool undoable = false);
    void onPageChanged(int previous);
    void layoutScrollBars();
    QString askFile(bool save, const QString& caption, const QString& name, const QString& filter);
    void showStatusPoint(QPointF p);

    // --- windows, dialogs and printing (frmVizmo_Panels.cpp) ---
    void printPage();
    void printAll();
    void printerSetup();
    void showSettings();
    void showPageSettings();
    void showAbout();
    void showTree();
    void showMemInfo();
    // Opens the terminal preview of the project, or raises it.
    void showSimPreview();
    void togglePageView(bool shown);
    void showProperties();

    // --- mouse (frmVizmo_Mouse.cpp) ---
    void pressOnPage(Qt::KeyboardModifiers mods, QPointF p);
    QPointF shiftLimitedMove(QPointF p) const;
    QPointF squareDrag(QPointF p) const;
    // The line being added kept horizontal or vertical (Shift), from the press point.
    QPointF straightDrag(QPointF p) const;
    // The line mode of the armed line tool (0 when it is no line tool).
    int lineMode() const;
    std::unique_ptr<CVzObject> makeToolObject() const;
    // Arms a widget tool: names the new widget, opens its dialog, then hangs it on the
    // pointer or keeps it for the drag that draws its box. False when cancelled.
    bool prepareWidget();
    // The keypad commands: the keypad dialog builds a new group of keys ("TENKEY",
    // "ALPHAKEY" or "KANAKEY"), which goes onto the current page, selected.
    void placeKeypad(const QString& exType);
    void releaseDone();
    void setPointer(Qt::CursorShape shape);

    std::unique_ptr<CVzUi> m_ownUi;
    CVzUi* m_ui = nullptr;
    std::unique_ptr<CVzDoc> m_doc;
    VzCanvas* m_canvas = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QComboBox* m_zoom = nullptr;
    ucNumberCounter* m_pageSelect = nullptr;
    ucColorPalet* m_colorPalet = nullptr;
    ucLocateSetter* m_locate = nullptr;
    ucPageView* m_pageView = nullptr;
    frmMemInfo* m_memInfo = nullptr;
    QPointer<frmSelectObj> m_tree;
    QPointer<frmSimPreview> m_simPreview;
    QList<QPointer<class frmCompare>> m_compareWindows;
    AutoSave* m_autoSave = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QLabel* m_statusPoint = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_placeMenu = nullptr;
    QMenu* m_grafMenu = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolBar*> m_bands;
    QStringList m_bandOrder;

    QString m_fileName;
    QString m_folder;

    // tool state machine
    int m_state = 0;
    bool m_held = false;
    QPointF m_press;
    QString m_toolKey;           // the armed creation tool
    // A drag-out widget already set in its dialog, waiting for the press that starts it.
    std::unique_ptr<CVzObject> m_prepared;
    CVzObject* m_grabbed = nullptr;
    int m_marker = 0;
    bool m_delayPassed = false;
    QTimer m_dragDelay;
    int m_movesToIgnore = 0;
    double m_selLeft = 0, m_selTop = 0, m_selRight = 0, m_selBottom = 0;
    bool m_pressSeen = false;
    bool m_popupShown = false;
    bool m_areaBand = false;     // the selection rectangle has been started
};
