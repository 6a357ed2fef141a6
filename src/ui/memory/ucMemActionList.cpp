/*
 * Edits a CVzMemActionList in place: numbered rows, buttons to add, edit, delete, reorder, clear,
 * copy and paste, and a checkbox switching the rows to the command form. Every change goes through
 * changed, which rebuilds the rows, selects a row and emits Changed; add and edit then move focus
 * to the OK button if one was given. Copies go to the document's ClipMemActions, so they can be
 * pasted into any list of the same document. A positive limit caps the count for both add and
 * paste.
 */
#include "ui/memory/ucMemActionList.h"

#include "core/CVzDoc.h"
#include "ui/memory/frmSelectAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// Creates a named button that is not auto-default, so Enter in the host dialog does not press it.
QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

ucMemActionList::ucMemActionList(QWidget* parent)
    : QWidget(parent), m_rows(new QListWidget(this)),
      m_command(new QCheckBox(QStringLiteral("コマンドで表示"), this)),
      m_add(button(this, QStringLiteral("ｱｸｼｮﾝ追加"), "cmdAdd")),
      m_edit(button(this, QStringLiteral("選択ｱｸｼｮﾝ編集"), "cmdEdit")),
      m_delete(button(this, QStringLiteral("ｱｸｼｮﾝ削除"), "cmdDelete")), m_up(button(this, QStringLiteral("△"), "cmdUp")),
      m_down(button(this, QStringLiteral("▽"), "cmdDown")),
      m_clear(button(this, QStringLiteral("ｱｸｼｮﾝ　ｸﾘｱ"), "cmdClear")),
      m_copy(button(this, QStringLiteral("ｺﾋﾟｰ"), "cmdCopy")), m_paste(button(this, QStringLiteral("貼付け"), "cmdPaste")) {
    m_rows->setObjectName(QStringLiteral("lstActions"));
    m_command->setObjectName(QStringLiteral("chkCommand"));
    // The selected row is shown inverted, also while the list does not have the focus.
    QPalette pal = m_rows->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, Qt::black);
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    m_rows->setPalette(pal);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrow buttons are as wide as three arrow glyphs; the down button takes the up button's
    // fixed width.
    m_up->setFixedWidth(m_up->fontMetrics().horizontalAdvance(QStringLiteral("△△△")));
    m_down->setFixedWidth(m_up->width());

    auto* side = new QVBoxLayout;
    side->addWidget(m_up);
    side->addWidget(m_down);
    side->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_rows, 1);
    listRow->addLayout(side);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_add, 0, 0);
    buttons->addWidget(m_edit, 0, 1);
    buttons->addWidget(m_delete, 0, 2);
    buttons->addWidget(m_clear, 0, 3);
    buttons->addWidget(m_copy, 1, 0);
    buttons->addWidget(m_paste, 1, 1);
    buttons->addWidget(m_command, 1, 2, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listRow, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &ucMemActionList::AddAction);
    connect(m_edit, &QPushButton::clicked, this, &ucMemActionList::EditAction);
    connect(m_delete, &QPushButton::clicked, this, &ucMemActionList::DeleteAction);
    connect(m_up, &QPushButton::clicked, this, &ucMemActionList::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &ucMemActionList::MoveDown);
    connect(m_clear, &QPushButton::clicked, this, &ucMemActionList::ClearActions);
    connect(m_copy, &QPushButton::clicked, this, &ucMemActionList::CopyActions);
    connect(m_paste, &QPushButton::clicked, this, &ucMemActionList::PasteActions);
    // Toggling rebuilds the rows in the other text form; Refresh keeps the selected row.
    connect(m_command, &QCheckBox::toggled, this, &ucMemActionList::Refresh);
    connect(m_rows, &QListWidget::itemDoubleClicked, this, [this] { EditAction(); });
}

void ucMemActionList::SetMemAction(CVzMemActionList* list) {
    m_list = list;
    Refresh();
    if (m_rows->count() > 0) selectRow(0);
}

QString ucMemActionList::rowText(int i) const {
    // No list or an out-of-range index gives an empty text.
    if (!m_list || i < 0 || i >= m_list->Count()) return {};
    const CVzMemAction& action = *m_list->GetMemActionlist()[static_cast<size_t>(i)];
    const CVzMemoryLists* lists = m_list->MemLists();
    // The list's own memory lists are preferred; the document's serve when the list has none.
    if (!lists && m_doc) lists = &m_doc->MemLists;
    QString s1, s2, s3;
    action.ActionText(lists, s1, s2, s3);
    // Example: the third action shows "3  " followed by s3 when the checkbox is on, otherwise by
    // s1, "; " and s2.
    const QString head = QString::number(i + 1) + QStringLiteral("  ");
    return m_command->isChecked() ? head + s3 : head + s1 + QStringLiteral("; ") + s2;
}

void ucMemActionList::Refresh() {
    const int selected = selectedRow();
    m_rows->clear();
    const int n = m_list ? m_list->Count() : 0;
    for (int i = 0; i < n; ++i) m_rows->addItem(rowText(i));
    selectRow(std::min(selected, n - 1));
}

