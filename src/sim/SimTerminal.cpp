/*
 * Runs a loaded script as a terminal: Load resets all state, parses the script and hands each
 * section's lines to the model's command functions, which build the pages, and then opens a start
 * page. Touches, time steps and input changes reach page items and input watches, which call
 * RunActions. Actions change memory, outputs and the serial log and may request a page through
 * m_pendingPage, which is acted on only after the whole action list and the page's handlers have
 * run. Each change ends in Repaint, which redraws the current page and calls OnChanged.
 */
#include "sim/SimTerminal.h"

#include "sim/SimCommands.h"
#include "sim/SimFontRom.h"
#include "sim/SimPage.h"
#include "sim/SimScript.h"

#include <QJsonArray>

namespace {

// Page jumps that open pages whose entry actions jump again stop after this many.
constexpr int kMaxChainedJumps = 16;

// A fixed starting time keeps clock displays the same on every run until SetClock replaces it.
QDateTime defaultClock() { return QDateTime(QDate(2000, 1, 1), QTime(12, 0)); }

} // namespace

SimTerminal::SimTerminal(int model, QSize screen) : m_model(model), m_screen(screen), m_clock(defaultClock()) {}

SimTerminal::~SimTerminal() = default;

const SimFontRom& SimTerminal::Font() const { return SimFontRom::Default(); }

// "P" means no colour. Otherwise exactly two hex digits are needed. Model 5 maps 0 to F onto 16
// greys (F gives 255); every other model splits the byte as 3 bits red, 3 green, 2 blue, so E3
// gives red 252, green 0, blue 255.
SimColor SimTerminal::ColorOfCode(const QString& code, bool* ok) const {
    *ok = true;
    if (code == u"P") return SimColor::None();
    bool hexOk = false;
    const int v = code.size() == 2 ? code.toInt(&hexOk, 16) : -1;
    if (!hexOk || v < 0) {
        *ok = false;
        return SimColor::None();
    }
    if (m_model == 5) {
        if (v > 15) {
            *ok = false;
            return SimColor::None();
        }
        const int l = 17 * v;
        return SimColor::Of(qRgb(l, l, l));
    }
    return SimColor::Of(qRgb(36 * (v >> 5), 36 * ((v >> 2) & 7), 85 * (v & 3)));
}

// All state goes back to its defaults first, so a failed load leaves a blank white terminal with
// no pages.
bool SimTerminal::Load(const QByteArray& bytes) {
    m_errors.clear();
    m_memory = SimMemory{};
    m_media = SimMedia{};
    m_pages.clear();
    m_current = m_startPage = m_pendingPage = 0;
    // Auto-repeat defaults: cycle in 100 ms steps, start and change in seconds.
    m_arCycle = 1;
    m_arStart = 2;
    m_arChange = 5;
    m_wideContrast = false;
    m_pressed = nullptr;
    m_heldMs = 0;
    m_inputs = m_outputs = 0;
    m_ioWasTrue.clear();
    m_delayed.clear();
    m_beeps = 0;
    m_serialOut.clear();
    m_screen.Clear(SimColor::Of(0xFFFFFFFF));

    const SimCommandSet* set = SimCommandSet::ForModel(m_model);
    if (!set) {
        m_errors << QStringLiteral("model %1: this terminal's script is not simulated").arg(m_model);
        return false;
    }
    SimScript script = SimScript::Parse(bytes);
    m_errors << script.errors;
    // Head and settings come before the pages, and the settings can pick the start page used
    // below.
    readSection(script.head, int(SimSection::Head), nullptr);
    readSection(script.settings, int(SimSection::Settings), nullptr);
    // Pages are read in ascending slot order because the map is ordered.
    for (auto& [slot, ps] : script.pages) {
        auto page = std::make_unique<SimPage>();
        page->slot = slot;
        page->line = ps.line;
        if (!ps.background.isEmpty()) {
            bool ok = false;
            page->background = ColorOfCode(ps.background, &ok);
            if (!ok) m_errors << QStringLiteral("line %1: \"%2\" is not a colour code").arg(ps.line).arg(ps.background);
        }
        readSection(ps.body, int(SimSection::Page), page.get());
        m_pages[slot] = std::move(page);
    }
    // After the last page only the maintenance block may follow.
    for (const SimLine& l : script.tail)
        if (!l.text.startsWith(u"FI,"))
            m_errors << QStringLiteral("line %1: %2: not expected after the last page").arg(l.no).arg(l.text);

    // Start on the page the settings chose if it exists, otherwise on the lowest slot; with no
    // pages the screen stays white.
    int first = m_startPage > 0 && m_pages.count(m_startPage) ? m_startPage : 0;
    if (!first && !m_pages.empty()) first = m_pages.begin()->first;
    if (first) ShowPage(first);
    // Any error, from parsing or from a command, makes the load report failure although the pages
    // that could be read stay usable.
    return m_errors.isEmpty();
}

