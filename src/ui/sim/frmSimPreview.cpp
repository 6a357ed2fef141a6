/*
 * Shows a running preview of a terminal. The document is exported to a script in memory, loaded
 * into a SimTerminal, and the terminal's screen image is shown zoomed in ucSimScreen. A 100 ms
 * clock advances the terminal's time; document edits restart a 300 ms single-shot timer that runs
 * Reload, which builds a fresh terminal and keeps its page. The terminal reports changes through
 * OnChanged, and changed() merges these into one queued refreshPanels. That call copies page, I/O
 * bits, buzzer, host log and memory into the side widgets. While widgets are written from the
 * terminal, m_updating is set so their change signals are not sent back to it.
 */
#include "ui/sim/frmSimPreview.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "sim/SimTerminal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used both as the window title and as the title of every warning box.
const QString kTitle = QStringLiteral("端末プレビュー");
// The memory table holds counters in rows 0..255 and texts in rows 256..511.
constexpr int kCounters = 256;
constexpr int kTexts = 256;
// The terminal's clock step and the repeat step of a held touch.
constexpr int kTickMs = 100;
// Edits in the editor come in bursts (a drag moves an object many times): the script is
// written again once they have stopped for this long.
constexpr int kReloadDelayMs = 300;
constexpr int kBuzzerShownMs = 300;
constexpr qsizetype kErrorsShown = 1000;
constexpr int kSentShown = 500;  // the host log keeps its last lines

// Gives zero-padded names, for example 7 gives MS007. The name in column 0 is also the key passed
// to SetMemory.
QString counterName(int i) { return QStringLiteral("MS%1").arg(i, 3, 10, QLatin1Char('0')); }
QString textName(int i) { return QStringLiteral("MT%1").arg(i, 3, 10, QLatin1Char('0')); }

// Nothing is written for the demonstration unit: its script is a byte listing that no
// terminal here runs.
constexpr short kDemoModel = 3;

} // namespace

// ------------------------------------------------------------------ the screen

ucSimScreen::ucSimScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucSimScreen"));
    // paintEvent fills the whole rect black before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void ucSimScreen::SetImage(const QImage* image) {
    // The image before may be gone already (a reloaded terminal replaces it): only its
    // size is remembered.
    m_image = image;
    // Only a change of size resizes the widget; a null image gives an invalid size, so sizeHint
    // falls back to 320 x 240.
    const QSize size = m_image ? m_image->size() : QSize();
    if (size != m_imageSize) {
        m_imageSize = size;
        setFixedSize(sizeHint());
        updateGeometry();
    }
    update();
}

void ucSimScreen::SetZoom(int zoom) {
    // Zoom is held to 1..3, so 5 becomes 3.
    m_zoom = std::clamp(zoom, 1, 3);
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

// Integer division maps each zoomed pixel block to one dot: at zoom 2, (9, 5) is dot (4, 2).
QPoint ucSimScreen::DotAt(QPoint p) const { return QPoint(p.x() / m_zoom, p.y() / m_zoom); }

QSize ucSimScreen::sizeHint() const {
    return (m_imageSize.isEmpty() ? QSize(320, 240) : m_imageSize) * m_zoom;
}

void ucSimScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without smoothing, each dot is drawn as a sharp square block.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.fillRect(rect(), Qt::black);
    if (m_image && !m_image->isNull())
        p.drawImage(QRect(QPoint(0, 0), m_image->size() * m_zoom), *m_image);
    ++m_paints;
    Q_EMIT Painted();
}

void ucSimScreen::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint dot = DotAt(e->position().toPoint());
    // Presses outside the image are ignored; with no image, any press is passed on.
    if (m_image && !QRect(QPoint(0, 0), m_image->size()).contains(dot)) return;
    // Release is signalled only after an accepted press.
    m_down = true;
    Q_EMIT Pressed(dot);
}

void ucSimScreen::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_down) return;
    m_down = false;
    Q_EMIT Released();
}

// ------------------------------------------------------------------ the window

