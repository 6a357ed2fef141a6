/*
 * Gives command handlers a cursor over one section's lines and passes their errors, colours and
 * new items on to the terminal and page. SimCommandSet maps a command word to a handler for each
 * section where it is allowed, and ForModel builds one such set per model code.
 */
#include "sim/SimCommands.h"

#include "sim/SimItem.h"
#include "sim/SimPage.h"
#include "sim/SimTerminal.h"

SimBuild::SimBuild(SimTerminal& t, SimSection s, const std::vector<SimLine>& lines, SimPage* p)
    : terminal(t), section(s), page(p), m_lines(lines) {}

int SimBuild::Model() const { return terminal.Model(); }

// Next moves m_next forward and Peek leaves it in place. A multi-line handler can therefore look
// at a line and leave it for the caller when it does not belong to its block.
bool SimBuild::Next(SimCmd* out) {
    if (m_next >= m_lines.size()) return false;
    *out = SimCmd::Split(m_lines[m_next++]);
    return true;
}

bool SimBuild::Peek(SimCmd* out) const {
    if (m_next >= m_lines.size()) return false;
    *out = SimCmd::Split(m_lines[m_next]);
    return true;
}

void SimBuild::Error(const SimCmd& c, const QString& why) {
    terminal.AddError(QStringLiteral("line %1: %2: %3").arg(c.line).arg(c.text, why));
}

SimColor SimBuild::Color(const QString& code, bool* ok) const { return terminal.ColorOfCode(code, ok); }

// The item is dropped when there is no page, as in the head and settings sections, or when the
// item is null.
void SimBuild::Add(std::unique_ptr<SimItem> item) {
    if (page && item) page->items.push_back(std::move(item));
}

void SimCommandSet::Add(const QString& word, int sections, SimCommandFn fn) {
    m_exact[word].push_back(Entry{sections, fn});
}

void SimCommandSet::AddPrefix(const QString& prefix, int sections, SimCommandFn fn) {
    m_prefixes.emplace_back(prefix, Entry{sections, fn});
}

// Exact words are tried first, and the first entry registered for the current section wins.
// Otherwise the longest matching prefix allowed in that section is used. For example, "B0" in the
// KSV730 head has only a page-section exact entry, so it falls through to the head-only prefix
// "B".
SimCommandFn SimCommandSet::Find(const QString& word, SimSection section) const {
    const auto it = m_exact.find(word);
    if (it != m_exact.end())
        for (const Entry& e : it->second)
            if (e.sections & int(section)) return e.fn;
    SimCommandFn best = nullptr;
    qsizetype bestLength = -1;
    // The length test is strict, so among prefixes of equal length the earliest registered one is
    // kept.
    for (const auto& [prefix, e] : m_prefixes)
        if ((e.sections & int(section)) && word.startsWith(prefix) && prefix.size() > bestLength) {
            best = e.fn;
            bestLength = prefix.size();
        }
    return best;
}

const SimCommandSet* SimCommandSet::ForModel(int model) {
    static const auto make = [](int m) {
        SimCommandSet s;
        if (m == 0) {
            SimCommands::AddKsv730(s);
        } else {
            SimCommands::AddSettings(s, m);
            SimCommands::AddActions(s, m);
            SimCommands::AddDrawing(s, m);
            SimCommands::AddWidgets(s, m);
        }
        return s;
    };
    // These function-local statics are built only on the first call. Codes 1 and 4 get separate
    // sets that differ only by the model argument, and any other code returns null.
    static const SimCommandSet k730 = make(0), k850 = make(4), k850Plain = make(1), k740 = make(2), k640 = make(5);
    switch (model) {
    case 0: return &k730;
    case 1: return &k850Plain;
    case 2: return &k740;
    case 4: return &k850;
    case 5: return &k640;
    default: return nullptr;
    }
}
