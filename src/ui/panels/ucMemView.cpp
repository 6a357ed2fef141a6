/*
 * Builds the memory panel: a caption and lstUse with the selected object's memory bindings, three
 * radio buttons choosing the counter, text or graph memories, lstMem with every memory of that
 * kind, and lstRefs with the uses of lstMem's current row. A selection change runs showUsage,
 * which for counter and text widgets also switches the kind and selects the bound memory, and that
 * row change makes lstRefs list its uses. Widget kinds are compiled in only when their header
 * exists, and the helpers check members with requires, so a kind lacking a field adds no row.
 * Dragging a memory row out of the window emits MemDropped; double-clicks open the object's
 * properties or ask for a memory edit.
 */
#include "ui/panels/ucMemView.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/ObjectKinds.h"
#include "memory/CVzMemAction.h"
#include "memory/CVzMemActionList.h"
#include "memory/MemRef.h"
#include "shapes/CVzGroup.h"
#include "ui/panels/ucMemUses.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

// The widget kinds that read or write memories. Each is shown once its class is part of
// the build; until then an object of that kind cannot exist.
#if __has_include("widgets/CVzSW.h")
#include "widgets/CVzSW.h"
// Each VIZMO_HAS_ macro is defined only when its header is found; the code below tests them with
// ifdef.
#define VIZMO_HAS_SW 1
#endif
#if __has_include("widgets/CVzLamp.h")
#include "widgets/CVzLamp.h"
#define VIZMO_HAS_LAMP 1
#endif
#if __has_include("widgets/CVzCounterBox.h")
#include "widgets/CVzCounterBox.h"
#define VIZMO_HAS_COUNTERBOX 1
#endif
#if __has_include("widgets/CVzMeter.h")
#include "widgets/CVzMeter.h"
#define VIZMO_HAS_METER 1
#endif
#if __has_include("widgets/CVzTextBox.h")
#include "widgets/CVzTextBox.h"
#define VIZMO_HAS_TEXTBOX 1
#endif
#if __has_include("widgets/CVzBarGraf.h")
#include "widgets/CVzBarGraf.h"
#define VIZMO_HAS_BARGRAF 1
#endif
#if __has_include("widgets/CVzChartGraf.h")
#include "widgets/CVzChartGraf.h"
#define VIZMO_HAS_CHARTGRAF 1
#endif
#if __has_include("widgets/CVzTrend.h")
#include "widgets/CVzTrend.h"
#define VIZMO_HAS_TREND 1
#endif

