// Switches and lamps: touch areas with their action lists, auto-repeat and buzzer, and
// the two looks each of them draws; plus the helpers every widget reader shares.
#include "sim/SimAction.h"
#include "sim/SimCommands.h"
#include "sim/SimFontRom.h"
#include "sim/SimPage.h"
#include "sim/SimTerminal.h"
#include "sim/SimWidgetParts.h"

#include <QSet>

#include <algorithm>

namespace SimWidgetParts {

namespace {
// Section code under which both widget commands are registered.
constexpr int kPage = int(SimSection::Page);
}

// Reads the next command and requires it to be exactly word with the given field count and no text
// operand; any mismatch is reported and the caller abandons the widget.
bool Take(SimBuild& b, const SimCmd& open, const QString& word, int fields, SimCmd* out) {
    if (!b.Next(out)) {
        b.Error(open, QStringLiteral("the script ends before \"%1\"").arg(word));
        return false;
    }
    if (out->word != word) {
        b.Error(*out, QStringLiteral("expected \"%1\"").arg(word));
        return false;
    }
    if (out->hasOperand || out->fields.size() != fields) {
        b.Error(*out, QStringLiteral("%1 takes %2 fields").arg(word).arg(fields));
        return false;
    }
    return true;
}

// The range is inclusive at both ends, and the message quotes the field as written, which is empty
// when the field is missing.
bool IntIn(SimBuild& b, const SimCmd& c, int i, int lo, int hi, int* out, const char* what) {
    bool ok = false;
    const int v = c.Int(i, &ok);
    if (!ok || v < lo || v > hi) {
        b.Error(c, QStringLiteral("the %1 \"%2\" is not a number from %3 to %4").arg(QLatin1String(what), c.Field(i)).arg(lo).arg(hi));
        return false;
    }
    *out = v;
    return true;
}

// Coordinates are symmetric around zero, so a negative value, for a point left of or above the
// screen, is accepted.
bool Coord(SimBuild& b, const SimCmd& c, int i, int* out) {
    return IntIn(b, c, i, -kCoordLimit, kCoordLimit, out, "coordinate");
}

bool ColorField(SimBuild& b, const SimCmd& c, int i, SimColor* out) {
    bool ok = false;
    *out = b.Color(c.Field(i), &ok);
    if (!ok) b.Error(c, QStringLiteral("\"%1\" is not a colour code").arg(c.Field(i)));
    return ok;
}

// A reference that parses as unset passes as well as one of the requested kind.
bool RefField(SimBuild& b, const SimCmd& c, int i, SimRef::Kind kind, SimRef* out) {
    bool ok = false;
    *out = SimRef::Parse(c.Field(i), &ok);
    if (!ok || (out->kind != kind && out->kind != SimRef::Kind::Unset)) {
        b.Error(c, QStringLiteral("\"%1\" is not a %2 memory").arg(c.Field(i), kind == SimRef::Kind::Text ? QStringLiteral("text") : QStringLiteral("counter")));
        return false;
    }
    return true;
}

// Words that open a widget or belong to one; ReadLook refuses them so a look can only hold plain
// drawing commands and never another widget.
bool IsWidgetWord(const QString& word) {
    static const QSet<QString> words{"SW", "LP", "TB", "CT", "CB", "GY", "GX", "TS", "ES", "JD", "JT",
                                     "SU", "SP", "SE", "LT", "LF", "LE", "LM", "MI", "IO", "Is"};
    return words.contains(word);
}

// Items are painted in the order they were read, so later ones cover earlier ones.
void Look::Paint(SimScreen& screen, const SimTerminal& t) const {
    for (const auto& item : m_items) item->Paint(screen, t);
}

// Consumes every consecutive line whose word is prefix and strips "prefix," from each: "SU,DB,1,2"
// becomes "DB,1,2" with its line number kept. The lines run through the page commands into a
// scratch page, and its items are then moved into the look. Errors go to the outer reader so they
// reach the script's list.
void ReadLook(SimBuild& b, const QString& prefix, Look* look) {
    std::vector<SimLine> lines;
    SimCmd c;
    while (b.Peek(&c) && c.word == prefix) {
        b.Next(&c);
        lines.push_back(SimLine{c.line, c.text.mid(prefix.size() + 1)});
    }
    // No matching lines leaves the look as it was, which then paints nothing.
    if (lines.empty()) return;
    const SimCommandSet* set = SimCommandSet::ForModel(b.Model());
    SimPage holder;
    SimBuild inner(b.terminal, SimSection::Page, lines, &holder);
    SimCmd d;
    while (inner.Next(&d)) {
        // Without a command set for the model every line is rejected.
        const SimCommandFn fn = IsWidgetWord(d.word) || !set ? nullptr : set->Find(d.word, SimSection::Page);
        if (!fn) {
            b.Error(d, QStringLiteral("not a drawing command of a %1 look").arg(prefix));
            continue;
        }
        fn(inner, d);
    }
    for (auto& item : holder.items) look->m_items.push_back(std::move(item));
}

namespace {

// ASCII, the yen sign, the overline and half-width katakana are drawn half width; every other
// character takes two half widths.
bool halfWidth(QChar ch) {
    const char16_t u = ch.unicode();
    return u < 0x80 || u == 0xA5 || u == 0x203E || (u >= 0xFF61 && u <= 0xFF9F);
}

} // namespace

// Width in dots is the sum over the characters of their width at the clamped size plus pitch: "AB"
// at size 2 with pitch 1 gives (16 + 1) * 2 = 34. The clamp keeps a negative pitch or very long
// text within 0 to 2^20.
int TextWidth(const QString& text, int size, int pitch) {
    static constexpr int halfW[4] = {8, 8, 16, 24};
    const int s = std::clamp(size, 0, 3);
    qint64 total = 0;
    for (QChar ch : text) total += (halfWidth(ch) ? halfW[s] : 2 * halfW[s]) + pitch;
    return int(std::clamp<qint64>(total, 0, 1 << 20));
}

// alignment 1 puts the text against the right edge, 2 centres it, and any other value keeps it at
// the left; the text always starts at the box's top.
void TextInBox(SimScreen& screen, const SimTerminal& t, const QRect& box, const QString& text, int size, int pitch,
               int alignment, SimColor fore, SimColor back) {
    const QRect shown = box.intersected(QRect(QPoint(0, 0), screen.Size()));
    if (shown.isEmpty() || text.isEmpty()) return;
    const int w = TextWidth(text, size, pitch);
    int x = box.left();
    // Centring 34 dots in a 100-dot box starts the text 33 dots in; text wider than the box starts
    // left of it and is cut on both sides.
    if (alignment == 1) x = box.left() + box.width() - w;
    else if (alignment == 2) x = box.left() + (box.width() - w) / 2;
    // Drawn on a copy of the box's dots, then put back: the text never spills out.
    SimScreen part(shown.size());
    // The copy holds only the part of the box that is on the screen, so drawing positions are
    // shifted by that part's corner.
    part.Blit(-shown.left(), -shown.top(), screen.Image());
    part.Text(t.Font(), x - shown.left(), box.top() - shown.top(), text, size, pitch, fore, back);
    screen.Blit(shown.left(), shown.top(), part.Image());
}

namespace {

// ----------------------------------------------------------------------- switch

class SimSwitch : public SimItem {
public:
    QRect area;
    // Buzzer mode read from SR.
    int buzzer = 0;     // 0 always, 1 never, 2 on the press only, 3 on the press and when repeating starts
    int trigger = 0;    // the basic actions run on 0 the press, 1 the release
    // Read from ST, 0 to 100; a delay of 5 means the switch acts once it has been held 500 ms.
    int delay = 0;      // 100 ms steps the switch must be held before it acts
    // Set from SA; when false the switch acts once per touch.
    bool repeat = false;
    // basic comes from MA lines and runs on the press or the release depending on trigger; press
    // and release come from SC,MA and SO,MA lines.
    SimActions basic, press, release;
    // normal is drawn while the switch is up and pushed while it is held.
    Look normal, pushed;

