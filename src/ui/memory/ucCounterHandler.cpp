/*
 * Shows and edits a CVzIfs condition list as a single-selection list beside add, edit and delete
 * buttons. The list is 1-based while widget rows are 0-based, so every call into it adds one to
 * the row. Each change rebuilds the rows through Refresh, restores a selection and emits Changed.
 * AddCondition does nothing until setDoc has given a document, and any action does nothing without
 * setEditObj.
 */
#include "ui/memory/ucCounterHandler.h"

#include "core/CVzDoc.h"
#include "ui/dialogs/frmIf.h"
#include "widgets/CVzIfs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ucCounterHandler::ucCounterHandler(QWidget* parent)
    : QWidget(parent), m_rows(new QListWidget(this)), m_add(new QPushButton(QStringLiteral("追加"), this)),
      m_edit(new QPushButton(QStringLiteral("編集"), this)), m_delete(new QPushButton(QStringLiteral("削除"), this)) {
    m_rows->setObjectName(QStringLiteral("lstIfs"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    // Not auto-default, so Enter in a host dialog does not press these buttons.
    for (QPushButton* b : {m_add, m_edit, m_delete}) b->setAutoDefault(false);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette pal = m_rows->palette();
    // The inactive group gets the same colours, so the selected row stays marked while focus is
    // elsewhere.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, Qt::black);
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    m_rows->setPalette(pal);

    // The order note: "順位" with an arrow up (high) and down (low) beside the list.
    auto* order = new QVBoxLayout;
    order->addWidget(new QLabel(QStringLiteral("↑"), this), 0, Qt::AlignHCenter);
    order->addWidget(new QLabel(QStringLiteral("順位"), this), 1, Qt::AlignCenter);
    order->addWidget(new QLabel(QStringLiteral("↓"), this), 0, Qt::AlignHCenter);
    auto* note = new QLabel(QStringLiteral("順位の高い順に判定を行い最初に成立した条件のﾒﾓﾘｱｸｼｮﾝを実行します"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addLayout(order);
    listRow->addWidget(m_rows, 1);
    listRow->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("判定条件"), this));
    layout->addLayout(listRow, 1);
    layout->addWidget(note);

    connect(m_add, &QPushButton::clicked, this, &ucCounterHandler::AddCondition);
    connect(m_edit, &QPushButton::clicked, this, &ucCounterHandler::EditCondition);
    connect(m_delete, &QPushButton::clicked, this, &ucCounterHandler::DeleteCondition);
    connect(m_rows, &QListWidget::itemDoubleClicked, this, [this] { EditCondition(); });
}

void ucCounterHandler::setEditObj(CVzIfs* ifs) {
    m_ifs = ifs;
    Refresh();
    // A newly set list starts on its first row; Refresh alone would carry over the old row index.
    if (m_rows->count() > 0) selectRow(0);
}

void ucCounterHandler::Refresh() {
    const int selected = selectedRow();
    m_rows->clear();
    const int n = m_ifs ? m_ifs->Count() : 0;
    for (int i = 1; i <= n; ++i) m_rows->addItem(m_ifs->ItemListText(i));
    // The old row is clamped to the new last row; with an empty list n - 1 is -1, and selectRow
    // then clears the selection, as it does when nothing was selected.
    selectRow(std::min(selected, n - 1));
}

int ucCounterHandler::selectedRow() const {
    const QListWidgetItem* item = m_rows->currentItem();
    // A current item that is not selected counts as no selection, giving -1.
    return item && item->isSelected() ? m_rows->row(item) : -1;
}

void ucCounterHandler::selectRow(int row) {
    if (row < 0 || row >= m_rows->count()) {
        m_rows->setCurrentRow(-1);
        m_rows->clearSelection();
        return;
    }
    m_rows->setCurrentRow(row);
}

void ucCounterHandler::AddCondition() {
    if (!m_ifs || !m_doc) return;
    if (m_ifs->IsFull()) {
        m_doc->Ui().Message(QStringLiteral("設定可能な条件数をｵｰﾊﾞｰしています"));
        return;
    }
    auto item = std::make_unique<CVzIf>();
    // The new condition gets the document as parent before the dialog edits it.
    item->setParent(m_doc);
    frmIf dlg(this);
    if (!dlg.showform(*item)) return;
    // Positions of the list are 1-based; -1 appends.
    const int row = selectedRow();
    int before = -1;
    // Example with 5 conditions and row 2 selected: inserting before gives position 3, shown at
    // row 2; inserting after gives 4, shown at row 3. With row 4 selected and after set, 6 exceeds
    // the count and becomes -1, which appends and shows row 5.
    if (row >= 0) before = m_insertAfter ? row + 2 : row + 1;
    if (before > m_ifs->Count()) before = -1;
    const int shown = before == -1 ? m_ifs->Count() : before - 1;
    m_ifs->add(std::move(item), before);
    Refresh();
    selectRow(shown);
    Q_EMIT Changed();
}

void ucCounterHandler::EditCondition() {
    const int row = selectedRow();
    if (!m_ifs || row < 0) return;
    // A copy is edited, so cancelling the dialog leaves the stored condition untouched.
    auto copy = std::make_unique<CVzIf>(*m_ifs->Item(row + 1));
    if (m_doc) copy->setParent(m_doc);
    frmIf dlg(this);
    if (!dlg.showform(*copy)) return;
    // The edited copy takes the old condition's place.
    m_ifs->add(std::move(copy), row + 1);
    // Adding at row + 1 pushed the old condition down to row + 2, so removing that position leaves
    // the edited one exactly in its place.
    m_ifs->remove(row + 2);
    Refresh();
    selectRow(row);
    Q_EMIT Changed();
}

void ucCounterHandler::DeleteCondition() {
    const int row = selectedRow();
    if (!m_ifs || row < 0) return;
    m_ifs->remove(row + 1);
    Refresh();
    // Selects the condition that moved up into the row, or the new last row, or nothing when the
    // list is empty.
    selectRow(std::min(row, m_ifs->Count() - 1));
    Q_EMIT Changed();
}
