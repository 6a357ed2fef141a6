// The settings frame (memories, auto-repeat, start page) and the action blocks of a page:
// "MI".."ME" entry actions, "IO".."IE" input watches and "Is".."Ie" counter handlers.
#include "sim/SimAction.h"
#include "sim/SimCommands.h"
#include "sim/SimPage.h"
#include "sim/SimTerminal.h"

namespace {

// Section ids under which handlers register: settings-frame lines or page lines.
constexpr int kSettings = int(SimSection::Settings);
constexpr int kPage = int(SimSection::Page);

// The string must also be non-empty and free of blanks, so "1 2" or an empty field never counts as
// a number.
bool parseInt64(const QString& s, qint64* out) {
    bool ok = false;
    *out = s.toLongLong(&ok);
    return ok && !s.isEmpty() && !s.contains(u' ');
}

// MSnnn,port,value,low,high[,loop]
void counterMemory(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const SimRef r = SimRef::Parse(c.word, &ok);
    if (!ok || r.kind != SimRef::Kind::Counter || r.indirect) return b.Error(c, QStringLiteral("not a counter memory"));
    // Model 1 lines carry port, value, low and high. Other models add a loop code, which must be
    // 0, 1 or 2.
    const int wanted = b.Model() == 1 ? 4 : 5;
    if (c.fields.size() != wanted || c.hasOperand)
        return b.Error(c, QStringLiteral("a counter memory line has %1 fields after its name").arg(wanted));
    int value = 0, low = 0, high = 0, loop = 0;
    // f starts true so that model 1, which has no loop field, passes the check.
    bool a = false, d = false, e = false, f = true;
    value = c.Int(1, &a);
    low = c.Int(2, &d);
    high = c.Int(3, &e);
    if (wanted == 5) loop = c.Int(4, &f);
    if (!a || !d || !e || !f || loop < 0 || loop > 2) return b.Error(c, QStringLiteral("a value is not a number"));
    SimCounter& m = b.terminal.MutableMemory().ms[r.index];
    m.port = c.Field(0);
    m.low = low;
    m.high = high;
    m.loop = loop;
    m.value = 0;
    b.terminal.MutableMemory().SetCounter(r.index, value);
    // m.value is overwritten after SetCounter, clamped into the range whichever of low and high is
    // larger. For example, value 15 with low 10 and high 0 gives 10.
    m.value = std::clamp(value, std::min(low, high), std::max(low, high));
}

// MTnnn,port[,length],'text  (the text may be missing)
void textMemory(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const SimRef r = SimRef::Parse(c.word, &ok);
    if (!ok || r.kind != SimRef::Kind::Text || r.indirect) return b.Error(c, QStringLiteral("not a text memory"));
    SimTextMemory& m = b.terminal.MutableMemory().mt[r.index];
    // Model 1 has only a port before the text; other models also have a length.
    const int fixed = b.Model() == 1 ? 1 : 2;
    // Without a text the line ends in an empty field after the fixed ones.
    const qsizetype n = c.fields.size();
    // With a quoted text, the fixed fields must be all there is. Without one, the fixed fields may
    // stand alone or be followed by one empty field: MT001,2,8, passes on model 2.
    const bool shape = c.hasOperand ? n == fixed : (n == fixed + 1 && c.fields.last().isEmpty()) || n == fixed;
    if (!shape) return b.Error(c, QStringLiteral("a text memory line has a port%1 and a text").arg(fixed == 2 ? QStringLiteral(", a length") : QString()));
    m.port = c.Field(0);
    m.length = 0;
    if (fixed == 2) {
        bool lok = false;
        m.length = c.Int(1, &lok);
        if (!lok || m.length < 0) return b.Error(c, QStringLiteral("the length is not a number"));
    }
    m.value = c.hasOperand ? c.operand : QString();
    // Length 0 sets no limit. Otherwise a longer text is cut, so length 4 turns "ABCDEF" into
    // "ABCD".
    if (m.length > 0 && m.value.size() > m.length) m.value.truncate(m.length);
}

void bufferSetting(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const SimRef r = SimRef::Parse(c.word, &ok);
    bool on = false;
    const int v = c.Int(0, &on);
    // Only the plain MBn form with exactly one field, 0 or 1, is accepted. The buffer index is
    // used only after every check has passed.
    if (!ok || r.kind != SimRef::Kind::Buffer || r.bufferForm != 0 || !on || c.fields.size() != 1 || v < 0 || v > 1)
        return b.Error(c, QStringLiteral("a buffer line is MBn,1"));
    b.terminal.MutableMemory().buffers[r.index] = v == 1;
}

void autoRepeat(SimBuild& b, const SimCmd& c) {
    bool a = false, d = false, e = false;
    const int cycle = c.Int(0, &a), start = c.Int(1, &d), change = c.Int(2, &e);
    // UR needs exactly three numbers: interval, delay and change time.
    if (!a || !d || !e || c.fields.size() != 3) return b.Error(c, QStringLiteral("UR takes interval, delay and change time"));
    b.terminal.SetAutoRepeat(cycle, start, change);
}

void wideContrast(SimBuild& b, const SimCmd& c) {
    if (!c.fields.isEmpty()) return b.Error(c, QStringLiteral("UO takes no fields"));
    b.terminal.SetWideContrast(true);
}

void startPage(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const int p = c.Int(1, &ok);
    // The first field must be the word Page and the page number must lie in 0..255.
    if (c.Field(0) != u"Page" || !ok || p < 0 || p > 255 || c.fields.size() != 2)
        return b.Error(c, QStringLiteral("MWS takes Page and a page number"));
    b.terminal.SetStartPage(p);
}

// Takes "MA" lines (with `prefix` ahead of them when given) until `end`.
bool readActions(SimBuild& b, const SimCmd& open, const QString& end, const QString& prefix, SimActions* out) {
    // A bad line is reported and skipped, and reading goes on to the end word. If input runs out
    // first, the error is reported at the opening line and the result is false.
    SimCmd c;
    while (b.Next(&c)) {
        // The whole line text is compared, so the end line must be the bare word, e.g. "ME" with
        // no fields.
        if (c.text == end) return true;
        int first = 0;
        if (!prefix.isEmpty()) {
            if (c.word != prefix || c.Field(0) != u"MA") {
                b.Error(c, QStringLiteral("expected %1,MA,... or %2").arg(prefix, end));
                continue;
            }
            // With a prefix, field 0 holds MA, so the target starts at field 1.
            first = 1;
        } else if (c.word != u"MA") {
            b.Error(c, QStringLiteral("expected MA,... or %1").arg(end));
            continue;
        }
        SimAction a;
        QString why;
        if (SimAction::Parse(c, first, &a, &why))
            out->push_back(std::move(a));
        else
            b.Error(c, why);
    }
    b.Error(open, QStringLiteral("\"%1\" never follows").arg(end));
    return false;
}

void entryActions(SimBuild& b, const SimCmd& c) {
    if (!c.fields.isEmpty()) return b.Error(c, QStringLiteral("MI takes no fields"));
    // Actions are read straight into the page's entry list.
    readActions(b, c, QStringLiteral("ME"), QString(), &b.page->entry);
}

// IO, IL,pattern,inverted mask, IR,no buzzer, IT,delay, MA lines, IE
void ioWatch(SimBuild& b, const SimCmd& c) {
    if (b.Model() == 2) return b.Error(c, QStringLiteral("this terminal has no I/O watches"));
    SimIoWatch w;
    w.line = c.line;
    const QString words[3] = {QStringLiteral("IL"), QStringLiteral("IR"), QStringLiteral("IT")};
    // The three header lines must come in this order, right after IO.
    for (const QString& word : words) {
        SimCmd l;
        if (!b.Next(&l)) return b.Error(c, QStringLiteral("the I/O watch ends early"));
        if (l.word != word) return b.Error(l, QStringLiteral("expected %1").arg(word));
        if (word == u"IL") {
            bool p = false, m = false;
            const int pattern = l.Field(0).toInt(&p, 16), inverted = l.Field(1).toInt(&m, 16);
            if (!p || !m || l.fields.size() != 2 || pattern > 255 || inverted > 255)
                return b.Error(l, QStringLiteral("IL takes two hexadecimal bytes"));
            w.pattern = quint8(pattern);
            // IL's second byte is an inverted mask, and set bits there are ignored. For example,
            // 0F gives the mask F0, so only the upper four inputs are compared.
            w.mask = quint8(~inverted);
        } else {
            bool ok = false;
            const int v = l.Int(0, &ok);
            if (!ok || l.fields.size() != 1 || v < 0) return b.Error(l, QStringLiteral("%1 takes one number").arg(word));
            if (word == u"IR")
                w.silent = v != 0;
            else
                w.delay = std::min(v, 65535);  // a 16-bit count of 100 ms steps
        }
    }
    // The watch is added to the page only when IE closes it.
    if (readActions(b, c, QStringLiteral("IE"), QString(), &w.actions)) b.page->io.push_back(std::move(w));
}

// Is, If,memory,comparison,value, It,MA lines, Ie
void counterHandler(SimBuild& b, const SimCmd& c) {
    SimCmd l;
    // The line directly after Is must be If.
    if (!b.Next(&l) || l.word != u"If") return b.Error(c, QStringLiteral("a counter handler begins with If"));
    SimCondition cond;
    cond.line = l.line;
    bool ok = false;
    cond.memory = SimRef::Parse(l.Field(0), &ok);
    const QString cmp = l.Field(1);
    const bool cmpOk = cmp.size() == 1 && QStringLiteral("=<>!*").contains(cmp[0]);
    if (!ok || (cond.memory.kind != SimRef::Kind::Counter && cond.memory.kind != SimRef::Kind::Unset) || !cmpOk ||
        !parseInt64(l.Field(2), &cond.value) || l.fields.size() != 3) {
        b.Error(l, QStringLiteral("If takes a counter memory, one of = > < ! * and a number"));
        // A bad If still takes its It,MA lines up to Ie, so they are not read as separate page
        // commands, but none of them is kept.
        SimActions ignored;
        readActions(b, c, QStringLiteral("Ie"), QStringLiteral("It"), &ignored);
        return;
    }
    cond.cmp = cmp[0];
    // The handler is added only when Ie closes it.
    if (readActions(b, c, QStringLiteral("Ie"), QStringLiteral("It"), &cond.actions))
        b.page->handlers.push_back(std::move(cond));
}

// FI is accepted and does nothing.
void maintenance(SimBuild&, const SimCmd&) {}

} // namespace