    void Paint(SimScreen& screen, const SimTerminal& t) const override { (m_down ? pushed : normal).Paint(screen, t); }
    QRect TouchArea() const override { return area; }

    // The buzzer sounds at once even when the actions wait for the delay; with a delay, only the
    // pushed look is shown until Hold fires.
    void Press(SimTerminal& t, QPoint) override {
        m_down = true;
        m_fired = false;
        if (buzzer != 1) t.Beep();
        if (delay == 0)
            fire(t, 0);
        else
            t.Repaint();
    }

    // heldMs counts from the press. Before the switch has acted, the only thing checked is whether
    // the delay has passed; after that, repeats happen only at or past m_nextRepeat.
    void Hold(SimTerminal& t, int heldMs) override {
        if (!m_down) return;
        if (!m_fired) {
            if (heldMs >= delay * 100) fire(t, heldMs);
            return;
        }
        if (!repeat || heldMs < m_nextRepeat) return;
        // Mode 0 beeps on every repeat, mode 3 only on the first one, and modes 1 and 2 stay
        // silent while repeating.
        if (buzzer == 0 || (buzzer == 3 && !m_repeating)) t.Beep();
        m_repeating = true;
        // Later repeats follow every RepeatCycle() * 100 ms.
        m_nextRepeat = heldMs + t.RepeatCycle() * 100;
        runPress(t, heldMs, true);
    }