namespace {

using Vizmo_Define::MemNameText;
using Vizmo_Define::MemRefText;

// The suffix ending every row that stands for a memory's value.
const QString kShown = QStringLiteral("の値を表示");

// The description of each action of a list, each after a prefix.
[[maybe_unused]] void addActions(QListWidget* list, const CVzMemActionList& actions, const CVzMemoryLists& lists,
                                 const QString& prefix) {
    // ActionText fills three strings; only the second is listed.
    for (const auto& a : actions.GetMemActionlist()) {
        QString s1, s2, s3;
        a->ActionText(&lists, s1, s2, s3);
        list->addItem(prefix + s2);
    }
}

// "MS005[name]の値を表示" for a widget bound to a counter or text memory (direct or
// indirect). Returns the memory index, or -1 when the kind has no such binding.
template <class T> [[maybe_unused]] int addMemoryRow(QListWidget* list, const T* o, int type, const CVzMemoryLists& lists) {
    // The check is made at compile time: a kind without these members returns -1 and adds nothing.
    if constexpr (requires { o->memIndex; o->IsRef; o->RefIndex; o->RefOffset; }) {
        // A failed dynamic_cast arrives here as null and also gives -1.
        if (!o) return -1;
        list->addItem(MemRefText(lists, type, o->memIndex, o->IsRef, o->RefIndex, o->RefOffset) +
                      MemNameText(lists, type, o->memIndex, o->IsRef) + kShown);
        // The index lets the caller select the same memory in lstMem.
        return o->memIndex;
    } else {
        return -1;
    }
}

template <class T> [[maybe_unused]] void addGraphRow(QListWidget* list, const T* o, const CVzMemoryLists& lists) {
    if constexpr (requires { o->memIndex; }) {
        if (!o) return;
        // A memory index of -1 means none is set. Otherwise, e.g. index 5, the row starts "MG5",
        // without the zero padding that lstMem's "MG005" uses.
        if (o->memIndex == -1) list->addItem(QStringLiteral("未設定"));
        else
            list->addItem(QStringLiteral("MG") + QString::number(o->memIndex) +
                          MemNameText(lists, Vizmo_Define::MemGraf, o->memIndex, false) + kShown);
    }
}

template <class T> [[maybe_unused]] void addTrendRows(QListWidget* list, const T* o, const CVzMemoryLists& lists) {
    if constexpr (requires { o->memIndexBF; o->memIndexST; o->memIndexEN; }) {
        if (!o) return;
        // The buffer is shown by number only, with no name.
        if (o->memIndexBF == -1) list->addItem(QStringLiteral("表示ﾊﾞｯﾌｧ　未設定"));
        else list->addItem(QStringLiteral("表示ﾊﾞｯﾌｧ　MB") + QString::number(o->memIndexBF));
        // The start and end memories are always shown as direct counter memories.
        auto counter = [&](int index) {
            return MemRefText(lists, Vizmo_Define::MemCounter, index, false, -1, -1) +
                   MemNameText(lists, Vizmo_Define::MemCounter, index, false) + kShown;
        };
        list->addItem(QStringLiteral("表示開始位置指定ﾒﾓﾘ　") + counter(o->memIndexST));
        list->addItem(QStringLiteral("表示終了位置指定ﾒﾓﾘ　") + counter(o->memIndexEN));
    }
}

// A switch's actions: all of MemActions for model code 1, else the press and release
// lists under their headings.
template <class T>
[[maybe_unused]] void addSwitchRows(QListWidget* list, const T* o, short ksvType, const CVzMemoryLists& lists) {
    if (!o) return;
    // The document's model code 1 lists the one MemActions list, each action without a prefix; for
    // any other code a kind without both press and release lists adds nothing.
    if (ksvType == 1) {
        if constexpr (requires { o->MemActions; }) addActions(list, o->MemActions, lists, QString());
    } else if constexpr (requires { o->PressMA; o->ReleaseMA; }) {
        list->addItem(QStringLiteral("押された時のアクション"));
        addActions(list, o->PressMA, lists, QStringLiteral(" "));
        list->addItem(QStringLiteral("離された時のアクション"));
        addActions(list, o->ReleaseMA, lists, QStringLiteral(" "));
    }
}

// What a keypad writes to: the first action of its first key.
[[maybe_unused]] QString keypadTarget(const CVzGroup& keypad, [[maybe_unused]] const CVzMemoryLists& lists) {
    [[maybe_unused]] const CVzObject* key = nullptr;
    // When the keypad's first member is itself a group (a row of keys), the key is that row's
    // first member; Item(1) is taken as the first.
    if (const auto* row = dynamic_cast<const CVzGroup*>(keypad.Item(1))) key = row->Item(1);
    else key = keypad.Item(1);
#ifdef VIZMO_HAS_SW
    if (const auto* sw = dynamic_cast<const CVzSW*>(key)) {
        if constexpr (requires { sw->MemActions; sw->PressMA; }) {
            // The keypad dialog puts each key's action into its press list; keys of older
            // projects carry it in the basic list.
            const auto& press = sw->PressMA.GetMemActionlist();
            const auto& actions = press.empty() ? sw->MemActions.GetMemActionlist() : press;
            if (!actions.empty()) {
                const CVzMemAction& a = *actions.front();
                // Any memory type other than counter is shown as a text memory.
                const int type = a.memType == Vizmo_Define::MemCounter ? Vizmo_Define::MemCounter : Vizmo_Define::MemText;
                return MemRefText(lists, type, a.DestMemIndex, a.IsRefDest, a.DestRefIndex, a.DestRefOffset) +
                       MemNameText(lists, type, a.DestMemIndex, a.IsRefDest) + QStringLiteral("に書込み");
            }
        }
    }
#endif
    // Reached when no switch was found, it has no action, or the switch header is absent.
    return QStringLiteral("未設定[未設定]に書込み");
}

} // namespace

