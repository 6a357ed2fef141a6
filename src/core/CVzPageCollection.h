#pragma once
#include "core/CVzColor.h"
#include "core/RawSection.h"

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
    // The page's memory actions, I/O actions and counter handlers, kept as read.
    RawSection MemActions{"<MEM_ACTION>", "<END MEM ACTION>"};
    RawSection IoActions{"IOACTIONS", "END_IOACTIONS"};
    RawSection Ifs{"IFS", "IFS_END"};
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