frmSimPreview::frmSimPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSimPreview"));
    setWindowTitle(kTitle);
    // Closing the window deletes it, so the destructor runs on close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();

    m_reload = new QTimer(this);
    m_reload->setObjectName(QStringLiteral("tmrReload"));
    m_reload->setSingleShot(true);
    m_reload->setInterval(kReloadDelayMs);
    connect(m_reload, &QTimer::timeout, this, &frmSimPreview::Reload);

    // Time runs by the clock timer; while the screen is held the hold timer runs in its
    // place, so the held item repeats and time still passes at the same rate.
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("tmrClock"));
    m_clock->setInterval(kTickMs);
    connect(m_clock, &QTimer::timeout, this, &frmSimPreview::tick);
    m_hold = new QTimer(this);
    m_hold->setObjectName(QStringLiteral("tmrHold"));
    m_hold->setInterval(kTickMs);
    connect(m_hold, &QTimer::timeout, this, &frmSimPreview::tick);

    m_buzzerOff = new QTimer(this);
    m_buzzerOff->setSingleShot(true);
    m_buzzerOff->setInterval(kBuzzerShownMs);
    connect(m_buzzerOff, &QTimer::timeout, this, [this] { m_buzzer->setStyleSheet(QString()); });

    // This first terminal has no script; SetDoc replaces it through Reload.
    m_term = std::make_unique<SimTerminal>();
    m_screen->SetImage(&m_term->Screen());
    m_clock->start();
}

frmSimPreview::~frmSimPreview() {
    // The terminal's callback captures this window; it is cleared so the callback no longer refers
    // to it.
    if (m_term) m_term->OnChanged = nullptr;
}

void frmSimPreview::buildUi() {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ページ"), this));
    m_pages = new QComboBox(this);
    m_pages->setObjectName(QStringLiteral("cboPage"));
    m_pages->setMinimumContentsLength(4);
    // activated fires only on a user choice, not on setCurrentIndex from refreshPanels.
    connect(m_pages, &QComboBox::activated, this, &frmSimPreview::pageChosen);
    top->addWidget(m_pages);
    top->addWidget(new QLabel(QStringLiteral("表示中"), this));
    m_pageNo = new QLabel(this);
    m_pageNo->setObjectName(QStringLiteral("lblPage"));
    m_pageNo->setMinimumWidth(30);
    top->addWidget(m_pageNo);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("倍率"), this));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    // Each entry carries its zoom as item data; index 1 is the 2x entry.
    for (int z = 1; z <= 3; ++z) m_zoom->addItem(QStringLiteral("%1x").arg(z), z);
    m_zoom->setCurrentIndex(1);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_screen->SetZoom(m_zoom->itemData(i).toInt());
        fitScreen();
    });
    top->addWidget(m_zoom);
    top->addStretch(1);
    m_buzzer = new QLabel(QStringLiteral("ブザー"), this);
    m_buzzer->setObjectName(QStringLiteral("lblBuzzer"));
    m_buzzer->setFrameShape(QFrame::Box);
    m_buzzer->setAlignment(Qt::AlignCenter);
    m_buzzer->setMinimumWidth(56);
    top->addWidget(m_buzzer);

    m_screen = new ucSimScreen(this);
    connect(m_screen, &ucSimScreen::Pressed, this, &frmSimPreview::press);
    connect(m_screen, &ucSimScreen::Released, this, &frmSimPreview::release);
    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrScreen"));
    scroll->setWidget(m_screen);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* io = new QGroupBox(QStringLiteral("I/O"), this);
    auto* ioGrid = new QGridLayout(io);
    ioGrid->addWidget(new QLabel(QStringLiteral("入力"), io), 0, 0);
    ioGrid->addWidget(new QLabel(QStringLiteral("出力"), io), 1, 0);
    for (int bit = 0; bit < 8; ++bit) {
        m_inputs[bit] = new QCheckBox(QString::number(bit), io);
        m_inputs[bit]->setObjectName(QStringLiteral("chkIn%1").arg(bit));
        connect(m_inputs[bit], &QCheckBox::toggled, this, [this, bit](bool on) {
            // Check boxes set by refreshPanels arrive here with m_updating set and are not written
            // back to the terminal.
            if (!m_updating && m_term) m_term->SetInput(bit, on);
        });
        ioGrid->addWidget(m_inputs[bit], 0, 1 + bit);
        m_outputs[bit] = new QLabel(QString::number(bit), io);
        m_outputs[bit]->setObjectName(QStringLiteral("lblOut%1").arg(bit));
        m_outputs[bit]->setAlignment(Qt::AlignCenter);
        m_outputs[bit]->setFrameShape(QFrame::Box);
        m_outputs[bit]->setMinimumWidth(22);
        ioGrid->addWidget(m_outputs[bit], 1, 1 + bit);
    }

    m_memory = new QTableWidget(kCounters + kTexts, 2, this);
    m_memory->setObjectName(QStringLiteral("tblMemory"));
    m_memory->setHorizontalHeaderLabels({QStringLiteral("メモリ"), QStringLiteral("値")});
    m_memory->verticalHeader()->hide();
    m_memory->verticalHeader()->setDefaultSectionSize(m_memory->fontMetrics().height() + 4);
    m_memory->horizontalHeader()->setStretchLastSection(true);
    m_memory->setSelectionMode(QAbstractItemView::SingleSelection);
    m_memory->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < kCounters + kTexts; ++row) {
        auto* name = new QTableWidgetItem(row < kCounters ? counterName(row) : textName(row - kCounters));
        // Without ItemIsEditable, only the value column can be edited.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_memory->setItem(row, 0, name);
        m_memory->setItem(row, 1, new QTableWidgetItem);
    }
    m_memory->setColumnWidth(0, 64);
    // itemChanged also fires when refreshMemory writes a cell; memoryEdited ignores those through
    // m_updating.
    connect(m_memory, &QTableWidget::itemChanged, this, &frmSimPreview::memoryEdited);

    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("lstErrors"));

    auto* side = new QSplitter(Qt::Vertical, this);
    auto* ioAndMemory = new QWidget(side);
    auto* sideLayout = new QVBoxLayout(ioAndMemory);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(io);
    sideLayout->addWidget(m_memory, 1);
    side->addWidget(ioAndMemory);
    auto* errorsBox = new QGroupBox(QStringLiteral("読めない行"), side);
    auto* errorsLayout = new QVBoxLayout(errorsBox);
    errorsLayout->setContentsMargins(4, 4, 4, 4);
    errorsLayout->addWidget(m_errors);
    side->addWidget(errorsBox);
    m_sent = new QListWidget(this);
    m_sent->setObjectName(QStringLiteral("lstSent"));
    auto* sentBox = new QGroupBox(tr("ホストへの送信"), side);
    auto* sentLayout = new QVBoxLayout(sentBox);
    sentLayout->setContentsMargins(4, 4, 4, 4);
    sentLayout->addWidget(m_sent);
    side->addWidget(sentBox);
    side->setStretchFactor(0, 3);
    side->setStretchFactor(1, 1);
    side->setStretchFactor(2, 1);

    auto* body = m_body = new QSplitter(Qt::Horizontal, this);
    body->addWidget(scroll);
    body->addWidget(side);
    body->setStretchFactor(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(body, 1);
    resize(1000, 620);
}

