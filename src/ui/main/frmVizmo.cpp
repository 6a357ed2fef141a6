/*
 * Runs the editor's main window. It owns the one open CVzDoc, shows it in a VzCanvas beside a page
 * list, scroll bars and a status bar, and turns menu, file and canvas actions into document calls.
 * Every document that replaces the open one passes through bindDocument, which detaches the old
 * one and carries the user's values over. It then rewires the signals and emits DocumentReplaced,
 * so the page list, memory window and automatic backup follow. Commands start with toIdle to drop
 * any tool or drag in progress and end with RedrawPage, which also refreshes the caption. Settings
 * are read at Startup and written when the window closes.
 */
#include "ui/main/frmVizmo.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/VzGlobals.h"
#include "memory/MemRef.h"
#include "ui/dialogs/frmCompare.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/AutoSave.h"
#include "ui/main/VizmoIni.h"
#include "ui/main/VzCanvas.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/ucMemView.h"
#include "ui/panels/ucPageView.h"
#include "ui/main/WidgetUi.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGrafMemory.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/dialogs/frmViewOption.h"
#include "ui/panels/ucNumberCounter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSaveFile>
#include <QScrollBar>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

namespace {
const QString kEvzFilter = QStringLiteral("Vizmo ファイル (*.evz)");
const QString kPvzFilter = QStringLiteral("VZMパーツファイル(*.pvz)");
const QString kCannotOpen = QStringLiteral("ファイルが開けません");

// Folders are kept with a trailing slash so that folder + name forms a path: "/home/a" becomes
// "/home/a/", and an empty folder stays empty.
QString withSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}
} // namespace

