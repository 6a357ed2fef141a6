#include "core/CVzPageCollection.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"

CVzPageCollection::CVzPageCollection() { BackColor.setRGBColor(0xFFFFFF); }
CVzPageCollection::~CVzPageCollection() = default;

void CVzPageCollection::SetDoc(CVzDoc* doc) {
    Parent = doc;
    const CVzMemoryLists* lists = doc ? &doc->MemLists : nullptr;
    MemActions.SetMemLists(lists);
    IoActions.SetMemLists(lists);
    Ifs.setParent(doc);
    Ifs.SetMemLists(lists);
}

std::unique_ptr<CVzPageCollection> CVzPageCollection::CopyObj() const {
    auto p = std::make_unique<CVzPageCollection>();
    p->BackColor = BackColor;
    p->IsExport = IsExport;
    p->IsUnUseCommonIo = IsUnUseCommonIo;
    for (const auto& o : PageDATA) p->PageDATA.push_back(o->CopyObj());
    p->MemActions = MemActions;
    p->IoActions = IoActions;
    p->Ifs = Ifs;
    return p;
}

bool CVzPageCollection::HasData() const {
    return !PageDATA.empty() || !Ifs.isEmpty() || !IoActions.isEmpty() || !MemActions.isEmpty();
}
