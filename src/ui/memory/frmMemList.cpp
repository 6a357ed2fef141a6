/*
 * Shows the document's counter, text and graph memories as a painted, scrollable list and the
 * buffer codes as option buttons in one modal dialog, whose mode and client keyword decide which
 * kinds can be chosen. Prepare fixes the allowed kinds, the starting kind and the starting index,
 * and showKind switches the stacked page between list and buttons. Every selection passes through
 * setSelectedIndex into m_selected, which remembers one index per kind. MemListCanvas forwards
 * clicks and keys to the dialog and paints through the lists' ListView, while MemListHeader draws
 * the captions. EditSelected opens a memory's dialog and calls MemChanged only when something
 * differs afterwards.
 */
#include "ui/memory/frmMemList.h"
#include "ui/panels/ucMemUses.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "memory/MemRef.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGrafMemory.h"
#include "ui/memory/frmTextMemory.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Height of one list row in pixels. The canvas is this many pixels per memory, and selection
// scrolling works in rows of this height.
constexpr int kRow = 20;
// Fixed width of the header and the canvas. The dialog itself is made 60 pixels wider.
constexpr int kListWidth = 560;
// Clicks are taken 8 pixels higher than they land, so that with the list's rounding a
// row is hit from 2 pixels above its top to 2 pixels above the next row's top.
constexpr int kClickShift = 8;
// First codes of the three buffer button groups (buffer, start pointer, current pointer). Each
// group numbers MB0..MB3 upward from its base, so MB2S is 402 and MB0C is 500.
const int kBufferBases[] = {300, 400, 500};

// True for KSVTYPE 2, 4 or 5. The header then draws one more caption: ｵﾌﾟｼｮﾝ for counters and 文字数
// for texts.
bool extraColumns(const CVzDoc& doc) { return doc.KSVTYPE == 2 || doc.KSVTYPE == 4 || doc.KSVTYPE == 5; }

// Field-by-field equality that EditSelected uses after the counter dialog closes to decide whether
// the document must be told of a change. A field left out here would be edited without MemChanged
// being called.
bool sameCounter(const CVzCounterMemory& a, const CVzCounterMemory& b) {
    return a.Name() == b.Name() && a.SendToPort() == b.SendToPort() && a.LowerLimit() == b.LowerLimit() &&
           a.UpperLimit() == b.UpperLimit() && a.Value() == b.Value() && a.isloop() == b.isloop() &&
           a.isnotDefault() == b.isnotDefault();
}

// Same role as sameCounter for text memories. It compares the name, the port flag, the value, the
// length and the isnotDefault flag.
bool sameText(const CVzTextMemory& a, const CVzTextMemory& b) {
    return a.Name() == b.Name() && a.SendToPort() == b.SendToPort() && a.Value() == b.Value() &&
           a.Length() == b.Length() && a.isnotDefault() == b.isnotDefault();
}

// Font of the header captions, at a fixed 13-pixel size so that the captions stay at the pixel
// columns given in MemListHeader.
QFont listFont() {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(13);
    return font;
}

} // namespace

// The column captions above the list, at the list's column positions.
class MemListHeader : public QWidget {
public:
    // Keeps a reference to the document, so the header must not outlive it. The fixed height
    // matches one list row.
    MemListHeader(const CVzDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
        setFixedHeight(kRow);
        setMinimumWidth(kListWidth);
    }
    // Takes one of the frmMemList kinds and schedules a repaint, so the captions follow the kind
    // at once.
    void setKind(int kind) {
        m_kind = kind;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setFont(listFont());
        // Each caption starts at x and is left-aligned in a 4096-pixel-wide box, so long captions
        // are not cut off at the right.
        auto text = [&](int x, const char* s) {
            p.drawText(QRect(x, 0, 4096, kRow), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(s));
        };
        const bool extra = extraColumns(m_doc);
        switch (m_kind) {
        case frmMemList::KindCounter:
            text(5, "ﾒﾓﾘNo");
            text(40, "用途");
            text(220, "値範囲");
            text(340, "初期値");
            text(400, "出力");
            if (extra) text(455, "ｵﾌﾟｼｮﾝ");
            break;
        case frmMemList::KindText:
            text(5, "ﾒﾓﾘNo");
            text(45, "用途");
            text(185, "初期値");
            text(385, "出力");
            if (extra) text(425, "文字数");
            break;
        // Graph memories get a single caption for number and name. Buffers and any other value
        // leave only the window background filled above.
        case frmMemList::KindGraf: text(5, "ﾒﾓﾘNo  名称"); break;
        default: break;
        }
    }

private:
    const CVzDoc& m_doc;
    // Counter until setKind is called, so the first paint already has a kind.
    int m_kind = frmMemList::KindCounter;
};