frmVizmo::frmVizmo(CVzUi* ui, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmVizmo"));
    // With no UI from the caller, the window makes its own WidgetUi and keeps it in m_ownUi for
    // its lifetime; m_ui is used in both cases.
    if (!ui) {
        auto own = std::make_unique<WidgetUi>(this);
        // A dialog's copy shown in the place of the object it edits, while the user types.
        own->preview = [this](const CVzObject& edited) {
            const auto& sel = m_doc->GetSelectObj();
            // Only a single selected object of the same kind as the edited copy is previewed;
            // otherwise the canvas stays as it is.
            if (sel.size() != 1 || sel.front()->VzType() != edited.VzType()) return;
            m_doc->PreviewOnCanvas(edited, sel.front());
            m_canvas->update();
        };
        m_ownUi = std::move(own);
        ui = m_ownUi.get();
    }
    m_ui = ui;

    m_dragDelay.setSingleShot(true);
    // Single-shot: m_delayPassed becomes true 200 ms after the timer is started, and nothing here
    // sets it back.
    m_dragDelay.setInterval(200);
    connect(&m_dragDelay, &QTimer::timeout, this, [this] { m_delayPassed = true; });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_canvas = new VzCanvas(this);
    m_hScroll = new QScrollBar(Qt::Horizontal, central);
    m_vScroll = new QScrollBar(Qt::Vertical, central);
    m_hScroll->setObjectName(QStringLiteral("HScroll"));
    m_vScroll->setObjectName(QStringLiteral("VScroll"));
    for (QScrollBar* s : {m_hScroll, m_vScroll}) {
        s->setSingleStep(10);
        s->setPageStep(50);
        // Both bars feed one scroll point, so moving either one repaints the canvas with both
        // current values.
        connect(s, &QScrollBar::valueChanged, this,
                [this] { m_canvas->setScroll(m_hScroll->value(), m_vScroll->value()); });
    }
    auto* corner = new QWidget(central);
    corner->setAutoFillBackground(true);
    QPalette pal = corner->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    corner->setPalette(pal);
    m_pageView = new ucPageView(central);
    m_pageView->setObjectName(QStringLiteral("ucPageView1"));
    m_pageView->setFixedWidth(ucPageView::SurfaceWidth + 18);
    connect(m_pageView, &ucPageView::PageDblClick, this, [this] { showPageSettings(); });
    connect(m_pageView, &ucPageView::PageChosen, this, [this] {
        toIdle();
        RedrawPage();
    });
    connect(m_pageView, &ucPageView::KeyForward, this, [this](int key, Qt::KeyboardModifiers m) { KeyDown(key, m); });
    connect(this, &frmVizmo::DocumentReplaced, m_pageView, &ucPageView::SetDoc);
    // The page view fills column 0 over both rows. The canvas and the vertical bar share row 0;
    // the horizontal bar and the grey corner sit in row 1. Only the canvas column and row stretch.
    grid->addWidget(m_pageView, 0, 0, 2, 1);
    grid->addWidget(m_canvas, 0, 1);
    grid->addWidget(m_vScroll, 0, 2);
    grid->addWidget(m_hScroll, 1, 1);
    grid->addWidget(corner, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    setCentralWidget(central);

    m_statusPoint = new QLabel(this);
    m_statusPoint->setObjectName(QStringLiteral("statusPoint"));
    m_statusPoint->setMinimumWidth(140);
    statusBar()->addPermanentWidget(m_statusPoint);

    m_memInfo = new frmMemInfo(this);
    connect(this, &frmVizmo::DocumentReplaced, m_memInfo, &frmMemInfo::SetDoc);
    connect(m_memInfo->MemView(), &ucMemView::MemDropped, this,
            [this](QPoint at, int type, int index) { MemDrag(at.x(), at.y(), type, index); });
    connect(m_memInfo->MemView(), &ucMemView::RedrawRequested, this, [this] { RedrawPage(); });
    // A memory double-clicked in the memory window opens its settings.
    connect(m_memInfo->MemView(), &ucMemView::MemoryEditRequested, this, [this](int type, int index) {
        toIdle();
        // The settings dialog is parented to the memory window while that window is visible, and
        // to the main window otherwise.
        QWidget* owner = m_memInfo->isVisible() ? static_cast<QWidget*>(m_memInfo) : this;
        switch (type) {
        case Vizmo_Define::MemCounter: frmCounterMemory::OpenForm(*m_doc, index, false, owner); break;
        case Vizmo_Define::MemText: frmTextMemory::OpenForm(*m_doc, index, owner); break;
        case Vizmo_Define::MemGraf: frmGrafMemory::OpenForm(*m_doc, index, owner); break;
        // Other memory types open nothing and skip the redraw.
        default: return;
        }
        // The document is told its memories changed before the page is drawn again.
        m_doc->MemChanged();
        RedrawPage();
    });

    m_autoSave = new AutoSave(this);
    // The automatic backup reports busy exactly while m_held is set.
    m_autoSave->setBusy([this] { return m_held; });
    connect(m_autoSave, &AutoSave::StatusText, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    connect(this, &frmVizmo::DocumentReplaced, m_autoSave, &AutoSave::setDocument);

    setWindowIcon(QIcon(frmSplash::ProgramIcon(64)));
    // The first document is bound before the menus and bands exist. The scroll values below are
    // then set to the -50 minimum that layoutScrollBars gave during the bind.
    bindDocument(std::make_unique<CVzDoc>());
    buildMenus();
    buildBands();
    buildPopup();
    m_hScroll->setValue(m_hScroll->minimum());
    m_vScroll->setValue(m_vScroll->minimum());
    m_canvas->setScroll(m_hScroll->value(), m_vScroll->value());
    SetMenuMode(m_doc->KSVTYPE);
    setCaption();
    resize(1024, 760);
}

frmVizmo::~frmVizmo() {
    // The document's view and UI are this window: detach before the members go.
    if (m_doc) {
        // Detaching here keeps the document from calling back into a window that is being
        // destroyed.
        m_doc->SetView(nullptr);
        m_doc->SetUi(nullptr);
    }
}

// ------------------------------------------------------------------ the document

void frmVizmo::bindDocument(std::unique_ptr<CVzDoc> doc) {
    // Comparison windows hold the outgoing document by reference, so they are closed first. A
    // QPointer already emptied by a closed window deletes nothing.
    for (const QPointer<frmCompare>& window : std::as_const(m_compareWindows)) delete window.data();
    m_compareWindows.clear();
    if (m_doc) {
        // The old document's signals are cut and its view and UI cleared before it is released, so
        // it can no longer reach this window.
        m_doc->disconnect(this);
        m_doc->SetView(nullptr);
        m_doc->SetUi(nullptr);
    }
    std::unique_ptr<CVzDoc> old = std::move(m_doc);
    m_doc = std::move(doc);
    // The port, speed, grid, snap and guides are the user's: they stay with the window.
    if (old) VizmoIni::CarryUserValues(*old, *m_doc);
    m_doc->SetUi(m_ui);
    m_doc->SetView(this);
    CurrentKsvType = m_doc->KSVTYPE;
    SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
    if (QAction* a = action(QStringLiteral("mnuPartsWithMem"))) a->setChecked(m_doc->PartsWithMeminfo);
    m_canvas->setDoc(m_doc.get());
    connect(m_doc.get(), &CVzDoc::PageChanged, this, &frmVizmo::onPageChanged);
    connect(m_doc.get(), &CVzDoc::ObjectChanged, this, [this] { setCaption(); });
    // The zoom box text is a percentage: "150" gives Ratio 1.5. This is skipped while the box does
    // not exist yet.
    if (m_zoom) m_doc->Ratio = m_zoom->currentText().toFloat() / 100.0f;
    // Any tool or drag state belonged to the old document and is reset.
    m_state = 0;
    m_held = false;
    m_toolKey.clear();
    m_grabbed = nullptr;
    // Emitted while the old document still exists, so receivers switch over before it is
    // destroyed.
    Q_EMIT DocumentReplaced(m_doc.get());
    old.reset();  // panels have let go of it by now
    RedrawPage();
    layoutScrollBars();
}

void frmVizmo::setCaption() {
    // Unsaved work is marked with " *", asked of the document as the save question is.
    setWindowTitle(QStringLiteral("Vizmo   ") +
                   (m_fileName.isEmpty() ? QStringLiteral("- 新しいファイル -") : m_fileName) +
                   (m_doc && m_doc->IsChanged() ? QStringLiteral(" *") : QString()));
}

// The scroll ranges are recomputed from the canvas size after the redraw.
void frmVizmo::SetDocSize() {
    RedrawPage();
    layoutScrollBars();
}

void frmVizmo::SetGridChecks(bool viewGrid, bool snap) {
    if (QAction* a = action(QStringLiteral("mnuOptionGrid"))) a->setChecked(viewGrid);
    if (QAction* a = action(QStringLiteral("mnuOptionSnap"))) a->setChecked(snap);
    if (QAction* a = action(QStringLiteral("GRIDE"))) a->setChecked(viewGrid);
    if (QAction* a = action(QStringLiteral("SNAP"))) a->setChecked(snap);
}

QString frmVizmo::ZoomText() const {
    return m_zoom ? m_zoom->currentText() : QStringLiteral("100");
}

void frmVizmo::RedrawPage() {
    if (!m_doc) return;
    m_doc->ReDraw();
    m_canvas->update();
    // Every command and dialog ends with a repaint: the caption's unsaved-work mark is
    // brought up to date with it.
    setCaption();
}

void frmVizmo::layoutScrollBars() {
    if (!m_doc || !m_hScroll) return;
    // The ranges reach at least the usual -50 .. 600 and -50 .. 800, and far enough that
    // the whole page can be scrolled into view at any zoom.
    const QSize c = m_doc->CanvasSize();
    // Example: a 1500-wide canvas image in an 800-pixel widget gives 1500 + 50 - 800 = 750, so the
    // bar runs from -50 to 750. A 1000-wide image gives 250, and the floor of 600 applies instead.
    const int hMax = std::max(600, c.width() + 50 - m_canvas->width());
    const int vMax = std::max(800, c.height() + 50 - m_canvas->height());
    m_hScroll->setRange(-50, hMax);
    m_vScroll->setRange(-50, vMax);
}

void frmVizmo::CanvasResized() { layoutScrollBars(); }

void frmVizmo::ScrollTo(int x, int y) {
    m_hScroll->setValue(x);
    m_vScroll->setValue(y);
}

QPointF frmVizmo::PagePoint(QPoint canvasPixel, bool snap) const {
    // Adding the scroll value to the widget pixel gives the position in canvas coordinates. The
    // document converts that with RPtoOP when snap is asked for and with RPtoOP2 otherwise.
    double x = canvasPixel.x() + m_canvas->scroll().x();
    double y = canvasPixel.y() + m_canvas->scroll().y();
    if (snap)
        m_doc->RPtoOP(x, y);
    else
        m_doc->RPtoOP2(x, y);
    return QPointF(x, y);
}

QPoint frmVizmo::CanvasPixel(double x, double y) const {
    // A Ratio that is not above 0 is treated as 1. Adding r/2 aims at the middle of the dot: Ratio
    // 2 and x 10 give int(20 + 1) = 21, less the horizontal scroll.
    const double r = m_doc->Ratio > 0 ? m_doc->Ratio : 1.0;
    return QPoint(int(x * r + r / 2) - m_canvas->scroll().x(), int(y * r + r / 2) - m_canvas->scroll().y());
}

void frmVizmo::onPageChanged(int /*previous*/) {
    // A page change drops any tool in progress, moves the page selector and sets the
    // parts-with-memory check from the document's flag.
    toIdle();
    if (m_pageSelect) m_pageSelect->setCount(m_doc->GetCurrentPage());
    if (QAction* a = action(QStringLiteral("mnuPartsWithMem"))) a->setChecked(m_doc->PartsWithMeminfo);
    RedrawPage();
}

void frmVizmo::toIdle() {
    m_state = 0;
    m_held = false;
    m_toolKey.clear();
    m_prepared.reset();
    m_grabbed = nullptr;
    m_areaBand = false;
    // An Addobj still set in the document is cleared too, so nothing is left waiting to be added.
    if (m_doc && m_doc->Addobj()) m_doc->SetAddobj(nullptr);
    setPointer(Qt::ArrowCursor);
}

void frmVizmo::editCommand(const std::function<void()>& run, bool undoable) {
    toIdle();
    // The undo copy is pushed before run changes anything, so undo returns to the state before the
    // command.
    if (undoable) m_doc->PushBuffer();
    run();
    RedrawPage();
    m_pageView->CurentPageView();
}

// ------------------------------------------------------------------ start-up

void frmVizmo::askNewSettings() {
    // When newDocumentSettings is set, it replaces the settings dialog.
    if (newDocumentSettings)
        newDocumentSettings(m_doc.get());
    else
        frmViewOption::SetForm(this, m_doc.get(), QStringLiteral("NEW"), AutoSaveInterval);
    // Settings just chosen for a fresh document are not unsaved work, so no save question follows
    // from them.
    m_doc->SetIsChanged(false);
    RedrawPage();
    layoutScrollBars();
}

void frmVizmo::Startup(const QString& commandLine) {
    // Settings are read first, so the first document holds the user's values. A file opened from
    // the command line gets them through bindDocument.
    readSettings();
    if (commandLine.isEmpty()) {
        askNewSettings();
        // Only a start without a file offers recovery here; OpenProject makes its own offer for
        // the file it opens.
        offerRecovery();
    } else {
        if (QFileInfo(commandLine).isFile())
            OpenProject(commandLine);
        else
            m_ui->Message(kCannotOpen + QStringLiteral("\n") + commandLine);
    }
    SetMenuMode(m_doc->KSVTYPE);
    setCaption();
    m_memInfo->show();
}

// An automatic backup newer than the project (or one left by a project that never had
// a name) is offered before anything else happens to it. Declined, it is deleted; taken,
// it stays until the project is saved or the program ends after asking to save.
void frmVizmo::offerRecovery() {
    const QString backup = AutoSave::FindRecovery(m_folder, m_fileName);
    if (backup.isEmpty()) return;
    const QString text = m_fileName.isEmpty()
        ? QStringLiteral("前回保存されずに終了したデーターの自動バックアップがあります。\n開きますか？")
        : QStringLiteral("%1 より新しい自動バックアップがあります。\n自動バックアップを開きますか？").arg(m_fileName);
    if (m_ui->Question(text) != CVzUi::Answer::Yes) {
        // A declined backup is deleted, so the same one cannot be offered again.
        QFile::remove(backup);
        return;
    }
    std::unique_ptr<CVzDoc> doc = readProject(backup);
    // A backup that cannot be read leaves the current document in place; readProject has already
    // shown the message.
    if (!doc) return;
    bindDocument(std::move(doc));
    // The recovered work is not in the project file yet: it counts as changed.
    m_doc->SetIsChanged(true);
    SetMenuMode(m_doc->KSVTYPE);
    setCaption();
}

void frmVizmo::setAutoSaveInterval(int minutes) {
    // Negative minutes clamp to 0: -5 is stored as 0.
    AutoSaveInterval = std::max(0, minutes);
    m_autoSave->setInterval(AutoSaveInterval);
}

void frmVizmo::readSettings() {
    if (SettingsPath.isEmpty()) return;
    int interval = 0;
    const QVector<VizmoIni::BandLayout> bands = VizmoIni::Read(SettingsPath, *m_doc, interval);
    // All bands are taken out and added back in the file's order, so a row break appears only
    // where the layout asks for one.
    for (QToolBar* b : std::as_const(m_bands)) removeToolBar(b);
    QStringList order;
    for (const VizmoIni::BandLayout& band : bands) {
        QToolBar* b = m_bands.value(band.key);
        // Keys with no band here, and repeated keys, are skipped.
        if (!b || order.contains(band.key)) continue;
        // No break is ever added before the first band placed.
        if (band.newRow && !order.isEmpty()) addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, b);
        b->setVisible(true);
        order << band.key;
    }
    // Bands the file did not place are appended, each on a new row of its own, so no band goes
    // missing.
    for (const QString& key : std::as_const(m_bandOrder))
        if (!order.contains(key)) {
            addToolBarBreak(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, m_bands.value(key));
            m_bands.value(key)->setVisible(true);
            order << key;
        }
    // m_bandOrder now matches the on-screen order that writeSettings saves.
    m_bandOrder = order;
    // interval stays 0 when the file gives no AUTOSAVE value, or when no file was read.
    setAutoSaveInterval(interval);
    SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
    SetMenuMode(m_doc->KSVTYPE);
}

void frmVizmo::writeSettings() {
    if (SettingsPath.isEmpty()) return;
    QVector<VizmoIni::BandLayout> bands;
    for (const QString& key : std::as_const(m_bandOrder)) {
        QToolBar* b = m_bands.value(key);
        // The first band is never marked as a new row. A later band is marked when a tool-bar
        // break comes before it, and its current width is stored.
        bands.push_back({key, !bands.isEmpty() && toolBarBreak(b), b->width()});
    }
    VizmoIni::Write(SettingsPath, bands, *m_doc, AutoSaveInterval);
}

QPrinter& frmVizmo::printer() {
    if (!m_printer) {
        // The printer is made on first use and kept, so choices made in one print dialog carry
        // over to the next.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // 印刷 prints the current page unless its dialog asks for more.
        m_printer->setPrintRange(QPrinter::CurrentPage);
    }
    return *m_printer;
}

std::unique_ptr<CVzDoc> frmVizmo::readProject(const QString& path) {
    auto doc = std::make_unique<CVzDoc>();
    // The UI is set before loading, so messages raised during the load reach the user.
    doc->SetUi(m_ui);
    try {
        doc->LoadevzFile(path);
    } catch (const EvzError& e) {
        // A project that could not be read whole is not opened: saving the part that was
        // read would overwrite the user's file with less than it holds.
        m_ui->Message(kCannotOpen + QStringLiteral("\n") + e.describe(QFileInfo(path).fileName()));
        // Null tells the caller nothing changed: the open document stays bound.
        return nullptr;
    }
    return doc;
}

bool frmVizmo::OpenProject(const QString& path) {
    std::unique_ptr<CVzDoc> doc = readProject(path);
    // A failed read returns before anything below, so the name, folder and document stay as they
    // were.
    if (!doc) return false;
    const QFileInfo info(path);
    m_fileName = info.fileName();
    m_folder = withSlash(info.absolutePath());
    // The outgoing document's undo buffer, selection and clip are cleared before it is replaced.
    m_doc->BufferClear();
    m_doc->ClearSelect();
    m_doc->ClipClear();
    // A freshly loaded project counts as saved.
    doc->SetIsChanged(false);
    bindDocument(std::move(doc));
    m_autoSave->setFile(m_folder, m_fileName);
    SetMenuMode(m_doc->KSVTYPE);
    setCaption();
    // Runs after setFile so the offer looks for a backup that is newer than this file.
    offerRecovery();
    return true;
}

// ------------------------------------------------------------------ file commands

QString frmVizmo::askFile(bool save, const QString& caption, const QString& name, const QString& filter) {
    // When set, chooseFile replaces both file dialogs and gets the folder and name separately.
    if (chooseFile) return chooseFile(save, caption, m_folder, name, filter);
    const QString start = m_folder + name;
    // Overwrite confirmation is left out because FileSaveAs asks its own question.
    return save ? QFileDialog::getSaveFileName(this, caption, start, filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(this, caption, start, filter);
}

bool frmVizmo::savePrompt(bool newCommand) {
    // With nothing changed, the caller goes ahead without a question.
    if (!m_doc->IsChanged()) return true;
    switch (m_ui->Question(QStringLiteral("現在編集中のデーターを保存しますか？"), true)) {
    case CVzUi::Answer::Cancel: return false;
    case CVzUi::Answer::No: return true;
    // New saves through FileSave, which asks for a name only when there is none; other callers go
    // through FileSaveAs and always ask. A failed or cancelled save returns false and stops the
    // caller.
    case CVzUi::Answer::Yes: return newCommand ? FileSave() : FileSaveAs();
    }
    return false;
}

bool frmVizmo::FileNew() {
    toIdle();
    if (!savePrompt(true)) return false;
    // Clearing the name and folder before the bind gives the caption and the backup those of a
    // nameless project.
    m_fileName.clear();
    m_folder.clear();
    m_autoSave->setFile(QString(), QString());
    bindDocument(std::make_unique<CVzDoc>());
    askNewSettings();
    SetMenuMode(m_doc->KSVTYPE);
    setCaption();
    showMemInfo();
    return true;
}

bool frmVizmo::FileOpen() {
    toIdle();
    if (!savePrompt(false)) return false;
    const QString path = askFile(false, QStringLiteral("開く"), m_fileName, kEvzFilter);
    if (path.isEmpty()) return false;
    if (!OpenProject(path)) return false;
    showMemInfo();
    return true;
}

void frmVizmo::FileInsert() {
    toIdle();
    const QString path = askFile(false, QStringLiteral("ファイルの挿入"), m_fileName, kEvzFilter);
    if (path.isEmpty()) return;
    try {
        EvzReader r = EvzReader::fromFile(path);
        // A read error is reported, and the page is redrawn either way.
        m_doc->Insertevz(r);
    } catch (const EvzError& e) {
        m_ui->Message(kCannotOpen + QStringLiteral("\n") + e.describe(QFileInfo(path).fileName()));
    }
    RedrawPage();
}

frmCompare* frmVizmo::FileCompare() {
    toIdle();
    const QString path = askFile(false, tr("比較"), QString(), kEvzFilter);
    if (path.isEmpty()) return nullptr;
    std::unique_ptr<CVzDoc> other = readProject(path);
    if (!other) return nullptr;
    // The comparison window takes the other document and holds the edited one by reference; it
    // deletes itself when closed.
    auto* window = new frmCompare(std::move(other), QFileInfo(path).fileName(), *m_doc, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Through ShowPage the window can move the editor to a page and select objects on it.
    window->ShowPage = [this](int page, const QList<int>& objects) { ShowChanges(page, objects); };
    // The comparison holds the document being edited: a new or opened project ends it.
    m_compareWindows << window;
    window->show();
    return window;
}

void frmVizmo::ShowChanges(int page, const QList<int>& objects) {
    toIdle();
    m_doc->ClearSelect();
    if (page != m_doc->GetCurrentPage()) m_doc->changepage(page);
    const ObjectList& shown = m_doc->GetCurrentPageCol();
    // Indexes outside the page's object list are skipped: objects {0, 5} on a page of three
    // selects only the first.
    for (const int i : objects)
        if (i >= 0 && size_t(i) < shown.size()) m_doc->AddSelect(shown[size_t(i)].get());
    RedrawPage();
}

bool frmVizmo::writeProject(const QString& folder, const QString& name, bool makeCopy) {
    // The "$" copy keeps the previous project beside it until the new one is complete.
    if (makeCopy) AutoSave::MakeSaveCopy(folder, name);
    m_doc->SaveEvzFile(folder + name);  // throws; the old file stays whole when it does
    // Reached only when SaveEvzFile returned, so a failed save keeps both the changed mark and the
    // "$" copy.
    m_doc->SetIsChanged(false);
    AutoSave::RemoveSaveCopy(folder, name);
    return true;
}

bool frmVizmo::FileSave() {
    toIdle();
    // A project without a name goes through Save As.
    if (m_fileName.isEmpty()) return FileSaveAs();
    try {
        writeProject(m_folder, m_fileName, true);
    } catch (const EvzError& e) {
        m_ui->Message(e.describe(m_fileName) + QStringLiteral("\nｴﾗｰが発生しました"));
        return false;
    }
    setCaption();
    return true;
}

bool frmVizmo::FileSaveAs() {
    toIdle();
    const QString path = askFile(true, QStringLiteral("名前を付けて保存"), m_fileName, kEvzFilter);
    if (path.isEmpty()) return false;
    QString target = path;
    // With no suffix, ".evz" is added: "plan" becomes "plan.evz", while "plan.txt" is kept as
    // given.
    if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".evz");
    const QFileInfo info(target);
    const bool exists = info.exists();
    // Any answer but Yes stops without writing.
    if (exists && m_ui->Question(QStringLiteral("同じ名前のファイルが存在します。上書きしますか?")) != CVzUi::Answer::Yes)
        return false;
    const QString folder = withSlash(info.absolutePath());
    try {
        // The "$" copy is made only when an existing file is overwritten.
        writeProject(folder, info.fileName(), exists);
    } catch (const EvzError& e) {
        m_ui->Message(kCannotOpen + QStringLiteral("\n") + e.describe(info.fileName()));
        return false;
    }
    if (!m_fileName.isEmpty() && (m_folder != folder || m_fileName != info.fileName()))
        QFile::remove(m_folder + QStringLiteral("~$") + m_fileName);
    m_fileName = info.fileName();
    m_folder = folder;
    // The automatic backup follows the new name and folder.
    m_autoSave->setFile(m_folder, m_fileName);
    setCaption();
    return true;
}

void frmVizmo::PartsWrite() {
    toIdle();
    QString path = askFile(true, QStringLiteral("書き出し"), QString(), kPvzFilter);
    if (path.isEmpty()) return;
    // The same suffix rule applies, with ".pvz".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pvz");
    QSaveFile file(path);
    // QSaveFile replaces the target only when commit succeeds, so a failed write leaves any
    // existing file whole.
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        try {
            EvzWriter w(&file);
            m_doc->SavePvz(w);
            w.flush();
            ok = file.commit();
        } catch (const EvzError&) {
            file.cancelWriting();
            ok = false;
        }
    }
    // A failure to open, write or commit gives the same message.
    if (!ok) m_ui->Message(QStringLiteral("書き出しに失敗しました"));
}

void frmVizmo::PartsRead() {
    toIdle();
    const QString path = askFile(false, QStringLiteral("読込み"), QString(), kPvzFilter);
    if (path.isEmpty()) return;
    // The undo copy is pushed before loading, so the parts read can be undone; it is pushed even
    // when the read then fails.
    m_doc->PushBuffer();
    try {
        EvzReader r = EvzReader::fromFile(path);
        m_doc->LoadPvz(r);
    } catch (const EvzError& e) {
        m_ui->Message(QStringLiteral("読込みに失敗しました\n") + e.describe(QFileInfo(path).fileName()));
    }
    RedrawPage();
}

void frmVizmo::closeEvent(QCloseEvent* e) {
    toIdle();
    // A cancelled or failed save keeps the window open.
    if (!savePrompt(false)) {
        e->ignore();
        return;
    }
    m_memInfo->hide();
    // The automatic backups are removed once the save question is settled, including when the
    // answer was No.
    m_autoSave->RemoveBackups();
    m_doc->BufferClear();
    m_doc->ClearSelect();
    m_doc->ClipClear();
    // Settings are written from the document open at exit, which holds the user's values carried
    // over from every earlier document.
    writeSettings();
    e->accept();
}

void frmVizmo::keyPressEvent(QKeyEvent* e) {
    // Keys that KeyDown does not take go to QMainWindow's default handling.
    if (!KeyDown(e->key(), e->modifiers())) QMainWindow::keyPressEvent(e);
}