// The caller must have checked that the model has a command set, since set is used without a test.
void SimTerminal::readSection(const std::vector<SimLine>& lines, int section, SimPage* page) {
    const SimCommandSet* set = SimCommandSet::ForModel(m_model);
    SimBuild b(*this, SimSection(section), lines, page);
    SimCmd c;
    while (b.Next(&c)) {
        // Empty lines inside frames are kept by the parser and skipped here.
        if (c.text.isEmpty()) continue;
        const SimCommandFn fn = set->Find(c.word, SimSection(section));
        if (!fn) {
            b.Error(c, section == int(SimSection::Page)       ? QStringLiteral("not a command of a page")
                       : section == int(SimSection::Settings) ? QStringLiteral("not a setting")
                                                              : QStringLiteral("not a bitmap or font line"));
            continue;
        }
        fn(b, c);
    }
}

std::vector<int> SimTerminal::Pages() const {
    std::vector<int> v;
    for (const auto& p : m_pages) v.push_back(p.first);
    return v;
}

// An unknown slot changes nothing. A page whose entry actions request another page is followed, up
// to kMaxChainedJumps more times; a jump to a slot that does not exist ends the chain, and a jump
// still pending after the last allowed one is discarded.
bool SimTerminal::ShowPage(int slot) {
    if (!m_pages.count(slot)) return false;
    enterPage(slot);
    for (int jumps = 0; m_pendingPage && jumps < kMaxChainedJumps; ++jumps) {
        const int next = m_pendingPage;
        m_pendingPage = 0;
        if (m_pages.count(next)) enterPage(next);
    }
    m_pendingPage = 0;
    Repaint();
    return true;
}

// A touch in progress and actions waiting on a delay belong to the old page and are dropped.
void SimTerminal::enterPage(int slot) {
    m_current = slot;
    m_pressed = nullptr;
    m_delayed.clear();
    const SimPage& p = *m_pages.at(slot);
    // Inputs that already match when the page opens do not fire; a watch fires when its
    // condition becomes true.
    m_ioWasTrue.assign(p.io.size(), false);
    for (size_t i = 0; i < p.io.size(); ++i)
        m_ioWasTrue[i] = (m_inputs & p.io[i].mask) == (p.io[i].pattern & p.io[i].mask);
    // Entry actions run as if not held, then the first matching handler runs; any page they
    // request is left in m_pendingPage for the caller.
    for (const SimAction& a : p.entry) runAction(a, 0);
    runHandlers();
}

void SimTerminal::Repaint() {
    const auto it = m_pages.find(m_current);
    if (it == m_pages.end()) return;
    const SimPage& p = *it->second;
    // Items are drawn over the page's background in list order; Press searches the same list
    // backwards so the topmost item gets the touch.
    m_screen.Clear(p.background);
    for (const auto& item : p.items) item->Paint(m_screen, *this);
    if (OnChanged) OnChanged();
}

// The first handler that now holds runs after the actions; a requested page is then shown, and
// when it does not exist the current page is just redrawn.
void SimTerminal::RunActions(const SimActions& actions, int heldMs) {
    for (const SimAction& a : actions) runAction(a, heldMs);
    runHandlers();
    if (m_pendingPage) {
        const int next = m_pendingPage;
        m_pendingPage = 0;
        if (!ShowPage(next)) Repaint();
        return;
    }
    Repaint();
}