void frmSimPreview::fitScreen() {
    // The window grows (never shrinks) so that the enlarged screen shows whole, within
    // the desktop it is on. Before the window shows, its layout has not placed the
    // screen yet: showEvent fits it then.
    if (!isVisible()) return;
    // For example, a 640 x 480 screen with a frame width of 1 wants a 646 x 486 scroll area; if it
    // is 500 x 400, the window grows by 146 x 86.
    const int frame = 2 * m_scroll->frameWidth() + 4;
    const QSize wanted = m_screen->size() + QSize(frame, frame);
    const QSize now = m_scroll->size();
    const QSize grow(std::max(0, wanted.width() - now.width()), std::max(0, wanted.height() - now.height()));
    if (grow.width() == 0 && grow.height() == 0) return;
    QSize next = size() + grow;
    // Within the desktop's free area, the window manager's frame included.
    const QSize frameSize = frameGeometry().size() - geometry().size();
    // The window is kept within the screen's available area, minus the window manager's frame.
    if (const QScreen* desktop = screen()) next = next.boundedTo(desktop->availableGeometry().size() - frameSize);
    const QList<int> widths = m_body->sizes();
    resize(next);
    // The added width goes to the screen's side of the splitter, leaving the side panels as wide
    // as before.
    if (widths.size() == 2) m_body->setSizes({widths[0] + grow.width(), widths[1]});
}

void frmSimPreview::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Deferred through the event loop, so fitScreen runs after showEvent has returned and the
    // window counts as visible.
    QTimer::singleShot(0, this, &frmSimPreview::fitScreen);
}

