#pragma once
#include <QString>

#include <functional>
#include <vector>

class CVzDoc;
class CVzMemAction;
class CVzObject;

// Where the project refers to its memories: every widget, page action, I/O watch,
// counter handler and memory setting that reads or writes one. The project check, the
// "使用箇所" lists and "メモリの置換" all walk the project through here, so they agree on
// what counts as a use.
namespace MemoryUses {

// A memory as the user names it: MS005, MT003, MG02, MB1, MB1S, MB1C.
struct MemoryId {
    enum Kind { Counter, TextMemory, Graf, Buffer, BufferStart, BufferCurrent };
    Kind kind = Counter;
    int number = 0;

    QString Text() const;
    // The highest number of the kind (255, 255, 19, 3).
    static int MaxNumber(Kind kind);
    // Reads MS5, ms005, MT003, MG02, MB1, MB1S, MB1C (blanks around are ignored). False
    // for anything else or a number outside the kind's range.
    static bool Parse(const QString& text, MemoryId& id);
    // The memory a stored reference names (type code 1..4 and index, buffers in the
    // counter index space); false for an unset or impossible one.
    static bool FromStored(int memType, int index, MemoryId& id);
    // The stored index of this memory (buffers 300 + n, 400 + n, 500 + n).
    int StoredIndex() const;
    bool operator==(const MemoryId&) const = default;
};

// A run of memories of one kind: MS010-MS019 (or with "–" or ".."), or one memory.
struct MemoryRange {
    MemoryId first;
    int count = 1;
    static bool Parse(const QString& text, MemoryRange& range);
    bool Contains(const MemoryId& id) const {
        return id.kind == first.kind && id.number >= first.number && id.number < first.number + count;
    }
    QString Text() const;
};

// Where a use sits.
struct Site {
    int page = 0;                  // 0: the project (memory settings, common I/O watches)
    CVzObject* object = nullptr;   // the object lying on the page (a group for its members)
    CVzObject* member = nullptr;   // the object itself, a group's member or the page object
    QString name;                  // its caption, or the entry's own name
    QString kind;                  // the kind of object or entry
};

// One stored memory reference.
struct Ref {
    Site site;
    QString role;                  // what the reference is for
    bool write = false;            // the terminal changes the memory here
    bool readsToo = false;         // ... and shows or reads it as well (an alternate switch)
    int memType = 1;               // 1 counter, 2 text, 3 graph, 4 buffer
    short* index = nullptr;        // the stored index
    bool* isRef = nullptr;         // indirect flag; null for a field that is always direct
    short* refIndex = nullptr;     // index counter of an indirect reference
    short* refOffset = nullptr;
    int indexBase = 0;             // added to *index to reach the counter index space
    // Called after *index or *refIndex was changed, for fields kept behind setters.
    std::function<void()> commit;

    bool Indirect() const { return isRef && *isRef; }
    // The memory named directly; false for an indirect or unset reference.
    bool Direct(MemoryId& id) const;
    // The index counter of an indirect reference; false for a direct one.
    bool IndexCounter(MemoryId& id) const;
    // The reference's text: MS005, MS(MS005+3), "未設定".
    QString Text() const;
};

// What a walk reports. Every callback is optional.
struct Visitor {
    std::function<void(const Ref&)> memory;
    // Each memory action, with whether it runs when its page opens.
    std::function<void(const Site&, CVzMemAction&, bool pageEntry)> action;
    // Each object, group members included (site.member is the object).
    std::function<void(const Site&)> object;
};

// Walks the project: the memory settings and the common I/O watches (page 0), then
// every page from 1 to 255 (or page `onlyPage` alone when above 0): its entry actions,
// I/O watches, counter handlers and objects.
void Walk(CVzDoc& doc, const Visitor& visitor, int onlyPage = 0);

// One use of a memory, as the lists show it.
struct Use {
    Site site;
    QString role;
    bool write = false;
    QString reference;             // the reference as written (MS(MS005+3) for an index use)
};

// Every use of the memory: direct references to it, and indirect references that take
// it as their index counter (read).
std::vector<Use> Find(CVzDoc& doc, const MemoryId& id);

// "メモリの置換": every reference to a memory of `from` becomes the memory at the same
// place in the run starting at `to` (index counters of indirect references included),
// across the project or on page `onlyPage`. With apply false nothing changes: the
// number of uses that would change. Refused (-1 and why) when `to` is of another kind
// or the run would pass the kind's last memory.
int Rebind(CVzDoc& doc, const MemoryRange& from, const MemoryId& to, int onlyPage, bool apply,
           QString* why = nullptr);

// Rebind as an edit of the open project: one undo step (PushProjectBuffer) taken back
// whole, the change flag set and the views told. Nothing happens (no step) when no use
// would change or the target is refused; returns what Rebind returns.
int Replace(CVzDoc& doc, const MemoryRange& from, const MemoryId& to, int onlyPage, QString* why = nullptr);

} // namespace MemoryUses