// The list of the kind shown, painted by the memory list itself.
class MemListCanvas : public QWidget {
public:
    // Created without a parent; QScrollArea::setWidget in the dialog's constructor reparents it.
    // Strong focus lets it receive the arrow keys and Enter.
    explicit MemListCanvas(frmMemList* owner) : QWidget(nullptr), m_owner(owner) {
        setObjectName(QStringLiteral("picList"));
        setFocusPolicy(Qt::StrongFocus);
        // Qt skips erasing the background before paintEvent, so whatever paints must cover the
        // exposed rectangle. The fallback case fills it white itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        // Clipped to the exposed rectangle, so only the part being repainted changes on screen.
        p.setClipRect(event->rect());
        // The selected index of the kind shown (-1 for none) is passed to each ListView.
        const int sel = m_owner->selectedIndex();
        switch (m_owner->kind()) {
        case frmMemList::KindCounter: m_owner->m_doc.vzCounterMEM.ListView(p, sel, false); break;
        case frmMemList::KindText: m_owner->m_doc.vzTextMEM.ListView(p, sel); break;
        case frmMemList::KindGraf: m_owner->m_doc.vzGrafMEM.ListView(p, sel); break;
        // Reached for KindBuffer and any other value. Buffers show their button page instead of
        // this list.
        default: p.fillRect(event->rect(), Qt::white); break;
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Taking focus on any button press lets the following arrow keys and Enter reach
        // keyPressEvent here.
        setFocus(Qt::MouseFocusReason);
        // The rounded y is in the canvas's own coordinates. clickedAt subtracts kClickShift before
        // the hit test.
        if (event->button() == Qt::LeftButton) m_owner->clickedAt(qRound(event->position().y()));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // Selecting again puts the selection on the row under the pointer. EditSelected is then
        // opened only when some row is selected.
        m_owner->clickedAt(qRound(event->position().y()));
        if (m_owner->selectedIndex() >= 0) m_owner->EditSelected();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Taken here so that the scroll area does not scroll instead of selecting.
        switch (event->key()) {
        case Qt::Key_Up: m_owner->moveSelection(-1); break;
        case Qt::Key_Down: m_owner->moveSelection(1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: m_owner->EditSelected(); break;
        default: QWidget::keyPressEvent(event); return;
        }
        // Handled keys are accepted so that they do not also reach the scroll area or the dialog.
        event->accept();
    }

private:
    // The dialog this canvas belongs to. The canvas reads the dialog's private state through the
    // friend declaration.
    frmMemList* m_owner;
};

// Every child is created in the initialiser list with the dialog as parent, except the canvas (see
// MemListCanvas), so Qt deletes them with the dialog. CustomizeWindowHint with only
// WindowTitleHint leaves a title bar without the default window buttons.
frmMemList::frmMemList(CVzDoc& doc, Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_mode(mode),
      m_menuBar(new QMenuBar(this)), m_header(new MemListHeader(doc, this)), m_scroll(new QScrollArea(this)),
      m_canvas(new MemListCanvas(this)), m_buffers(new QWidget(this)), m_bufferGroup(new QButtonGroup(this)),
      m_stack(new QStackedWidget(this)), m_select(new QPushButton(QStringLiteral("選択"), this)),
      m_edit(new QPushButton(QStringLiteral("編集"), this)), m_close(new QPushButton(QStringLiteral("閉じる"), this)) {
    setObjectName(QStringLiteral("frmMemList"));
    setWindowTitle(QStringLiteral("メモリ管理"));
    setModal(true);

    // The definition file menu belongs to the LON setting mode only.
    QMenu* file = m_menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_load = file->addAction(QStringLiteral("定義ファイルの読込み(&O)"));
    m_load->setObjectName(QStringLiteral("mnuLoad"));
    m_save = file->addAction(QStringLiteral("定義ファイルの保存(&S)"));
    m_save->setObjectName(QStringLiteral("mnuSave"));
    connect(m_load, &QAction::triggered, this, &frmMemList::loadLonFromDialog);
    connect(m_save, &QAction::triggered, this, &frmMemList::saveLonFromDialog);
    m_menuBar->setVisible(mode == LonMode);

    auto* kinds = new QHBoxLayout;
    auto* kindGroup = new QButtonGroup(this);
    // Each kind button's id in the group is its Kind value. idClicked therefore passes the kind
    // straight to showKind, and m_kinds is indexed by Kind with slot 0 left empty.
    const struct {
        int kind;
        const char* name;
        const char* text;
    } kindDefs[] = {{KindCounter, "opCounter", "数値メモリ"},
                    {KindText, "opText", "テキストメモリ"},
                    {KindGraf, "opGraf", "グラフメモリ"},
                    {KindBuffer, "opBuffer", "バッファメモリ"}};
    for (const auto& k : kindDefs) {
        auto* b = new QRadioButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromUtf8(k.name));
        kindGroup->addButton(b, k.kind);
        kinds->addWidget(b);
        m_kinds[k.kind] = b;
    }
    kinds->addStretch(1);
    connect(kindGroup, &QButtonGroup::idClicked, this, &frmMemList::showKind);

    // Starts one row high. showKind resizes it to the row count of the kind shown.
    m_canvas->setFixedSize(kListWidth, kRow);
    m_scroll->setWidget(m_canvas);
    // Not resizable, so the canvas keeps its fixed height and the scroll area scrolls over it
    // instead of squeezing it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Focus given to the scroll area passes on to the canvas, which owns the key handling.
    m_scroll->setFocusProxy(m_canvas);
    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_header);
    listLayout->addWidget(m_scroll, 1);

    // The buffer codes: the buffer itself, its start and its current position.
    auto* bufferLayout = new QHBoxLayout(m_buffers);
    const char* groupTitles[] = {"ﾊﾞｯﾌｧﾒﾓﾘ", "ｽﾀｰﾄﾎﾟｲﾝﾀ", "ｶﾚﾝﾄﾎﾟｲﾝﾀ"};
    const char* suffixes[] = {"", "S", "C"};
    // Three groups of four buttons, all in one exclusive QButtonGroup, so only one buffer code is
    // checked across all groups. Ids are kBufferBases[g] + n; for example g 1, n 3 gives MB3S with
    // code 403.
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(QString::fromUtf8(groupTitles[g]), m_buffers);
        auto* v = new QVBoxLayout(box);
        for (int n = 0; n < 4; ++n) {
            const QString text = QStringLiteral("MB%1%2").arg(n).arg(QString::fromUtf8(suffixes[g]));
            auto* b = new QRadioButton(text, box);
            b->setObjectName(QStringLiteral("op") + text);
            m_bufferGroup->addButton(b, kBufferBases[g] + n);
            v->addWidget(b);
        }
        v->addStretch(1);
        bufferLayout->addWidget(box);
    }
    // A click stores the code as the buffer kind's selection. In list mode the same signal also
    // refreshes the uses panel.
    connect(m_bufferGroup, &QButtonGroup::idClicked, this, [this](int code) { m_selected[KindBuffer] = code; });