// The fields from `first` on are the target, the operator, one operand and an optional second
// increment. a is moved into *out only when everything parses, so *out is untouched on failure.
bool SimAction::Parse(const SimCmd& c, int first, SimAction* out, QString* why) {
    SimAction a;
    a.line = c.line;
    bool ok = false;
    a.target = SimRef::Parse(c.Field(first), &ok);
    if (!ok) {
        *why = QStringLiteral("\"%1\" is not a memory, Page, IO or COM").arg(c.Field(first));
        return false;
    }
    const QString op = c.Field(first + 1);
    if (op.size() != 1 || !QStringLiteral("=+-&#AOX*/").contains(op[0])) {
        *why = QStringLiteral("\"%1\" is not an operator").arg(op);
        return false;
    }
    a.op = op[0];
    // rest counts the fields after the operator.
    const qsizetype rest = c.fields.size() - (first + 2);
    if (c.hasOperand) {
        // A quoted text operand must directly follow the operator, as in MA,MT005,&,'A.
        if (rest != 0) {
            *why = QStringLiteral("a text operand ends the line");
            return false;
        }
        a.source = Source::Text;
        a.text = c.operand;
    } else {
        const QString operand = c.Field(first + 2);
        if (rest < 1 || rest > 2) {
            *why = QStringLiteral("an action takes one operand and at most one second increment");
            return false;
        }
        // An empty operand is allowed only with '#'.
        if (operand.isEmpty()) {
            a.source = Source::None;
            if (a.op != u'#') {
                *why = QStringLiteral("the operand is missing");
                return false;
            }
        } else if (parseInt64(operand, &a.number)) {
            a.source = Source::Number;
        } else {
            a.memory = SimRef::Parse(operand, &ok);
            // A memory operand must be a memory: Page, IO and COM are valid targets but not
            // operands.
            if (!ok || a.memory.kind == SimRef::Kind::Page || a.memory.kind == SimRef::Kind::Io ||
                a.memory.kind == SimRef::Kind::Com) {
                *why = QStringLiteral("\"%1\" is neither a number nor a memory").arg(operand);
                return false;
            }
            a.source = Source::Memory;
        }
        // For example, MA,MS003,+,1,5 gives number 1 and number2 5.
        if (rest == 2) {
            if (!parseInt64(c.Field(first + 3), &a.number2)) {
                *why = QStringLiteral("the second increment is not a number");
                return false;
            }
            a.hasSecond = true;
        }
    }
    *out = std::move(a);
    return true;
}

