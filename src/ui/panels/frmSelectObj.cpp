#include "ui/panels/frmSelectObj.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "shapes/CVzGroup.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

frmSelectObj::frmSelectObj(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setWindowTitle(QStringLiteral("ｵﾌﾞｼﾞｪｸﾄﾂﾘｰﾋﾞｭｰ"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    layout->addWidget(m_tree);
    resize(220, 300);
    connect(m_tree, &QTreeWidget::itemClicked, this, &frmSelectObj::onClicked);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &frmSelectObj::onDoubleClicked);
}

void frmSelectObj::showform(CVzDoc* doc) {
    bind(doc);
    m_openedAt = QCursor::pos();
    move(m_openedAt);
    Rebuild();
    show();
}

void frmSelectObj::SetDoc(CVzDoc* doc) {
    bind(doc);
    Rebuild();
}

void frmSelectObj::bind(CVzDoc* doc) {
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    if (m_doc) {
        connect(m_doc, &CVzDoc::ObjectChanged, this, &frmSelectObj::Rebuild);
        connect(m_doc, &CVzDoc::PageChanged, this, &frmSelectObj::Rebuild);
        connect(m_doc, &QObject::destroyed, this, [this] {
            m_doc = nullptr;
            m_objects.clear();
            m_tree->clear();
        });
    }
}

void frmSelectObj::Rebuild() {
    if (m_editing) return;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_objects.clear();
    if (m_doc) addCollection(m_doc->GetCurrentPageCol(), nullptr);
    m_tree->setUpdatesEnabled(true);
}

template <class Collection> void frmSelectObj::addCollection(const Collection& objects, QTreeWidgetItem* parent) {
    for (const auto& owned : objects) {
        CVzObject* obj = owned.get();
        QString text = obj->Caption();
        if (text.isEmpty()) text = obj->VzType();
        auto* item = parent ? new QTreeWidgetItem(parent, QStringList(text)) : new QTreeWidgetItem(m_tree, QStringList(text));
        item->setData(0, Qt::UserRole, static_cast<int>(m_objects.size()));
        m_objects.push_back(obj);
        // Groups show their members under their own node, depth first.
        if (const auto* group = dynamic_cast<const CVzGroup*>(obj)) addCollection(group->GetCol(), item);
    }
}

CVzObject* frmSelectObj::objectOf(const QTreeWidgetItem* item) const {
    if (!item || !m_doc) return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(m_objects.size())) return nullptr;
    CVzObject* wanted = m_objects[static_cast<size_t>(i)];
    // Only an object that is still on the page shown is handed out.
    std::function<bool(const CVzGroup::Members&)> holds = [&](const CVzGroup::Members& list) {
        for (const auto& o : list) {
            if (o.get() == wanted) return true;
            if (const auto* g = dynamic_cast<const CVzGroup*>(o.get()); g && holds(g->GetCol())) return true;
        }
        return false;
    };
    return holds(m_doc->GetCurrentPageCol()) ? wanted : nullptr;
}

void frmSelectObj::onClicked(QTreeWidgetItem* item) {
    CVzObject* obj = objectOf(item);
    if (!obj) return;
    m_doc->ClearSelect();
    m_doc->AddSelect(obj);
    Q_EMIT RedrawRequested();
}

void frmSelectObj::onDoubleClicked(QTreeWidgetItem* item) {
    CVzObject* obj = objectOf(item);
    if (!obj) return;
    // The document's change signals would rebuild the tree under the item being
    // clicked: the tree waits for the queued rebuild below instead.
    m_editing = true;
    const bool edited = editOnCopy(obj);
    m_editing = false;
    if (edited) {
        // The caption may have changed; the tree is rebuilt once the view is done with
        // the item that was clicked.
        QMetaObject::invokeMethod(this, &frmSelectObj::Rebuild, Qt::QueuedConnection);
    }
    Q_EMIT RedrawRequested();
}

bool frmSelectObj::editOnCopy(CVzObject* obj) {
    ObjectList& page = m_doc->GetCurrentPageCol();
    for (const auto& o : page)
        if (o.get() == obj) {
            // An object of the page: the document's own property edit, on a copy.
            m_doc->ClearSelect();
            m_doc->AddSelect(obj);
            return m_doc->SetProperty();
        }
    // A member of a group: its dialog edits a copy that takes the member's place only
    // when it is confirmed.
    std::function<bool(const CVzGroup&)> holds = [&](const CVzGroup& group) {
        for (const auto& m : group.GetCol()) {
            if (m.get() == obj) return true;
            if (const auto* g = dynamic_cast<const CVzGroup*>(m.get()); g && holds(*g)) return true;
        }
        return false;
    };
    CVzGroup* owner = nullptr;
    for (const auto& o : page)
        if (auto* g = dynamic_cast<CVzGroup*>(o.get()); g && holds(*g)) owner = g;
    if (!owner) return false;
    std::unique_ptr<CVzObject> copy = obj->CopyObj();
    if (!copy->SetProperty()) return false;
    m_doc->PushBuffer();
    owner->ReplaceMember(obj, std::move(copy));
    m_doc->MemChanged();
    return true;
}

void frmSelectObj::closeEvent(QCloseEvent* event) {
    m_objects.clear();
    m_tree->clear();
    if (!m_openedAt.isNull()) QCursor::setPos(m_openedAt);
    Q_EMIT Closed();
    QWidget::closeEvent(event);
}