    // Page 0 is the list and page 1 the buffer buttons. showKind relies on this order through
    // setCurrentIndex(0).
    m_stack->addWidget(listPage);
    m_stack->addWidget(m_buffers);

    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    // Enter belongs to the list (it opens the selected memory), never to a button.
    for (QPushButton* b : {m_select, m_edit, m_close}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_close);
    connect(m_select, &QPushButton::clicked, this, &frmMemList::choose);
    connect(m_edit, &QPushButton::clicked, this, &frmMemList::EditSelected);
    // Closing rejects, so showform and GetIndex report no choice.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addLayout(kinds);
    layout->addWidget(m_stack, 1);
    if (mode == ListMode) {
        // Where the selected memory is used; a double-click closes the list and shows
        // the place on its page.
        layout->addWidget(new QLabel(tr("使用箇所"), this));
        // Only this mode creates the uses panel. m_uses stays null otherwise, and showUses then
        // does nothing.
        m_uses = new ucMemUses(this);
        m_uses->SetDoc(&m_doc);
        m_uses->setMinimumHeight(110);
        layout->addWidget(m_uses);
        connect(m_uses, &ucMemUses::RedrawRequested, this, &QDialog::reject);
        connect(m_bufferGroup, &QButtonGroup::idClicked, this, [this] { showUses(); });
    }
    layout->addLayout(buttons);
    // The 600-pixel height in list mode leaves room for the uses panel; the other modes get 460.
    resize(kListWidth + 60, mode == ListMode ? 600 : 460);