ucMemView::ucMemView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    lblCaption = new QLabel(QStringLiteral("ﾒﾓﾘの設定"), this);
    column->addWidget(lblCaption);
    lstUse = new QListWidget(this);
    lstUse->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでｵﾌﾞｼﾞｪｸﾄの設定変更が出来ます"));
    lstUse->setFixedHeight(90);
    column->addWidget(lstUse);

    auto* options = new QHBoxLayout;
    opCounter = new QRadioButton(QStringLiteral("カウンタ"), this);
    opText = new QRadioButton(QStringLiteral("テキスト"), this);
    opGraf = new QRadioButton(QStringLiteral("グラフ"), this);
    auto* group = new QButtonGroup(this);
    // The button ids 1, 2 and 3 are the same numbers that SetMemType, FillList and m_type use for
    // counter, text and graph.
    int id = 1;
    for (QRadioButton* b : {opCounter, opText, opGraf}) {
        options->addWidget(b);
        group->addButton(b, id++);
    }
    opCounter->setChecked(true);
    column->addLayout(options);
    // idClicked is emitted for user clicks only, so SetMemType's own setChecked does not call it
    // again.
    connect(group, &QButtonGroup::idClicked, this, &ucMemView::SetMemType);

    lstMem = new QListWidget(this);
    lstMem->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでﾒﾓﾘの設定変更が出来ます"));
    lstMem->setMinimumSize(220, 240);
    column->addWidget(lstMem, 1);
    // Mouse input of a list goes to its viewport, so the drag filter is installed there and not on
    // the list.
    lstMem->viewport()->installEventFilter(this);

    column->addWidget(new QLabel(tr("使用箇所"), this));
    lstRefs = new ucMemUses(this);
    lstRefs->setFixedHeight(130);
    column->addWidget(lstRefs, 1);
    // Each row change lists that memory's uses; when the list is cleared the row becomes -1, which
    // empties lstRefs.
    connect(lstMem, &QListWidget::currentRowChanged, this, [this](int row) { lstRefs->ShowMemory(m_type, row); });
    connect(lstRefs, &ucMemUses::RedrawRequested, this, &ucMemView::RedrawRequested);

    connect(lstUse, &QListWidget::itemDoubleClicked, this, &ucMemView::onUseDoubleClicked);
    connect(lstMem, &QListWidget::itemDoubleClicked, this, &ucMemView::onMemDoubleClicked);
}

ucMemView::~ucMemView() {
    // The override cursor is application-wide, so a panel destroyed in the middle of a drag puts
    // it back.
    if (m_dragRow >= 0) QApplication::restoreOverrideCursor();
}

void ucMemView::SetDoc(CVzDoc* doc) {
    // Drops every connection from the old document to this panel.
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    lstRefs->SetDoc(doc);
    if (m_doc) {
        connect(m_doc, &CVzDoc::ObjectSelected, this, &ucMemView::onObjectSelected);
        connect(m_doc, &CVzDoc::ObjectChanged, this, &ucMemView::onObjectChanged);
        // A destroyed document must not be reached again, by this panel or by lstRefs.
        connect(m_doc, &QObject::destroyed, this, [this] {
            m_doc = nullptr;
            lstRefs->SetDoc(nullptr);
        });
    }
    // A new document always starts on the counter memories, refilled from its lists.
    SetMemType(1);
    onObjectSelected();
}

void ucMemView::SetMemType(int type) {
    // Any other number leaves the kind and the list as they were.
    if (type < 1 || type > 3) return;
    m_type = type;
    QRadioButton* button = type == 1 ? opCounter : type == 2 ? opText : opGraf;
    // Checking the button keeps the radio buttons in step when the kind is changed from code.
    if (!button->isChecked()) button->setChecked(true);
    FillList();
}

