#include "core/CVzPageCollection.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"

// White from its levels, as the document's colours are: an RGB value would go through
// the blue tint's inverse when blue mode is on and give an out-of-range level.
CVzPageCollection::CVzPageCollection() { BackColor.SetVzColor(3, 3, 3); }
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