void frmSimPreview::SetDoc(CVzDoc* doc) {
    // This removes every connection from the old document to this window.
    if (m_doc) m_doc->disconnect(this);
    m_doc = doc;
    if (doc) {
        connect(doc, &CVzDoc::ObjectChanged, this, &frmSimPreview::scheduleReload);
        connect(doc, &CVzDoc::PageChanged, this, &frmSimPreview::scheduleReload);
    }
    // The page shown belongs to the old document.
    m_screen->SetImage(nullptr);
    // Without a terminal, Reload keeps page 0, so no page number carries over from the old
    // document.
    m_term.reset();
    Reload();
}

void frmSimPreview::scheduleReload() {
    // Document signals raised during the export in Reload do not schedule another reload;
    // otherwise, each edit restarts the 300 ms wait.
    if (!m_exporting) m_reload->start();
}

void frmSimPreview::Reload() {
    // A reload already scheduled would only repeat this one.
    m_reload->stop();
    const int keep = m_term ? m_term->CurrentPage() : 0;
    QString failure;
    QByteArray script;
    // With no document, an empty script is loaded for model 4 at 320 x 240.
    short model = 4;
    QSize size(320, 240);
    if (m_doc) {
        model = m_doc->KSVTYPE;
        size = QSize(m_doc->DocWidth(), m_doc->DocHeight());
        if (model != kDemoModel) {
            // The terminal is sent its pictures too when the project is downloaded with
            // them; the preview always shows them.
            const bool bitmaps = m_doc->IsExportBitmap;
            // The flag is forced on for the export and restored afterwards, even when the export
            // throws a std::exception.
            m_doc->IsExportBitmap = true;
            m_exporting = true;
            try {
                BufferScriptOut out;
                ProgressSink progress;
                ScriptExport::Write(*m_doc, ScriptExport::KindForModel(model), out, progress);
                script = out.bytes();
            } catch (const std::exception& e) {
                failure = QString::fromStdString(e.what());
            }
            m_exporting = false;
            m_doc->IsExportBitmap = bitmaps;
        }
    }
    // The screen holds a pointer into the old terminal's image, so it is detached before that
    // terminal is destroyed.
    m_screen->SetImage(nullptr);
    if (m_term) m_term->OnChanged = nullptr;
    m_term = std::make_unique<SimTerminal>(model, size);
    m_script = script;
    m_term->SetClock(QDateTime::currentDateTime());
    // A reloaded terminal starts afresh, its inputs low (the check boxes follow).
    m_term->Load(m_script);
    // The page shown before is restored when the new terminal starts on another page.
    if (keep && keep != m_term->CurrentPage()) m_term->ShowPage(keep);
    m_term->OnChanged = [this] { changed(); };
    ++m_loads;
    // Beeps counted up to here set the baseline, so the buzzer lights only for later ones.
    m_beepsSeen = m_term->BeepCount();
    // The host log restarts with the new terminal's output.
    m_sentSeen = 0;
    m_sent->clear();

    m_updating = true;
    m_pages->clear();
    for (int slot : m_term->Pages()) m_pages->addItem(QString::number(slot), slot);
    m_errors->clear();
    if (!failure.isEmpty()) m_errors->addItem(failure);
    // A script the terminal cannot read at all gives an error a line; the first ones
    // say what is wrong, and a list of tens of thousands would only slow every reload.
    const QStringList& errors = m_term->Errors();
    for (qsizetype i = 0; i < std::min(errors.size(), kErrorsShown); ++i) {
        auto* item = new QListWidgetItem(errors[i], m_errors);
        item->setToolTip(errors[i]);
    }
    // With 1500 errors, 1000 are listed, followed by one line counting the other 500.
    if (errors.size() > kErrorsShown)
        m_errors->addItem(QStringLiteral("(ほか %1 行)").arg(errors.size() - kErrorsShown));
    m_updating = false;

    m_screen->SetImage(&m_term->Screen());
    fitScreen();
    refreshPanels();
}

void frmSimPreview::changed() {
    m_screen->update();
    // Many changes in one tick repaint the screen each time but refresh the panels only once, from
    // the queued call.
    if (m_panelsPending) return;
    m_panelsPending = true;
    QTimer::singleShot(0, this, [this] {
        m_panelsPending = false;
        refreshPanels();
    });
}

