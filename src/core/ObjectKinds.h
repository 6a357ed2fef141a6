#pragma once
#include <QString>

#include <memory>
#include <span>

class CVzObject;

// The kinds of page object, one row each: the keyword that introduces the record in
// the project file, the kind's VzType (the same word except for a few kinds), the name
// shown to the user, and how to make one.
struct ObjectKind {
    const char* keyword;
    const char* vzType;
    const char* displayName;  // UTF-8
    std::unique_ptr<CVzObject> (*make)();
};

namespace ObjectKinds {

std::span<const ObjectKind> All();
// The row of a file keyword, or null.
const ObjectKind* ByKeyword(const QString& keyword);
// The first row of a VzType, or null.
const ObjectKind* ByType(const QString& vzType);

} // namespace ObjectKinds
