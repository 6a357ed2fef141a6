#pragma once
#include "core/CVzColor.h"
#include "core/RawSection.h"
#include "memory/CVzIoActionList.h"
#include "memory/CVzMemActionList.h"
#include "widgets/CVzIfs.h"

#include <QString>
#include <memory>
#include <vector>

class CVzDoc;
class CVzObject;

using ObjectList = std::vector<std::unique_ptr<CVzObject>>;

// One page: its objects from back to front (item 0 is drawn first), its background,
// title, actions, counter handlers and macro.
class CVzPageCollection {
public:
    CVzPageCollection();
    ~CVzPageCollection();

    ObjectList PageDATA;
    CVzColor BackColor;
    QString title;
    bool IsExport = false;  // True: left out of the download script
    CVzMemActionList MemActions;  // run when the page opens
    CVzIoActionList IoActions;    // the page's own I/O watch entries
    CVzIfs Ifs;                   // the page's counter handlers
    CVzDoc* Parent = nullptr;
    bool IsUnUseCommonIo = false;
    QString str_macro;
    quint8 event_macro = 0;

    void SetDoc(CVzDoc* doc);
    // Deep copy of background, flags, objects and lists; title, macro and Parent are
    // left to the caller.
    std::unique_ptr<CVzPageCollection> CopyObj() const;
    // True when the page holds objects, counter handlers, I/O or memory actions.
    bool HasData() const;
};