void ucMemView::FillList() {
    lstMem->clear();
    if (!m_doc) return;
    QStringList rows;
    auto fill = [&](const auto& list, const QString& head) {
        // Memories 0 through Max are listed, both ends included, so row i is memory i; memory 7 of
        // the counters reads "MS007", a tab, then its name.
        for (int i = 0; i <= list.Max(); ++i)
            rows << head + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + QLatin1Char('\t') +
                        list.GetItem(i)->Name();
    };
    switch (m_type) {
    case 1: fill(m_doc->vzCounterMEM, QStringLiteral("MS")); break;
    case 2: fill(m_doc->vzTextMEM, QStringLiteral("MT")); break;
    case 3: fill(m_doc->vzGrafMEM, QStringLiteral("MG")); break;
    default: break;
    }
    lstMem->addItems(rows);
}

void ucMemView::onObjectChanged() {
    onObjectSelected();
    // The row is saved before FillList clears the list, which first sets the current row to -1 and
    // empties lstRefs.
    const int row = lstMem->currentRow();
    FillList();
    // Back on the same memory, whose uses are listed afresh.
    if (row >= 0 && row < lstMem->count()) lstMem->setCurrentRow(row);
}

void ucMemView::onObjectSelected() {
    lstUse->clear();
    lblCaption->clear();
    // No selection or several selected objects leave the caption and lstUse empty.
    if (!m_doc || m_doc->GetSelectObj().size() != 1) return;
    showUsage(*m_doc->GetSelectObj().front());
}

void ucMemView::selectMemRow(int type, int index) {
    SetMemType(type);
    // An index of -1 or beyond the list leaves no row selected, since SetMemType has just refilled
    // the list.
    if (index > -1 && index < lstMem->count()) lstMem->setCurrentRow(index);
}

void ucMemView::showUsage(const CVzObject& obj) {
    // These are marked maybe_unused because without the widget headers no branch below reads them.
    [[maybe_unused]] const CVzMemoryLists& lists = m_doc->MemLists;
    const QString type = obj.VzType();
    const QString referred = obj.Caption() + QStringLiteral("の参照先メモリ");
    [[maybe_unused]] const CVzObject* o = &obj;

    // A type with no entry among the object kinds shows nothing.
    const ObjectKind* kind = ObjectKinds::ByType(type);
    switch (kind ? kind->memoryShown : MemoryShown::None) {
    case MemoryShown::Actions:
        lblCaption->setText(obj.Caption() + QStringLiteral("のメモリアクション"));
#ifdef VIZMO_HAS_SW
        // The document's KSVTYPE chooses between the basic list and the press and release lists.
        addSwitchRows(lstUse, dynamic_cast<const CVzSW*>(o), m_doc->KSVTYPE, lists);
#endif
        break;
    case MemoryShown::Counter: {
        lblCaption->setText(referred);
        int index = -1;
#ifdef VIZMO_HAS_LAMP
        // At most one of these casts matches an object, and that one's index is kept.
        if (const auto* lamp = dynamic_cast<const CVzLamp*>(o))
            index = addMemoryRow(lstUse, lamp, Vizmo_Define::MemCounter, lists);
#endif
#ifdef VIZMO_HAS_COUNTERBOX
        if (const auto* counter = dynamic_cast<const CVzCounterBox*>(o))
            index = addMemoryRow(lstUse, counter, Vizmo_Define::MemCounter, lists);
#endif
#ifdef VIZMO_HAS_METER
        if (const auto* meter = dynamic_cast<const CVzMeter*>(o))
            index = addMemoryRow(lstUse, meter, Vizmo_Define::MemCounter, lists);
#endif
        // Selects the bound counter memory, so its uses appear in lstRefs; with -1 no row is
        // selected.
        selectMemRow(Vizmo_Define::MemCounter, index);
        break;
    }
    case MemoryShown::Text: {
        lblCaption->setText(referred);
        int index = -1;
#ifdef VIZMO_HAS_TEXTBOX
        index = addMemoryRow(lstUse, dynamic_cast<const CVzTextBox*>(o), Vizmo_Define::MemText, lists);
#endif
        selectMemRow(Vizmo_Define::MemText, index);
        break;
    }
    case MemoryShown::Graph:
        lblCaption->setText(referred);
#ifdef VIZMO_HAS_BARGRAF
        if (const auto* bar = dynamic_cast<const CVzBarGraf*>(o)) addGraphRow(lstUse, bar, lists);
#endif
#ifdef VIZMO_HAS_CHARTGRAF
        if (const auto* chart = dynamic_cast<const CVzChartGraf*>(o)) addGraphRow(lstUse, chart, lists);
#endif
        break;
    case MemoryShown::Trend:
        lblCaption->setText(referred);
#ifdef VIZMO_HAS_TREND
        addTrendRows(lstUse, dynamic_cast<const CVzTrend*>(o), lists);
#endif
        break;
    case MemoryShown::Keypad:
        // Only groups whose ExType is one of the three keypads get a caption and a row; any other
        // group shows nothing.
        if (const auto* group = dynamic_cast<const CVzGroup*>(o)) {
            QString caption;
            if (group->ExType == QLatin1String("TENKEY")) caption = QStringLiteral("テンキーの書込み先メモリ");
            else if (group->ExType == QLatin1String("KANAKEY")) caption = QStringLiteral("カナキーの書込み先メモリ");
            else if (group->ExType == QLatin1String("ALPHAKEY")) caption = QStringLiteral("英字キーの書込み先メモリ");
            if (!caption.isEmpty()) {
                lblCaption->setText(caption);
                lstUse->addItem(keypadTarget(*group, lists));
            }
        }
        break;
    case MemoryShown::None: break;
    }
}

