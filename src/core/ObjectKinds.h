#pragma once
#include <QString>

#include <memory>
#include <span>

class COjectCounter;
class CVzObject;

// Which memory the editor's memory view shows for a selected object of a kind.
enum class MemoryShown {
    None,
    Actions,  // a switch's memory actions
    Counter,  // the counter memory it refers to
    Text,     // the text memory it refers to
    Graph,    // a graph's value memories
    Trend,    // a trend's sampled memories
    Keypad,   // a keypad group's target memory
};

// The kinds of page object, one row each: the keyword that introduces the record in
// the project file, the kind's VzType (the same word except for a few kinds), the name
// shown to the user, how to make one, the running number its new captions take (the
// counter's key and the caption's prefix, both null for kinds without one) and the
// memory the memory view shows for it.
struct ObjectKind {
    const char* keyword;
    const char* vzType;
    const char* displayName;  // UTF-8
    std::unique_ptr<CVzObject> (*make)();
    const char* counterKey = nullptr;
    const char* counterPrefix = nullptr;  // UTF-8
    MemoryShown memoryShown = MemoryShown::None;
};

namespace ObjectKinds {

std::span<const ObjectKind> All();
// The row of a file keyword, or null.
const ObjectKind* ByKeyword(const QString& keyword);
// The first row of a VzType, or null.
const ObjectKind* ByType(const QString& vzType);
// The caption a new object of the kind with this file keyword takes: its prefix and the
// next number of its counter (empty for a kind without one).
QString NextCaption(COjectCounter& counter, const QString& keyword);

} // namespace ObjectKinds