    // Only the choice and index modes return a selection, so only they show 選択.
    m_select->setVisible(mode == ChoiceMode || mode == IndexMode);
    // Gives the dialog a usable starting state: counters, with nothing selected. Every entry point
    // calls Prepare again with its own arguments.
    Prepare(QString(), KindCounter, -1);
}

void frmMemList::Prepare(const QString& client, int memType, int memIndex) {
    // The kinds the mode and the client keyword allow.
    std::array<bool, 5> allowed{false, true, true, true, true};
    // Keywords match after trimming and upper-casing, so " graf " counts as GRAF. They are read
    // only in choice mode, because the other modes are handled first. An unknown or empty keyword
    // leaves all four kinds allowed.
    const QString c = client.trimmed().toUpper();
    if (m_mode == ListMode) {
        allowed[KindBuffer] = false;
    } else if (m_mode == LonMode) {
        allowed = {false, true, false, false, false};
    } else if (m_mode == IndexMode) {
        // A memType outside counter..graf falls back to counters; for example GetIndex with 4
        // lists counter memories.
        const int k = memType >= KindCounter && memType <= KindGraf ? memType : KindCounter;
        allowed = {false, false, false, false, false};
        allowed[k] = true;
    } else if (c == QLatin1String("COUNTER")) {
        allowed = {false, true, false, false, false};
    } else if (c == QLatin1String("TEXT")) {
        allowed = {false, false, true, false, false};
    } else if (c == QLatin1String("GRAF")) {
        allowed = {false, false, false, true, false};
    } else if (c == QLatin1String("BUFF")) {
        allowed = {false, false, false, false, true};
    } else if (c == QLatin1String("BUFF+COUNTER")) {
        allowed = {false, true, false, false, true};
    } else if (c == QLatin1String("SW")) {
        allowed = {false, true, true, false, false};
    }
    for (int k = KindCounter; k <= KindBuffer; ++k) {
        // The list mode has no buffers and the LON mode no kinds to choose; the index
        // mode shows its kind without a choice; a client greys out what it cannot take.
        m_kinds[k]->setVisible(m_mode != LonMode && !(m_mode == ListMode && k == KindBuffer));
        // In index mode every kind button is disabled, including the allowed one, so the kind
        // cannot be changed.
        m_kinds[k]->setEnabled(m_mode != IndexMode && allowed[k]);
    }

    // A counter reference in the buffer range is a buffer code.
    int kind = memType;
    // Example: memType 1 with memIndex 402 opens on the buffer page with MB2S.
    if ((memType == KindCounter || memType == KindBuffer) && memIndex >= 300) kind = KindBuffer;
    // A kind that is out of range or not allowed falls back to the first allowed kind in counter,
    // text, graf order, stopping at buffers. For example, client BUFF with memType 1 ends on
    // KindBuffer.
    if (kind < KindCounter || kind > KindBuffer || !allowed[kind]) {
        kind = KindCounter;
        while (kind < KindBuffer && !allowed[kind]) ++kind;
    }
    // Selections of every kind are dropped, so each Prepare starts from nothing selected.
    m_selected.fill(-1);
    if (kind == KindBuffer) {
        // Only an existing button code is kept; 304 or 600 leaves no buffer checked.
        if (m_bufferGroup->button(memIndex)) m_selected[kind] = memIndex;
    } else if (kind == memType && memIndex >= 0) {
        const int max = kind == KindCounter ? m_doc.vzCounterMEM.Max()
                        : kind == KindText  ? m_doc.vzTextMEM.Max()
                                            : m_doc.vzGrafMEM.Max();
        if (memIndex <= max) m_selected[kind] = memIndex;
    }
    showKind(kind);
}

