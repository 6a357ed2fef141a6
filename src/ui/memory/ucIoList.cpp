/*
 * Displays a CVzIoActionList as fixed-height rows of each action's state text, with add, edit and
 * delete buttons. Unlike the condition list, rows index the actions vector directly from 0. Add
 * and edit run frmIoSetting on a new action or a copy and commit only after acceptance; every
 * change rebuilds the rows, restores a selection and emits Changed. Add and edit need setDoc
 * first.
 */
#include "ui/memory/ucIoList.h"

#include "core/CVzDoc.h"
#include "memory/CVzIoActionList.h"
#include "ui/memory/frmIoSetting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ucIoList::ucIoList(QWidget* parent)
    : QWidget(parent), m_rows(new QListWidget(this)), m_add(new QPushButton(QStringLiteral("追加"), this)),
      m_edit(new QPushButton(QStringLiteral("編集"), this)), m_delete(new QPushButton(QStringLiteral("削除"), this)) {
    m_rows->setObjectName(QStringLiteral("lstIo"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    for (QPushButton* b : {m_add, m_edit, m_delete}) b->setAutoDefault(false);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row gets the same RowHeight hint, so uniform sizes let the view skip measuring each
    // one.
    m_rows->setUniformItemSizes(true);
    QPalette pal = m_rows->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, Qt::black);
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    m_rows->setPalette(pal);

    auto* headings = new QHBoxLayout;
    auto* pattern = new QLabel(QStringLiteral("ﾋﾞｯﾄﾊﾟﾀｰﾝ　H/L MASK"), this);
    pattern->setObjectName(QStringLiteral("lblPattern"));
    auto* hex = new QLabel(QStringLiteral("16進表記"), this);
    hex->setObjectName(QStringLiteral("lblHex"));
    headings->addWidget(pattern);
    headings->addWidget(hex);
    headings->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(headings);
    listColumn->addWidget(m_rows, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &ucIoList::AddAction);
    connect(m_edit, &QPushButton::clicked, this, &ucIoList::EditAction);
    connect(m_delete, &QPushButton::clicked, this, &ucIoList::DeleteAction);
    connect(m_rows, &QListWidget::itemDoubleClicked, this, [this] { EditAction(); });
}

void ucIoList::setIoActionList(CVzIoActionList* list) {
    m_list = list;
    Refresh();
    if (m_rows->count() > 0) selectRow(0);
}

void ucIoList::Refresh() {
    const int selected = selectedRow();
    m_rows->clear();
    const int n = m_list ? m_list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        auto* item = new QListWidgetItem(m_list->IoActions[static_cast<size_t>(i)]->GetStateString(), m_rows);
        // The zero width leaves the row width to the view; only the height is fixed.
        item->setSizeHint(QSize(0, RowHeight));
    }
    // Clamps the previous row to the new last row; an empty list or no previous selection clears
    // it.
    selectRow(std::min(selected, n - 1));
}

int ucIoList::selectedRow() const {
    const QListWidgetItem* item = m_rows->currentItem();
    return item && item->isSelected() ? m_rows->row(item) : -1;
}

void ucIoList::selectRow(int row) {
    if (row < 0 || row >= m_rows->count()) {
        m_rows->setCurrentRow(-1);
        m_rows->clearSelection();
        return;
    }
    m_rows->setCurrentRow(row);
}

void ucIoList::AddAction() {
    if (!m_list || !m_doc) return;
    auto action = std::make_unique<CVzIoAction>();
    // The new action is linked to the document's memory lists before the dialog shows it, which is
    // why adding needs a document.
    action->SetMemLists(&m_doc->MemLists);
    frmIoSetting dlg(*m_doc, this);
    if (!dlg.showform(*action)) return;
    m_list->Add(std::move(action));
    Refresh();
    // Add always appends, so the new action is the last row.
    selectRow(m_list->Count() - 1);
    Q_EMIT Changed();
}

void ucIoList::EditAction() {
    const int row = selectedRow();
    if (!m_list || !m_doc || row < 0) return;
    // The dialog works on an independent copy; the stored action is replaced only on acceptance,
    // and the assignment destroys the old one.
    std::unique_ptr<CVzIoAction> copy = m_list->IoActions[static_cast<size_t>(row)]->CopyObj();
    frmIoSetting dlg(*m_doc, this);
    if (!dlg.showform(*copy)) return;
    m_list->IoActions[static_cast<size_t>(row)] = std::move(copy);
    Refresh();
    selectRow(row);
    Q_EMIT Changed();
}

void ucIoList::DeleteAction() {
    const int row = selectedRow();
    if (!m_list || row < 0) return;
    // Erasing shifts later actions up, so the same row then holds the next action, or the clamp
    // picks the last row, or none when empty.
    m_list->IoActions.erase(m_list->IoActions.begin() + row);
    Refresh();
    selectRow(std::min(row, m_list->Count() - 1));
    Q_EMIT Changed();
}