void SimTerminal::runAction(const SimAction& a, int heldMs) {
    qint64 v = 0;
    QString text;
    switch (a.source) {
    case SimAction::Source::Number:
        // A second number takes over once the hold reaches the change time: with a change of 5
        // that is 5000 ms.
        v = a.hasSecond && heldMs >= m_arChange * 1000 ? a.number2 : a.number;
        text = QString::number(v);
        break;
    case SimAction::Source::Text:
        text = a.text;
        // Text that is not a number counts as 0.
        v = a.text.toLongLong();
        break;
    case SimAction::Source::Memory:
        v = a.memory.kind == SimRef::Kind::Text ? m_memory.TextValue(a.memory).toLongLong()
                                                 : m_memory.CounterValue(a.memory);
        text = m_memory.TextValue(a.memory);
        break;
    case SimAction::Source::None: break;
    }
    const QChar op = a.op;
    // Operands come from the script as 64-bit numbers: the arithmetic saturates rather
    // than overflowing, and the memory's own limits apply afterwards.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    const auto combine = [&](qint64 cur) -> qint64 {
        qint64 r = 0;
        switch (op.unicode()) {
        // "&" appends a digit (12 & 3 gives 123) and "#" drops the last one (123 gives 12); "/" by
        // 0, or the minimum by -1, leaves the value unchanged; an unknown operator also leaves it
        // as it is.
        case u'=': return v;
        case u'+':
            if (__builtin_add_overflow(cur, v, &r)) return v < 0 ? kMin : kMax;
            return r;
        case u'-':
            if (__builtin_sub_overflow(cur, v, &r)) return v > 0 ? kMin : kMax;
            return r;
        case u'&':
            if (__builtin_mul_overflow(cur, qint64(10), &r)) return cur < 0 ? kMin : kMax;
            if (__builtin_add_overflow(r, v, &r)) return v < 0 ? kMin : kMax;
            return r;
        case u'#': return cur / 10;
        case u'A': return cur & v;
        case u'O': return cur | v;
        case u'X': return cur ^ v;
        case u'*':
            if (__builtin_mul_overflow(cur, v, &r)) return (cur < 0) != (v < 0) ? kMin : kMax;
            return r;
        case u'/': return v == 0 || (v == -1 && cur == kMin) ? cur : cur / v;
        default: return cur;
        }
    };
    switch (a.target.kind) {
    case SimRef::Kind::Counter: {
        const int i = m_memory.Resolve(a.target);
        if (i >= 0) {
            const qint64 cur = m_memory.ms[i].value;
            // Products of two large counters are kept within 64 bits before the limits apply.
            const qint64 next = (op == u'*' && (std::abs(cur) > 3037000499LL || std::abs(v) > 3037000499LL))
                                    ? (cur < 0) != (v < 0) ? std::numeric_limits<qint64>::min() / 2
                                                           : std::numeric_limits<qint64>::max() / 2
                                    : combine(cur);
            m_memory.SetCounter(i, next);
        }
        break;
    }
    case SimRef::Kind::Graph: {
        const int i = m_memory.Resolve(a.target);
        // Only 20 graph values exist; the result is clamped to 32 bits.
        if (i >= 0 && i < 20) m_memory.mg[i] = qint32(std::clamp<qint64>(combine(m_memory.mg[i]), INT_MIN, INT_MAX));
        break;
    }
    case SimRef::Kind::Text: {
        const int i = m_memory.Resolve(a.target);
        if (i < 0) break;
        QString cur = m_memory.mt[i].value;
        // "+" and "&" append, "-" and "#" remove the last character, and any other operator stores
        // the text unchanged.
        if (op == u'=')
            cur = text;
        else if (op == u'+' || op == u'&')
            cur += text;
        else if (op == u'-' || op == u'#')
            cur.chop(1);
        m_memory.SetText(i, cur);
        break;
    }
    // The index is masked to one of four buffers, each stored as whether the result is non-zero.
    case SimRef::Kind::Buffer: m_memory.buffers[a.target.index & 3] = combine(m_memory.buffers[a.target.index & 3]) != 0; break;
    // Page 0 means no jump; the jump itself waits until the action list is done.
    case SimRef::Kind::Page: m_pendingPage = int(std::clamp<qint64>(v, 0, 256)); break;
    // Only the low 8 bits are kept as output lines.
    case SimRef::Kind::Io: m_outputs = quint8(combine(m_outputs) & 0xFF); break;
    // Serial output is collected as text and shown by Dump.
    case SimRef::Kind::Com: m_serialOut << text; break;
    case SimRef::Kind::Unset: break;
    }
}

