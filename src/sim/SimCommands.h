#pragma once
#include "sim/SimScreen.h"
#include "sim/SimScript.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class SimTerminal;
struct SimPage;
class SimItem;

// Where a line stands in the script.
enum class SimSection { Head = 1, Settings = 2, Page = 4 };

// What a command handler works with while the script is read: the terminal being loaded,
// the page being built (none in the head and the settings frame) and the lines that
// follow, for commands that take several.
class SimBuild {
public:
    SimBuild(SimTerminal& terminal, SimSection section, const std::vector<SimLine>& lines, SimPage* page);

    SimTerminal& terminal;
    const SimSection section;
    SimPage* const page;

    int Model() const;
    // The next line of the same section, split; false at the section's end. Handlers of
    // multi-line commands take their lines with it.
    bool Next(SimCmd* out);
    // The next line without taking it.
    bool Peek(SimCmd* out) const;
    // Records "line N: <line>: <why>" in the terminal's errors.
    void Error(const SimCmd& c, const QString& why);
    // A colour code of the 256-colour sets ("e0", "P" transparent; the KSV640 greys
    // "00" to "0f"). ok false for anything else.
    SimColor Color(const QString& code, bool* ok) const;
    void Add(std::unique_ptr<SimItem> item);

private:
    friend class SimTerminal;
    const std::vector<SimLine>& m_lines;
    size_t m_next = 0;
};

// A command's reader: takes the split line (and any lines after it it needs), adds to
// the page or the terminal, and reports what it cannot use through SimBuild::Error.
using SimCommandFn = void (*)(SimBuild& b, const SimCmd& c);

// The commands a model understands, found by the word before the first comma. A word
// may also be registered as a prefix, for the KSV730 codes that carry their first
// number in the word ("m30,131").
class SimCommandSet {
public:
    void Add(const QString& word, int sections, SimCommandFn fn);
    void AddPrefix(const QString& prefix, int sections, SimCommandFn fn);
    SimCommandFn Find(const QString& word, SimSection section) const;

    // The set of a model code (0 KSV730, 1 and 4 KSV850, 2 KSV740, 5 KSV640); null for a
    // model the simulator does not run.
    static const SimCommandSet* ForModel(int model);

private:
    struct Entry {
        int sections;
        SimCommandFn fn;
    };
    std::map<QString, std::vector<Entry>> m_exact;
    std::vector<std::pair<QString, Entry>> m_prefixes;
};

// The families of commands; each fills the sets it belongs to. `model` tells the
// KSV850 family (1, 4, 5) from the KSV740 (2) and the KSV730 (0).
namespace SimCommands {
void AddSettings(SimCommandSet& set, int model);     // memories, auto-repeat, start page
void AddActions(SimCommandSet& set, int model);      // MI..ME, IO..IE, Is..Ie
void AddDrawing(SimCommandSet& set, int model);      // boxes, lines, texts, bitmaps, fonts
void AddWidgets(SimCommandSet& set, int model);      // switches, lamps, counters, graphs ...
void AddKsv730(SimCommandSet& set);                  // the KSV730 codes
} // namespace SimCommands