// Called with ids from the kind buttons and from Prepare. setChecked below does not emit
// idClicked, so showKind does not call itself again.
void frmMemList::showKind(int kind) {
    m_kind = kind;
    m_kinds[kind]->setChecked(true);
    // Buffers have no memory dialog to edit.
    m_edit->setEnabled(kind != KindBuffer);
    if (kind == KindBuffer) {
        m_stack->setCurrentWidget(m_buffers);
        // An exclusive group keeps one button checked; none is shown until one is chosen.
        m_bufferGroup->setExclusive(false);
        for (QAbstractButton* b : m_bufferGroup->buttons()) b->setChecked(m_bufferGroup->id(b) == m_selected[kind]);
        m_bufferGroup->setExclusive(true);
        showUses();
        return;
    }
    m_stack->setCurrentIndex(0);
    static_cast<MemListHeader*>(m_header)->setKind(kind);
    // The canvas gets one row per memory. Graphs use the graph list's Max(), the other kinds the
    // counter list's; for example Max() 99 gives 100 rows, 2000 pixels.
    const int rows = kind == KindGraf ? m_doc.vzGrafMEM.Max() + 1 : m_doc.vzCounterMEM.Max() + 1;
    m_canvas->setFixedSize(kListWidth, rows * kRow);
    // Restores the kind's own remembered selection, scrolls to it and updates the uses panel.
    setSelectedIndex(m_selected[kind]);
    m_canvas->setFocus();
}

// Reads m_selected for the kind shown. Buffer codes come back as 300..503.
int frmMemList::selectedIndex() const { return m_selected[m_kind]; }

// For buffers, an index without a button is ignored and the previous code is kept. For other kinds
// the index is stored without a range check, so callers must keep it in 0..Max().
void frmMemList::setSelectedIndex(int index) {
    if (m_kind == KindBuffer) {
        if (QAbstractButton* b = m_bufferGroup->button(index)) {
            b->setChecked(true);
            m_selected[KindBuffer] = index;
        }
        showUses();
        return;
    }
    m_selected[m_kind] = index;
    m_canvas->update();
    // Asks for the row's centre with a one-row margin. For example, index 5 gives y 110, so pixels
    // 90..130 are brought into view.
    if (index >= 0) m_scroll->ensureVisible(0, index * kRow + kRow / 2, 0, kRow);
    showUses();
}

void frmMemList::showUses() {
    if (!m_uses) return;
    const int index = m_selected[m_kind];
    // Buffers are passed as Vizmo_Define::MemBuffer; the other kinds pass their Kind value as the
    // memory type. The index may be -1.
    m_uses->ShowMemory(m_kind == KindBuffer ? Vizmo_Define::MemBuffer : m_kind, index);
}