// Only the first handler whose condition holds runs, and the handlers are not checked again
// afterwards, so a change they make does not trigger another one in the same call.
void SimTerminal::runHandlers() {
    const auto it = m_pages.find(m_current);
    if (it == m_pages.end()) return;
    for (const SimCondition& c : it->second->handlers)
        if (c.Holds(m_memory)) {
            for (const SimAction& a : c.actions) runAction(a, 0);
            return;
        }
}

// A watch fires only when its condition turns from false to true, never while it stays true. A
// delayed watch is queued with the page it belongs to and a pointer to its actions on that page.
void SimTerminal::checkIo() {
    const auto it = m_pages.find(m_current);
    if (it == m_pages.end()) return;
    const SimPage& p = *it->second;
    for (size_t i = 0; i < p.io.size(); ++i) {
        const SimIoWatch& w = p.io[i];
        const bool now = (m_inputs & w.mask) == (w.pattern & w.mask);
        const bool was = i < m_ioWasTrue.size() && m_ioWasTrue[i];
        if (i < m_ioWasTrue.size()) m_ioWasTrue[i] = now;
        if (!now || was) continue;
        if (!w.silent) Beep();
        if (w.delay > 0)
            m_delayed.push_back(Delayed{m_nowMs + w.delay * 100, &w.actions, m_current});
        else
            RunActions(w.actions);
        // Once an action changed the page, the rest of this page's watches are not checked.
        if (m_current != p.slot) return;  // the actions left the page
    }
}

void SimTerminal::SetInput(int bit, bool high) {
    if (bit < 0 || bit > 7) return;
    const quint8 before = m_inputs;
    // Only a real change of the input byte checks the watches; OnChanged is called either way.
    m_inputs = high ? quint8(m_inputs | (1u << bit)) : quint8(m_inputs & ~(1u << bit));
    if (m_inputs != before) checkIo();
    if (OnChanged) OnChanged();
}

// A new touch first releases the old one, so its item still gets its Release. Items whose touch
// area does not contain the point, an empty area included, are passed over.
void SimTerminal::Press(QPoint p) {
    Release();
    const auto it = m_pages.find(m_current);
    if (it == m_pages.end()) return;
    const auto& items = it->second->items;
    for (auto i = items.rbegin(); i != items.rend(); ++i) {
        if ((*i)->TouchArea().contains(p)) {
            m_pressed = i->get();
            m_heldMs = 0;
            m_pressed->Press(*this, p);
            return;
        }
    }
}

// m_pressed is cleared before the item's Release runs, so actions started by the release see no
// touch in progress.
void SimTerminal::Release() {
    SimItem* item = m_pressed;
    m_pressed = nullptr;
    if (item) item->Release(*this);
}

