#pragma once
#include "export/MemoryUses.h"

#include <QTreeWidget>

#include <vector>

class CVzDoc;
class CVzObject;

// "使用箇所": every object, page action, I/O watch, counter handler and memory setting
// that reads or writes one memory, with read or write, page and name. A double-click
// shows the page and selects the object there.
class ucMemUses : public QTreeWidget {
    Q_OBJECT
public:
    explicit ucMemUses(QWidget* parent = nullptr);

    void SetDoc(CVzDoc* doc);
    // Lists the uses of the memory; a negative number empties the list.
    void ShowMemory(int memType, int memIndex);
    void ShowMemory(const MemoryUses::MemoryId& id);
    // Lists the uses again (the project changed).
    void Refresh();
    int UseCount() const { return static_cast<int>(m_uses.size()); }
    const std::vector<MemoryUses::Use>& Uses() const { return m_uses; }

    // Shows page `page` of doc and selects `object` when it still lies on that page.
    // True when the object was selected.
    static bool GoTo(CVzDoc& doc, int page, CVzObject* object);

Q_SIGNALS:
    // A double-click went to a use: the page must be drawn again.
    void RedrawRequested();

private:
    void onActivated(QTreeWidgetItem* item);

    CVzDoc* m_doc = nullptr;
    bool m_shown = false;
    MemoryUses::MemoryId m_id;
    std::vector<MemoryUses::Use> m_uses;
};