int ucMemActionList::selectedRow() const {
    const QListWidgetItem* item = m_rows->currentItem();
    return item && item->isSelected() ? m_rows->row(item) : -1;
}

void ucMemActionList::selectRow(int row) {
    if (row < 0 || row >= m_rows->count()) {
        m_rows->setCurrentRow(-1);
        m_rows->clearSelection();
        return;
    }
    m_rows->setCurrentRow(row);
    // Scrolls so a row selected after a change is visible even in a long list.
    m_rows->scrollToItem(m_rows->item(row));
}

// A limit of zero or below means no cap, and with no list the control is never full.
bool ucMemActionList::isFull() const { return m_limit > 0 && m_list && m_list->Count() >= m_limit; }

void ucMemActionList::limitMessage() const {
    if (m_doc) m_doc->Ui().Message(QStringLiteral("登録可能なﾒﾓﾘｱｸｼｮﾝ数上限です"));
}

// New actions go before the selected one, or at the end when none is selected; m_list must be set,
// as every caller checks.
int ucMemActionList::insertPosition() const {
    const int row = selectedRow();
    return row >= 0 ? row : m_list->Count();
}

void ucMemActionList::changed(int row) {
    Refresh();
    selectRow(row);
    Q_EMIT Changed();
}

void ucMemActionList::focusOk() {
    if (m_okButton) m_okButton->setFocus();
}

void ucMemActionList::AddAction() {
    if (!m_list || !m_doc) return;
    if (isFull()) {
        limitMessage();
        return;
    }
    std::unique_ptr<CVzMemAction> action = frmSelectAction::NewAction(*m_doc, 0, this);
    if (!action) return;
    const int at = insertPosition();
    auto& actions = m_list->GetMemActionlist();
    // Example: with 4 actions and row 1 selected, the new action becomes row 1 and the old row 1
    // moves to row 2.
    actions.insert(actions.begin() + at, std::move(action));
    changed(at);
    focusOk();
}

void ucMemActionList::EditAction() {
    const int row = selectedRow();
    if (!m_list || !m_doc || row < 0) return;
    auto& actions = m_list->GetMemActionlist();
    const CVzMemAction& current = *actions[static_cast<size_t>(row)];
    // The dialog returns a changed copy, so the stored action stays as it was when the user
    // cancels.
    std::unique_ptr<CVzMemAction> edited = frmSelectAction::EditAction(*m_doc, current, 0, this);
    if (!edited) return;
    actions[static_cast<size_t>(row)] = std::move(edited);
    changed(row);
    focusOk();
}

void ucMemActionList::DeleteAction() {
    const int row = selectedRow();
    if (!m_list || row < 0) return;
    auto& actions = m_list->GetMemActionlist();
    actions.erase(actions.begin() + row);
    // Selects the action that moved into the row, the new last row, or nothing when the list is
    // now empty.
    changed(std::min(row, m_list->Count() - 1));
}

void ucMemActionList::MoveUp() {
    const int row = selectedRow();
    // Row 0 cannot move up; swapping the pointers moves the action, and the selection follows it.
    if (!m_list || row < 1) return;
    auto& actions = m_list->GetMemActionlist();
    std::swap(actions[static_cast<size_t>(row)], actions[static_cast<size_t>(row - 1)]);
    changed(row - 1);
}

void ucMemActionList::MoveDown() {
    const int row = selectedRow();
    // The last row cannot move down.
    if (!m_list || row < 0 || row + 1 >= m_list->Count()) return;
    auto& actions = m_list->GetMemActionlist();
    std::swap(actions[static_cast<size_t>(row)], actions[static_cast<size_t>(row + 1)]);
    changed(row + 1);
}

void ucMemActionList::ClearActions() {
    if (!m_list || !m_doc) return;
    if (m_doc->Ui().Question(QStringLiteral("記述されているﾒﾓﾘｱｸｼｮﾝをすべて削除します。よろしいですか？")) !=
        CVzUi::Answer::Yes)
        return;
    // Only after a Yes is the list emptied; -1 leaves nothing selected.
    m_list->Claer();
    changed(-1);
}

void ucMemActionList::CopyActions() {
    if (!m_list || !m_doc) return;
    MemActionCollection copies;
    // Deep copies via CopyObj, so later edits to the list do not alter the clipboard, whose
    // previous contents are replaced.
    for (const auto& action : m_list->GetMemActionlist()) copies.push_back(action->CopyObj());
    m_doc->ClipMemActions = std::move(copies);
}

void ucMemActionList::PasteActions() {
    if (!m_list || !m_doc || m_doc->ClipMemActions.empty()) return;
    auto& actions = m_list->GetMemActionlist();
    const int first = insertPosition();
    int at = first;
    bool full = false;
    // Inserts copies in clipboard order, checking the limit before each one. Example: limit 10, 8
    // actions and 3 on the clipboard insert two, then show the limit message.
    for (const auto& action : m_doc->ClipMemActions) {
        if (isFull()) {
            full = true;
            break;
        }
        actions.insert(actions.begin() + at, action->CopyObj());
        ++at;
    }
    // The first pasted action is selected only if something was inserted; the clipboard keeps its
    // items for further pastes.
    if (at > first) changed(first);
    if (full) limitMessage();
}
