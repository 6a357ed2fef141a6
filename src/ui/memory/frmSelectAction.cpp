/*
 * Lets the user pick an action type from a list limited by the document's KSVTYPE, then opens that
 * type's frmActionBase dialog to build or edit a CVzMemAction. run drives the flow: an edited
 * action of a known kind opens its dialog directly. Whenever an action dialog returns without a
 * result, the choice list reappears, until an action is built or the choice is cancelled. List
 * rows follow m_kinds, so a row is mapped to a kind through that vector, never by its number.
 */
#include "ui/memory/frmSelectAction.h"

#include "core/CVzDoc.h"
#include "memory/CVzMemAction.h"
#include "ui/memory/frmBufferAction.h"
#include "ui/memory/frmComAction.h"
#include "ui/memory/frmCounterAction.h"
#include "ui/memory/frmIOAction.h"
#include "ui/memory/frmPageAction.h"
#include "ui/memory/frmTextAction.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Gives the list caption for each kind, and an empty string for a value outside the enum.
QString KindName(frmSelectAction::ActionKind kind) {
    switch (kind) {
    case frmSelectAction::KindCounter: return QStringLiteral("カウンタメモリを変更");
    case frmSelectAction::KindText: return QStringLiteral("テキストメモリを変更");
    case frmSelectAction::KindPage: return QStringLiteral("ページジャンプ");
    case frmSelectAction::KindCom: return QStringLiteral("通信ポートへ値を出力");
    case frmSelectAction::KindIo: return QStringLiteral("IOポートへ値を出力");
    case frmSelectAction::KindBuffer: return QStringLiteral("バッファメモリを操作");
    }
    return QString();
}

void CentreOnScreen(QWidget& w) {
    // adjustSize runs first, so the centring uses the layout's preferred size rather than the one
    // set by resize.
    w.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = w.rect();
        r.moveCenter(screen->availableGeometry().center());
        w.move(r.topLeft());
    }
}

} // namespace

frmSelectAction::frmSelectAction(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_kinds(KindsFor(doc.KSVTYPE)), m_list(new QListWidget(this)),
      m_next(new QPushButton(QStringLiteral("次へ"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmSelectAction"));
    setWindowTitle(QStringLiteral("アクションの設定：アクションタイプの選択"));
    setModal(true);
    m_list->setObjectName(QStringLiteral("lstActionType"));
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_next->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    for (ActionKind kind : m_kinds) m_list->addItem(KindName(kind));
    // Starts with no row selected, so 次へ stays disabled until a kind is picked.
    m_list->setCurrentRow(-1);
    m_next->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("アクションタイプ"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(300, 240);

    // 次へ is enabled only while a row is current. A double-click on a row accepts straight away.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_next->setEnabled(row >= 0); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (ChosenKind() >= 0) accept();
    });
    connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// KSVTYPE 2 lists counter, text, page and buffer, without the port outputs. 4 and 5 list all six
// kinds, and any other value lists the five without buffers.
std::vector<frmSelectAction::ActionKind> frmSelectAction::KindsFor(int ksvType) {
    if (ksvType == 2) return {KindCounter, KindText, KindPage, KindBuffer};
    std::vector<ActionKind> kinds{KindCounter, KindText, KindPage, KindCom, KindIo};
    if (ksvType == 4 || ksvType == 5) kinds.push_back(KindBuffer);
    return kinds;
}

// Maps a stored action back to its kind. A memory action on type 3 or any other unlisted type, and
// any other destination, gives -1, which makes run start at the choice list.
int frmSelectAction::KindOf(const CVzMemAction& action) {
    switch (action.DestType) {
    case CVzMemAction::DestMemory:
        switch (action.memType) {
        case 1: return KindCounter;
        case 2: return KindText;
        case 4: return KindBuffer;
        default: return -1;
        }
    case CVzMemAction::DestPage: return KindPage;
    case CVzMemAction::DestIo: return KindIo;
    case CVzMemAction::DestCom: return KindCom;
    default: return -1;
    }
}

// The caller owns the dialog through the unique_ptr. An unknown kind gives nullptr.
std::unique_ptr<frmActionBase> frmSelectAction::CreateDialog(ActionKind kind, CVzDoc& doc, QWidget* parent) {
    switch (kind) {
    case KindCounter: return std::make_unique<frmCounterAction>(doc, parent);
    case KindText: return std::make_unique<frmTextAction>(doc, parent);
    case KindPage: return std::make_unique<frmPageAction>(doc, parent);
    case KindCom: return std::make_unique<frmComAction>(doc, parent);
    case KindIo: return std::make_unique<frmIOAction>(doc, parent);
    case KindBuffer: return std::make_unique<frmBufferAction>(doc, parent);
    }
    return nullptr;
}

int frmSelectAction::ChosenKind() const {
    const int row = m_list->currentRow();
    // The row is range-checked, giving -1 when none is current. For example, with KSVTYPE 2 row 3
    // is KindBuffer, not KindCom.
    return row >= 0 && row < int(m_kinds.size()) ? int(m_kinds[size_t(row)]) : -1;
}

// A kind that is not in this list leaves the current row as it was.
void frmSelectAction::SelectKind(int kind) {
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (int(m_kinds[i]) == kind) m_list->setCurrentRow(int(i));
}

// True only when the dialog was accepted with a row chosen.
bool frmSelectAction::runModal() {
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted && ChosenKind() >= 0;
}

std::unique_ptr<CVzMemAction> frmSelectAction::run(CVzDoc& doc, const CVzMemAction* edited, int mode,
                                                   QWidget* parent) {
    // The caller's mode says where the action is used; the dialogs only need to know
    // whether they open on an existing action.
    Q_UNUSED(mode);
    frmSelectAction choice(doc, parent);
    const int editedKind = edited ? KindOf(*edited) : -1;
    // Opens the dialog of a kind on the edited action (when it is of that kind) or on a
    // new one; the built action when it was registered.
    auto open = [&](int kind) -> std::unique_ptr<CVzMemAction> {
        std::unique_ptr<frmActionBase> dialog = CreateDialog(ActionKind(kind), doc, parent);
        // Only a dialog of the edited action's kind starts from that action and is told so with 1.
        // Any other kind starts from a default CVzMemAction with 0.
        const bool same = edited && kind == editedKind;
        CVzMemAction work = same ? *edited : CVzMemAction{};
        // When the dialog returns false (戻る or cancel), the result is nullptr. Only on success is
        // the built action copied into a new heap object.
        if (!dialog->showform(work, same ? 1 : 0)) return nullptr;
        return std::make_unique<CVzMemAction>(work);
    };
    // An edited action of known kind skips the choice. If its dialog gives nothing, the choice
    // opens with that kind preselected.
    if (editedKind >= 0) {
        if (auto action = open(editedKind)) return action;
        choice.SelectKind(editedKind);
    }
    // "戻る" in an action dialog comes back to the choice.
    while (choice.runModal())
        if (auto action = open(choice.ChosenKind())) return action;
    // Reached when the choice list is cancelled; no action was built.
    return nullptr;
}

// Both wrappers go through run and differ only in whether an action is passed in for editing.
std::unique_ptr<CVzMemAction> frmSelectAction::NewAction(CVzDoc& doc, int mode, QWidget* parent) {
    return run(doc, nullptr, mode, parent);
}

std::unique_ptr<CVzMemAction> frmSelectAction::EditAction(CVzDoc& doc, const CVzMemAction& action, int mode,
                                                          QWidget* parent) {
    return run(doc, &action, mode, parent);
}