    // A switch released before its delay ran no actions, so its release actions are skipped as
    // well and only the normal look is redrawn.
    void Release(SimTerminal& t) override {
        const bool fired = m_fired;
        m_down = false;
        m_fired = false;
        // m_down was cleared above, so the repaint after the release actions shows the normal
        // look.
        if (!fired) return t.Repaint();
        SimActions all;
        if (trigger == 1) all = basic;
        all.insert(all.end(), release.begin(), release.end());
        t.RunActions(all);
    }

private:
    // The first repeat is due RepeatStart() * 1000 ms after the moment the switch acted: acting at
    // 500 ms with a start of 2 gives 2500 ms.
    void fire(SimTerminal& t, int heldMs) {
        m_fired = true;
        m_repeating = false;
        m_nextRepeat = heldMs + t.RepeatStart() * 1000;
        runPress(t, heldMs);
    }
    // Auto-repeat repeats the increments and decrements only; the other actions run once
    // per touch.
    void runPress(SimTerminal& t, int heldMs, bool repeating = false) {
        SimActions all;
        if (trigger == 0) all = basic;
        all.insert(all.end(), press.begin(), press.end());
        if (repeating)
            all.erase(std::remove_if(all.begin(), all.end(),
                                     [](const SimAction& a) { return a.op != u'+' && a.op != u'-'; }),
                      all.end());
        // heldMs lets actions with a second number switch to it once the hold is long enough.
        t.RunActions(all, heldMs);
        // A jump to another page ends the touch: the switch is shown released when its
        // page comes back.
        if (!t.Pressed()) m_down = m_fired = false;
    }

