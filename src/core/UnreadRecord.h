#pragma once
#include <QString>
#include <QStringList>

class CVzDoc;
class EvzReader;

// Reading over the records of object kinds this build cannot read yet. A record is
// skipped whole, to the line where the next one begins, so that nothing inside it (a
// switch's macro text, a label's lines) is mistaken for a record of its own. Groups are
// read by their own class, which skips its unread members through here.
namespace UnreadRecord {

// Skips the record whose keyword line was just read and adds its keyword to kinds,
// once. Records inside it of a kind this build can read are read for doc and dropped,
// so they end exactly where their reader ends them. Throws EvzError at the end of the
// file or on a record that does not read.
void Skip(const QString& keyword, EvzReader& r, CVzDoc* doc, QStringList& kinds);

} // namespace UnreadRecord