void frmSimPreview::refreshPanels() {
    if (!m_term) return;
    m_updating = true;
    const int page = m_term->CurrentPage();
    // Page 0 shows a blank label, and findData then gives -1, which clears the combo's choice.
    m_pageNo->setText(page ? QString::number(page) : QString());
    const int index = m_pages->findData(page);
    if (index != m_pages->currentIndex()) m_pages->setCurrentIndex(index);
    for (int bit = 0; bit < 8; ++bit) {
        const bool high = m_term->Outputs() & (1u << bit);
        m_outputs[bit]->setProperty("high", high);
        m_outputs[bit]->setStyleSheet(high ? QStringLiteral("background:#ff4040;color:white;") : QString());
        const bool in = m_term->Inputs() & (1u << bit);
        // Inputs follow the terminal, so after a reload every box is unchecked.
        if (m_inputs[bit]->isChecked() != in) m_inputs[bit]->setChecked(in);
    }
    // Several beeps between two looks give a single 300 ms flash.
    if (m_term->BeepCount() > m_beepsSeen) {
        m_beepsSeen = m_term->BeepCount();
        m_buzzer->setStyleSheet(QStringLiteral("background:#ffd000;"));
        m_buzzerOff->start();
    }
    // What the terminal sent to the host since the last look, newest last (a touch key of
    // the KSV730 sends its "Tnnn").
    const QStringList& sent = m_term->SerialOut();
    if (sent.size() > m_sentSeen) {
        for (qsizetype i = m_sentSeen; i < sent.size(); ++i) m_sent->addItem(sent[i]);
        m_sentSeen = sent.size();
        while (m_sent->count() > kSentShown) delete m_sent->takeItem(0);
        m_sent->scrollToBottom();
    }
    m_updating = false;
    refreshMemory();
    m_screen->update();
}

void frmSimPreview::refreshMemory() {
    const SimMemory& mem = m_term->Memory();
    m_updating = true;
    for (int row = 0; row < kCounters + kTexts; ++row) {
        const QString value = row < kCounters ? QString::number(mem.ms[size_t(row)].value)
                                              : mem.mt[size_t(row - kCounters)].value;
        QTableWidgetItem* item = m_memory->item(row, 1);
        // Only cells whose text differs are written, which keeps repaints and itemChanged
        // emissions to the cells that changed.
        if (item->text() != value) item->setText(value);
    }
    m_updating = false;
}

void frmSimPreview::memoryEdited(QTableWidgetItem* item) {
    if (m_updating || !m_term || item->column() != 1) return;
    const QString name = m_memory->item(item->row(), 0)->text();
    QString why;
    if (item->row() < kCounters) {
        // A value outside the counter's limits is refused, as the memory dialogs refuse
        // it, rather than held to the nearest limit without a word.
        const SimCounter& c = m_term->Memory().ms[size_t(item->row())];
        bool ok = false;
        // Text that is not a whole number skips this check and is left to SetMemory, which reports
        // why it is refused.
        const qint64 v = item->text().trimmed().toLongLong(&ok);
        // The limits are ordered first: low 10 and high 0 allow 0..10, so 11 is refused and
        // refreshMemory puts the old value back.
        const qint64 lo = std::min(c.low, c.high), hi = std::max(c.low, c.high);
        if (ok && (v < lo || v > hi)) {
            QMessageBox::warning(this, kTitle, tr("%1 に設定できる値は %2 ～ %3 です").arg(name).arg(lo).arg(hi));
            refreshMemory();
            return;
        }
    }
    if (!m_term->SetMemory(name, item->text(), &why)) {
        QMessageBox::warning(this, kTitle, why);
    }
    // Shows what the terminal kept (a refused value goes back, a counter shows its
    // value within its limits).
    refreshMemory();
}

void frmSimPreview::pageChosen(int index) {
    // An index of -1 comes from the combo being cleared or left without a choice.
    if (m_updating || !m_term || index < 0) return;
    m_term->ShowPage(m_pages->itemData(index).toInt());
    refreshPanels();
}

void frmSimPreview::press(QPoint dot) {
    if (!m_term) return;
    m_term->Press(dot);
    changed();  // a touch key sends without changing the screen: its line shows in the log
    // The clock stops while the hold timer runs; both call tick, so time keeps advancing at 100 ms
    // steps during a hold.
    m_clock->stop();
    m_hold->start();
}

void frmSimPreview::release() {
    m_hold->stop();
    if (m_term) m_term->Release();
    // The clock restarts from now, so its next tick is a full 100 ms after release.
    m_clock->start();
}

void frmSimPreview::tick() {
    // Each tick advances the terminal by exactly 100 ms, whichever timer fired.
    if (m_term) m_term->Advance(kTickMs);
}