bool SimCondition::Holds(const SimMemory& m) const {
    // '*' holds without looking at the memory at all.
    if (cmp == u'*') return true;
    // A memory that does not resolve never satisfies a comparison.
    if (m.Resolve(memory) < 0) return false;
    const qint64 v = m.CounterValue(memory);
    switch (cmp.unicode()) {
    case u'=': return v == value;
    case u'>': return v > value;
    case u'<': return v < value;
    case u'!': return v != value;
    default: return false;
    }
}

// MS and MT register by prefix, so one handler serves every numbered memory. Model 1 gets no MB
// and model 2 gets no UO.
void SimCommands::AddSettings(SimCommandSet& set, int model) {
    set.AddPrefix(QStringLiteral("MS"), kSettings, counterMemory);
    set.AddPrefix(QStringLiteral("MT"), kSettings, textMemory);
    if (model != 1) set.AddPrefix(QStringLiteral("MB"), kSettings, bufferSetting);
    set.Add(QStringLiteral("UR"), kSettings, autoRepeat);
    if (model != 2) set.Add(QStringLiteral("UO"), kSettings, wideContrast);
    set.Add(QStringLiteral("MWS"), kSettings, startPage);
    set.Add(QStringLiteral("FI"), kSettings, maintenance);
}

void SimCommands::AddActions(SimCommandSet& set, int model) {
    set.Add(QStringLiteral("MI"), kPage, entryActions);
    // Model 2 gets no IO block.
    if (model != 2) set.Add(QStringLiteral("IO"), kPage, ioWatch);
    set.Add(QStringLiteral("Is"), kPage, counterHandler);
}