void ucMemView::onUseDoubleClicked() {
    if (!m_doc) return;
    // A switch dialog opened from here starts on its action tab.
    m_doc->SwFormTab = 1;
    const bool changed = m_doc->SetProperty();
    m_doc->SwFormTab = 0;
    // A repaint is asked for only when SetProperty reports a change.
    if (changed) Q_EMIT RedrawRequested();
}

void ucMemView::onMemDoubleClicked() {
    const int row = lstMem->currentRow();
    // With no current row nothing is asked for.
    if (row < 0) return;
    Q_EMIT MemoryEditRequested(m_type, row);
}

bool ucMemView::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other object pass through unchanged.
    if (watched != lstMem->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press on a row starts carrying a memory; a press below the last row starts
        // nothing.
        if (mouse->button() != Qt::LeftButton) break;
        const QListWidgetItem* item = lstMem->itemAt(mouse->position().toPoint());
        if (!item) break;
        m_dragRow = lstMem->row(item);
        // Each setOverrideCursor here is matched by exactly one restore, at the release or in the
        // destructor.
        QApplication::setOverrideCursor(Qt::DragCopyCursor);
        break;  // the press still selects the row
    }
    case QEvent::MouseMove:
        // While a memory is carried the list does not follow the pointer.
        if (m_dragRow >= 0) return true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release with no carried row, or of another button, goes on as usual.
        if (m_dragRow < 0 || mouse->button() != Qt::LeftButton) break;
        const int row = m_dragRow;
        m_dragRow = -1;
        QApplication::restoreOverrideCursor();
        const QPoint at = mouse->globalPosition().toPoint();
        // Example: frame left 100 and width 800 count x from 100 to 900 as inside, so a drop at x
        // 900 emits nothing.
        const QRect frame = window()->frameGeometry();
        // The window's rectangle with both ends included.
        const bool inside = at.x() >= frame.left() && at.x() <= frame.left() + frame.width() &&
                            at.y() >= frame.top() && at.y() <= frame.top() + frame.height();
        // Only a drop outside this panel's window emits MemDropped, with the global point, the
        // memory kind and the row, which is the memory's index.
        if (!inside) Q_EMIT MemDropped(at, m_type, row);
        break;
    }
    default:
        break;
    }
    // Every event seen here, the dropped drag moves aside, still reaches the list.
    return QWidget::eventFilter(watched, event);
}