void frmMemList::clickedAt(int y) {
    // y is in the list's own pixels, which already include the scroll position.
    int index = -1;
    switch (m_kind) {
    // SelectNo maps the shifted y to a memory number. A negative result leaves the selection
    // unchanged, and buffers return at once.
    case KindCounter: index = m_doc.vzCounterMEM.SelectNo(y - kClickShift); break;
    case KindText: index = m_doc.vzTextMEM.SelectNo(y - kClickShift); break;
    case KindGraf: index = m_doc.vzGrafMEM.SelectNo(y - kClickShift); break;
    default: return;
    }
    if (index >= 0) setSelectedIndex(index);
}

// With nothing selected, either direction selects 0. Otherwise the step is clamped to 0..Max(), so
// Up on row 0 and Down on the last row stay put. Graphs use the graph list's Max(), the other
// kinds the counter list's.
void frmMemList::moveSelection(int step) {
    if (m_kind == KindBuffer) return;
    const int max = m_kind == KindGraf ? m_doc.vzGrafMEM.Max() : m_doc.vzCounterMEM.Max();
    const int cur = selectedIndex();
    setSelectedIndex(cur < 0 ? 0 : std::clamp(cur + step, 0, max));
}

// Reached when the focused child leaves the key unhandled, which gives the list its keys outside
// the canvas too. Any other key, and every key on the buffer page, goes to QDialog, which closes
// on Escape.
void frmMemList::keyPressEvent(QKeyEvent* event) {
    if (m_kind != KindBuffer) {
        switch (event->key()) {
        case Qt::Key_Up: moveSelection(-1); return;
        case Qt::Key_Down: moveSelection(1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: EditSelected(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}

// Snapshots the memory before its dialog runs and compares afterwards, so MemChanged is called
// only on a real difference. With no selection, or on the buffer page, it returns at once.
void frmMemList::EditSelected() {
    const int index = selectedIndex();
    if (index < 0 || m_kind == KindBuffer) return;
    bool changed = false;
    switch (m_kind) {
    case KindCounter: {
        CVzCounterMemoryList& list = m_doc.vzCounterMEM;
        const CVzCounterMemory before = *list.GetItem(index);
        // The status is kept separately because sameCounter does not compare it.
        const short status = list.Status(index);
        frmCounterMemory::OpenForm(m_doc, index, m_mode == LonMode, this);
        // Whatever the dialog did, a memory visited in the LON setting mode is shared.
        if (m_mode == LonMode) list.setStatus(index, 1);
        // Example: in LON mode, a memory whose status was 0 counts as changed even when the dialog
        // changed nothing, because setStatus has just made it 1.
        changed = !sameCounter(before, *list.GetItem(index)) || status != list.Status(index);
        break;
    }
    case KindText: {
        const CVzTextMemory before = *m_doc.vzTextMEM.GetItem(index);
        frmTextMemory::OpenForm(m_doc, index, this);
        changed = !sameText(before, *m_doc.vzTextMEM.GetItem(index));
        break;
    }
    case KindGraf: {
        // Only the graph name is compared, so a graph edit that keeps the name does not call
        // MemChanged.
        const QString before = m_doc.vzGrafMEM.GetItem(index)->Name();
        frmGrafMemory::OpenForm(m_doc, index, this);
        changed = before != m_doc.vzGrafMEM.GetItem(index)->Name();
        break;
    }
    default: break;
    }
    // Repainted whether or not anything changed, and focus returns to the list so keys keep
    // working.
    m_canvas->update();
    m_canvas->setFocus();
    if (changed) {
        m_doc.MemChanged();
    }
}

// m_chosen tells 選択 apart from any other accept. Without a selection the button does nothing.
void frmMemList::choose() {
    if (selectedIndex() < 0) return;
    m_chosen = true;
    accept();
}

bool frmMemList::LoadLonFile(const QString& path) {
    // Messages show only the file name, not the full path.
    const QString name = QFileInfo(path).fileName();
    int skipped = 0;
    try {
        // Returns the number of lines it could not read. On EvzError the message is shown,
        // MemChanged is not called and false is returned.
        skipped = m_doc.vzCounterMEM.LoadLonInitFile(path);
    } catch (const EvzError& e) {
        m_doc.Ui().Message(QStringLiteral("読込みに失敗しました\n") + e.describe(name));
        return false;
    }
    m_canvas->update();
    m_doc.MemChanged();
    // Skipped lines are reported after a successful load, and the load still returns true.
    if (skipped > 0)
        m_doc.Ui().Message(QStringLiteral("%1\n読み込めない行が %2 行ありました。その行は読み飛ばしました")
                               .arg(name)
                               .arg(skipped));
    return true;
}

// A failure shows the error through the document's ui and returns false. Saving does not call
// MemChanged, since the memories are not altered.
bool frmMemList::SaveLonFile(const QString& path) {
    try {
        m_doc.vzCounterMEM.SaveLonInitFile(path);
    } catch (const EvzError& e) {
        m_doc.Ui().Message(e.describe(QFileInfo(path).fileName()));
        return false;
    }
    return true;
}

void frmMemList::loadLonFromDialog() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("定義ファイルの読込み"), QString(),
                                                      QStringLiteral("データファイル (*.CSV)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) LoadLonFile(path);
}

void frmMemList::saveLonFromDialog() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("定義ファイルの保存"), QString(),
                                                      QStringLiteral("データファイル (*.CSV)"));
    if (!path.isEmpty()) SaveLonFile(path);
}

// Returns nullptr outside KindCounter..KindBuffer; slot 0 of m_kinds is never filled.
QRadioButton* frmMemList::kindButton(int kind) const {
    return kind >= KindCounter && kind <= KindBuffer ? m_kinds[kind] : nullptr;
}

// qobject_cast yields nullptr when no button has this code.
QRadioButton* frmMemList::bufferButton(int code) const {
    return qobject_cast<QRadioButton*>(m_bufferGroup->button(code));
}

QWidget* frmMemList::listWidget() const { return m_canvas; }

// Centres the frame on the primary screen's available area. With no primary screen the position is
// left as it is.
void frmMemList::centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

// Prepare runs again here even though the constructor already called it, so all entry points set
// up the dialog the same way. The result of exec is not used.
void frmMemList::OpenListMode(CVzDoc& doc, QWidget* parent) {
    frmMemList dlg(doc, ListMode, parent);
    dlg.Prepare(QString(), KindCounter, -1);
    dlg.centre();
    dlg.exec();
}

// Returns false on close, on Escape or on any accept without 選択. On success memType is the kind
// shown (4 for buffers, with memIndex a buffer code), and the reference outputs are cleared to
// mark a direct reference.
bool frmMemList::showform(CVzDoc& doc, const QString& client, int& memType, int& memIndex, bool& isRef,
                          int& refIndex, int& refOffset, QWidget* parent) {
    frmMemList dlg(doc, ChoiceMode, parent);
    dlg.Prepare(client, memType, memIndex);
    dlg.centre();
    if (dlg.exec() != QDialog::Accepted || !dlg.chosen()) return false;
    memType = dlg.kind();
    memIndex = dlg.selectedIndex();
    isRef = false;
    refIndex = 0;
    refOffset = 0;
    return true;
}

// Returns -1 when closed without 選択; otherwise an index of the single kind that Prepare allowed.
int frmMemList::GetIndex(CVzDoc& doc, int memType, QWidget* parent) {
    frmMemList dlg(doc, IndexMode, parent);
    dlg.Prepare(QString(), memType, -1);
    dlg.centre();
    if (dlg.exec() != QDialog::Accepted || !dlg.chosen()) return -1;
    return dlg.selectedIndex();
}

void frmMemList::LonSettingMode(CVzDoc& doc, QWidget* parent) {
    frmMemList dlg(doc, LonMode, parent);
    dlg.Prepare(QString(), KindCounter, -1);
    dlg.centre();
    dlg.exec();
}