// Time moves in whole 100 ms steps, so 250 ms makes 3 steps and 0 or less makes none. Each step
// feeds the held item and runs delayed actions that are due, but only if they belong to the page
// still shown.
void SimTerminal::Advance(int ms) {
    bool clockShown = false;
    for (int step = 0; step < ms; step += 100) {
        m_nowMs += 100;
        const int secondBefore = m_clock.time().second();
        m_clock = m_clock.addMSecs(100);
        if (m_clock.time().second() != secondBefore) clockShown = true;
        if (m_pressed) {
            m_heldMs += 100;
            m_pressed->Hold(*this, m_heldMs);
        }
        for (size_t i = 0; i < m_delayed.size();) {
            if (m_delayed[i].dueMs <= m_nowMs) {
                const Delayed d = m_delayed[i];
                // The entry is removed before its actions run, because a page change inside
                // RunActions clears m_delayed and would shift the indexes.
                m_delayed.erase(m_delayed.begin() + qsizetype(i));
                if (d.page == m_current) RunActions(*d.actions);
            } else {
                ++i;
            }
        }
    }
    // Items that follow the clock cause one repaint after all the steps, and only when a second
    // boundary was crossed.
    if (clockShown) {
        const auto it = m_pages.find(m_current);
        if (it != m_pages.end())
            for (const auto& item : it->second->items)
                if (item->FollowsClock()) {
                    Repaint();
                    break;
                }
    }
}

void SimTerminal::SetClock(const QDateTime& t) {
    m_clock = t;
    Repaint();
}

// A cycle of at least 1 keeps every repeat at least 100 ms after the previous one.
void SimTerminal::SetAutoRepeat(int cycle, int start, int change) {
    // The terminal keeps these in 16 bits; within that, their times in ms fit an int.
    m_arCycle = std::clamp(cycle, 1, 65535);
    m_arStart = std::clamp(start, 0, 65535);
    m_arChange = std::clamp(change, 0, 65535);
}

// Only directly named counter, text and graph memories can be set. A number is trimmed and must
// fit 32 bits.
bool SimTerminal::SetMemory(const QString& name, const QString& value, QString* why) {
    bool ok = false;
    const SimRef r = SimRef::Parse(name, &ok);
    if (!ok || r.indirect ||
        (r.kind != SimRef::Kind::Counter && r.kind != SimRef::Kind::Text && r.kind != SimRef::Kind::Graph)) {
        *why = QStringLiteral("\"%1\" is not a memory (MS000 to MS255, MT000 to MT255, MG0 to MG19)").arg(name);
        return false;
    }
    if (r.kind == SimRef::Kind::Text) {
        m_memory.SetText(r.index, value);
    } else {
        bool numOk = false;
        const qint64 v = value.trimmed().toLongLong(&numOk);
        if (!numOk || v < INT_MIN || v > INT_MAX) {
            *why = QStringLiteral("\"%1\" is not a whole number for %2").arg(value, name);
            return false;
        }
        if (r.kind == SimRef::Kind::Counter)
            m_memory.SetCounter(r.index, v);
        else
            m_memory.mg[r.index] = qint32(v);
    }
    // Running an empty action list still runs the handlers, follows any page they request and
    // repaints.
    RunActions({});
    return true;
}

// Only non-zero counters and graphs and non-empty texts are listed, counters and texts under
// three-digit names such as MS007 and graphs without padding such as MG7.
QJsonObject SimTerminal::Dump() const {
    QJsonObject o;
    o[QStringLiteral("page")] = m_current;
    QJsonObject counters, texts, graphs;
    for (int i = 0; i < 256; ++i) {
        if (m_memory.ms[i].value) counters[QStringLiteral("MS%1").arg(i, 3, 10, QLatin1Char('0'))] = m_memory.ms[i].value;
        if (!m_memory.mt[i].value.isEmpty())
            texts[QStringLiteral("MT%1").arg(i, 3, 10, QLatin1Char('0'))] = m_memory.mt[i].value;
    }
    for (int i = 0; i < 20; ++i)
        if (m_memory.mg[i]) graphs[QStringLiteral("MG%1").arg(i)] = m_memory.mg[i];
    o[QStringLiteral("counters")] = counters;
    o[QStringLiteral("texts")] = texts;
    o[QStringLiteral("graphs")] = graphs;
    QJsonArray buffers;
    for (bool b : m_memory.buffers) buffers.append(b);
    o[QStringLiteral("buffers")] = buffers;
    o[QStringLiteral("inputs")] = m_inputs;
    o[QStringLiteral("outputs")] = m_outputs;
    o[QStringLiteral("beeps")] = m_beeps;
    o[QStringLiteral("serial")] = QJsonArray::fromStringList(m_serialOut);
    return o;
}