    // True from the press until the release or a page change.
    bool m_down = false;
    // True once the actions ran for this touch; decides whether Release runs anything.
    bool m_fired = false;
    // Tells the buzzer whether the first repeat has already happened.
    bool m_repeating = false;
    // Hold time in ms at which the next repeat is due.
    int m_nextRepeat = 0;
};

// Parses the action starting at field first; on failure the error is reported and the action is
// left out, but the widget keeps reading.
bool readAction(SimBuild& b, const SimCmd& c, int first, SimActions* out) {
    SimAction a;
    QString why;
    if (!SimAction::Parse(c, first, &a, &why)) {
        b.Error(c, why);
        return false;
    }
    out->push_back(std::move(a));
    return true;
}

// SW, SL,x1,y1,x2,y2, SR,n, SI,n, ST,n, SA,n, actions, the two looks, SE
void switchCommand(SimBuild& b, const SimCmd& c) {
    // The SL, SR, SI, ST and SA lines must follow in this order; any bad one abandons the switch
    // and nothing is added.
    if (!c.fields.isEmpty() || c.hasOperand) return b.Error(c, QStringLiteral("SW takes no fields"));
    auto sw = std::make_unique<SimSwitch>();
    SimCmd l;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, rep = 0;
    if (!Take(b, c, QStringLiteral("SL"), 4, &l)) return;
    if (!Coord(b, l, 0, &x1) || !Coord(b, l, 1, &y1) || !Coord(b, l, 2, &x2) || !Coord(b, l, 3, &y2)) return;
    // The corners may come in any order: SL,100,50,10,20 gives the area from (10,20) to (100,50),
    // both corners inclusive.
    sw->area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    if (!Take(b, c, QStringLiteral("SR"), 1, &l) || !IntIn(b, l, 0, 0, 3, &sw->buzzer, "buzzer mode")) return;
    if (!Take(b, c, QStringLiteral("SI"), 1, &l) || !IntIn(b, l, 0, 0, 1, &sw->trigger, "trigger")) return;
    if (!Take(b, c, QStringLiteral("ST"), 1, &l) || !IntIn(b, l, 0, 0, 100, &sw->delay, "delay")) return;
    if (!Take(b, c, QStringLiteral("SA"), 1, &l) || !IntIn(b, l, 0, 0, 1, &rep, "repeat flag")) return;
    sw->repeat = rep == 1;
    // Model 1 has no press or release lists, so SC and SO lines there fall to the last branch and
    // end the switch.
    const bool lists = b.Model() != 1;
    for (;;) {
        if (!b.Peek(&l)) {
            b.Error(c, QStringLiteral("\"SE\" never follows"));
            return;
        }
        if (l.word == u"MA") {
            b.Next(&l);
            readAction(b, l, 0, &sw->basic);
        } else if (lists && (l.word == u"SC" || l.word == u"SO") && l.Field(0) == u"MA") {
            b.Next(&l);
            // Field 0 is "MA", so the action is read from field 1.
            readAction(b, l, 1, l.word == u"SC" ? &sw->press : &sw->release);
        } else if (l.word == u"SU") {
            ReadLook(b, l.word, &sw->normal);
        } else if (l.word == u"SP") {
            ReadLook(b, l.word, &sw->pushed);
        } else if (l.word == u"SE" && l.fields.isEmpty() && !l.hasOperand) {
            b.Next(&l);
            break;
        } else {
            // Not part of a switch: the switch ends here unfinished and the line is read
            // as a command of the page.
            b.Error(c, QStringLiteral("the switch is not closed with \"SE\" before line %1").arg(l.line));
            // The line was only peeked, so the page reader sees it next; the switch built so far
            // is dropped.
            return;
        }
    }
    b.Add(std::move(sw));
}

// ----------------------------------------------------------------------- lamp

class SimLamp : public SimItem {
public:
    // Evaluated on every paint against the terminal's memory, so the lamp follows memory changes
    // as soon as the page is repainted.
    SimCondition condition;
    Look whenTrue, whenFalse;
    void Paint(SimScreen& screen, const SimTerminal& t) const override {
        (condition.Holds(t.Memory()) ? whenTrue : whenFalse).Paint(screen, t);
    }
};

// LP, LM,memory,op,value, LT look, LF look, LE
void lampCommand(SimBuild& b, const SimCmd& c) {
    if (!c.fields.isEmpty() || c.hasOperand) return b.Error(c, QStringLiteral("LP takes no fields"));
    auto lamp = std::make_unique<SimLamp>();
    SimCmd l;
    if (!Take(b, c, QStringLiteral("LM"), 3, &l)) return;
    const QString op = l.Field(1);
    bool numOk = false;
    // The number is parsed before the checks so that a single message covers a bad operator and a
    // bad number.
    const qint64 value = l.Field(2).toLongLong(&numOk);
    if (!RefField(b, l, 0, SimRef::Kind::Counter, &lamp->condition.memory)) return;
    if (op.size() != 1 || !QStringLiteral("=><!").contains(op[0]) || !numOk)
        return b.Error(l, QStringLiteral("LM takes a counter memory, one of = > < ! and a number"));
    // The line is kept for reports about the condition.
    lamp->condition.line = l.line;
    lamp->condition.cmp = op[0];
    lamp->condition.value = value;
    for (;;) {
        // A missing LT or LF is allowed; that look just paints nothing.
        if (!b.Peek(&l)) return b.Error(c, QStringLiteral("\"LE\" never follows"));
        if (l.word == u"LT") {
            ReadLook(b, l.word, &lamp->whenTrue);
        } else if (l.word == u"LF") {
            ReadLook(b, l.word, &lamp->whenFalse);
        } else if (l.word == u"LE" && l.fields.isEmpty() && !l.hasOperand) {
            b.Next(&l);
            break;
        } else {
            // The lamp is dropped and the offending line is left for the page reader.
            return b.Error(c, QStringLiteral("the lamp is not closed with \"LE\" before line %1").arg(l.line));
        }
    }
    b.Add(std::move(lamp));
}

} // namespace

// Both words are registered for the page section whatever the int argument is.
void AddSwitches(SimCommandSet& set, int) {
    set.Add(QStringLiteral("SW"), kPage, switchCommand);
    set.Add(QStringLiteral("LP"), kPage, lampCommand);
}

} // namespace SimWidgetParts
