/*
 * Lists, one row per MemoryUses::Use, where one memory is read or written, in five columns: read
 * or write, page, name, kind, and role with reference. ShowMemory remembers the memory and Refresh
 * asks MemoryUses::Find again, keeping m_uses in row order so that a double-clicked row's index
 * finds its use. SetDoc and an unreadable stored number both empty the list. GoTo changes the page
 * first and selects the object only if it is still on that page.
 */
#include "ui/panels/ucMemUses.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"

#include <QHeaderView>

ucMemUses::ucMemUses(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("lstMemUses"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setHeaderLabels({tr("読み書き"), tr("ページ"), tr("名前"), tr("種類"), tr("用途")});
    header()->setStretchLastSection(true);
    setToolTip(tr("ダブルクリックでその場所を表示します"));
    connect(this, &QTreeWidget::itemDoubleClicked, this, &ucMemUses::onActivated);
}

void ucMemUses::SetDoc(CVzDoc* doc) {
    m_doc = doc;
    // A new document forgets the shown memory, so Refresh lists nothing until ShowMemory is called
    // again.
    m_shown = false;
    m_uses.clear();
    clear();
}

void ucMemUses::ShowMemory(int memType, int memIndex) {
    MemoryUses::MemoryId id;
    if (!MemoryUses::MemoryId::FromStored(memType, memIndex, id)) {
        m_shown = false;
        m_uses.clear();
        clear();
        return;
    }
    ShowMemory(id);
}

void ucMemUses::ShowMemory(const MemoryUses::MemoryId& id) {
    m_id = id;
    m_shown = true;
    Refresh();
}

void ucMemUses::Refresh() {
    clear();
    m_uses.clear();
    if (!m_doc || !m_shown) return;
    m_uses = MemoryUses::Find(*m_doc, m_id);
    QList<QTreeWidgetItem*> rows;
    for (const MemoryUses::Use& u : m_uses) {
        auto* row = new QTreeWidgetItem(
            {u.write ? tr("書込み") : tr("読込み"), u.site.page > 0 ? QString::number(u.site.page) : tr("全体"),
             u.site.name, u.site.kind, u.role + QLatin1Char(' ') + u.reference});
        rows << row;
    }
    addTopLevelItems(rows);
    // Only the first four columns are fitted; the last one stretches.
    for (int c = 0; c < 4; ++c) resizeColumnToContents(c);
}

bool ucMemUses::GoTo(CVzDoc& doc, int page, CVzObject* object) {
    if (page < 1) return false;
    // The page is changed even when the object is then not found on it.
    if (page != doc.GetCurrentPage()) doc.changepage(page);
    const CVzPageCollection* p = doc.GetPage(page);
    if (!p || !object) return false;
    for (const auto& o : p->PageDATA) {
        // Objects are matched by address, so a deleted or replaced object is not found.
        if (o.get() != object) continue;
        doc.SelectObject(object);
        return true;
    }
    return false;
}

void ucMemUses::onActivated(QTreeWidgetItem* item) {
    const int row = indexOfTopLevelItem(item);
    // A row outside m_uses, as after a Refresh that found fewer uses, does nothing.
    if (!m_doc || row < 0 || row >= static_cast<int>(m_uses.size())) return;
    const MemoryUses::Site& s = m_uses[static_cast<size_t>(row)].site;
    GoTo(*m_doc, s.page, s.object);
    Q_EMIT RedrawRequested();
}
