/*
 * Keeps a page's, switch's or handler's memory actions in order and turns them into the project
 * file section, download-script lines, the memory read and write tables and the document lines.
 * Each action's own record, script line and texts come from CVzMemAction; this list only adds the
 * section tags, the head of each script line and the page and place columns. m_lists is only
 * passed on to ActionText, for memory names. Copies are deep: each action is copied on its own,
 * while the memory lists pointer is shared.
 */
#include "memory/CVzMemActionList.h"

#include "core/CsvField.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

// Each action is copied through CopyObj, so the two lists never share an action object.
CVzMemActionList::CVzMemActionList(const CVzMemActionList& other) : m_lists(other.m_lists) {
    m_actions.reserve(other.m_actions.size());
    for (const auto& a : other.m_actions) m_actions.push_back(a->CopyObj());
}

CVzMemActionList& CVzMemActionList::operator=(const CVzMemActionList& other) {
    if (this != &other) {
        // The copy is built before this list is touched, so a throwing copy leaves this list as it
        // was; the defaulted noexcept move then replaces the contents.
        CVzMemActionList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CVzMemActionList::SaveEvz(EvzWriter& w, bool saveVer) const {
    w.line(QStringLiteral("<MEM_ACTION>"));
    for (const auto& a : m_actions) w.line(a->RecordLine(saveVer));
    w.line(QStringLiteral("<END MEM ACTION>"));
}

// Items that are already in the list are dropped first, so a load never appends to an old list.
void CVzMemActionList::Loadevz(EvzReader& r) {
    m_actions.clear();
    while (true) {
        const QString line = r.readLineIn("<MEM_ACTION>");
        if (line == QLatin1String("<END MEM ACTION>")) break;
        auto action = std::make_unique<CVzMemAction>();
        bool any = false;
        try {
            any = action->ReadRecord(line);
        } catch (const EvzError& e) {
            // If fail returns, any is still false, so the line is dropped and reading goes on.
            r.fail(e.message());
        }
        // A line with no field gives no action, so empty lines inside the section leave no blank
        // actions.
        if (any) m_actions.push_back(std::move(action));
    }
}

void CVzMemActionList::ExportKsv850(ScriptOut& hport, ProgressSink& /*count*/, int page, const QString& head) const {
    for (const auto& a : m_actions) {
        const QString line = a->ScriptLine(page);
        // An unknown destination or operation writes nothing, so the number of lines can be lower
        // than ExportSizeKsv850.
        if (line.isEmpty()) continue;  // no command for this combination
        ScriptLineBuilder b;
        b.str(head).str(line).line(hport);
    }
}

QString CVzMemActionList::CreateReadTableCSV(const QString& locate, int page) const {
    QString s;
    for (const auto& a : m_actions) {
        // Only actions that read a memory get a row; constant and page sources are left out.
        if (a->SrcType != CVzMemAction::SrcMemory) continue;
        s += a->SrcText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + locate +
             QStringLiteral("メモリアクション参照先\r\n");
    }
    return s;
}

QString CVzMemActionList::CreateWriteTableCSV(const QString& locate, int page) const {
    QString s;
    for (const auto& a : m_actions) {
        QString s1, s2, s3;
        // s1, s2 and s3 start empty, so a combination that has no text gives an empty description
        // column.
        a->ActionText(m_lists, s1, s2, s3);
        s += a->TargetText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + locate +
             QStringLiteral("メモリアクション操作先,") + Vizmo_Define::CsvField(s2) + QLatin1String("\r\n");
    }
    return s;
}

QString CVzMemActionList::CreateSpec() const {
    QString s;
    for (const auto& a : m_actions) {
        QString s1, s2, s3;
        a->ActionText(m_lists, s1, s2, s3);
        s += s1 + QLatin1Char('\t') + s2 + QStringLiteral("<BR>\r\n");
    }
    return s;
}
