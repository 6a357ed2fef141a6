/*
 * Turns memory names from commands into references, then reads and writes the terminal's counter,
 * text, graph and buffer memories through them. Parse builds a SimRef from text. Resolve turns the
 * reference into a memory number, reading an indirect one through its index counter's value at the
 * time of the call. CounterValue and TextValue read through Resolve and give 0 or an empty string
 * when no memory is named. SetCounter and SetText take a plain number and report whether the
 * stored value changed.
 */
#include "sim/SimMemory.h"

#include <climits>

namespace {

// Reads exactly count decimal digits starting at from; an empty or overrunning range, or any
// non-digit, fails.
bool digitsAt(const QString& t, qsizetype from, qsizetype count, int* out) {
    if (from + count > t.size() || count <= 0) return false;
    qint64 v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (t[i] < u'0' || t[i] > u'9') return false;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > INT_MAX) return false;  // no memory has such a number: the name is not one
    }
    *out = int(v);
    return true;
}

} // namespace

SimRef SimRef::Parse(const QString& text, bool* ok) {
    SimRef r;
    *ok = true;
    const QString t = text.trimmed();
    if (t == QStringLiteral("未設定")) return r;
    if (t.compare(u"Page", Qt::CaseInsensitive) == 0) {
        r.kind = Kind::Page;
        return r;
    }
    if (t.compare(u"IO", Qt::CaseInsensitive) == 0) {
        r.kind = Kind::Io;
        return r;
    }
    if (t.compare(u"COM", Qt::CaseInsensitive) == 0) {
        r.kind = Kind::Com;
        return r;
    }
    *ok = false;
    // Example: "MB2S" gives head "MB", n 2, size 4 and form 1; "MB2X" or "MB4" leave ok false.
    if (t.size() < 3) return r;
    const QString head = t.left(2).toUpper();
    if (head == u"MB") {
        int n = 0;
        if (!digitsAt(t, 2, 1, &n) || n > 3) return r;
        r.kind = Kind::Buffer;
        r.index = n;
        if (t.size() == 4) {
            const QChar f = t[3].toUpper();
            if (f == u'S')
                r.bufferForm = 1;
            else if (f == u'C')
                r.bufferForm = 2;
            else
                return r;
        } else if (t.size() != 3) {
            return r;
        }
        *ok = true;
        return r;
    }
    if (head == u"MS")
        r.kind = Kind::Counter;
    else if (head == u"MT")
        r.kind = Kind::Text;
    else if (head == u"MG")
        r.kind = Kind::Graph;
    else
        return r;
    if (t[2] == u'(') {
        // MS(MS005+3)
        int counter = 0, offset = 0;
        // For "MS(MS005+3)": size 11, "MS" at 3, "005" at 5, '+' at 8, then the t.size() - 10
        // offset digits ("3") before ')'. Graphs have no indirect form.
        if (r.kind == Kind::Graph || t.size() < 11 || t.mid(3, 2).toUpper() != u"MS" || !digitsAt(t, 5, 3, &counter) ||
            t[8] != u'+' || !t.endsWith(u')') || !digitsAt(t, 9, t.size() - 10, &offset) || counter > 255)
            return SimRef{};
        r.indirect = true;
        r.indexCounter = counter;
        r.offset = offset;
        r.index = 0;
        *ok = true;
        return r;
    }
    int n = 0;
    if (!digitsAt(t, 2, t.size() - 2, &n)) return SimRef{};
    // Graph memories run 0 to 19, counters and texts 0 to 255.
    if ((r.kind == Kind::Graph && n > 19) || n > 255) return SimRef{};
    r.index = n;
    *ok = true;
    return r;
}

int SimMemory::Resolve(const SimRef& r) const {
    if (r.kind == SimRef::Kind::Unset) return -1;
    if (!r.indirect) return r.index;
    if (r.indexCounter < 0 || r.indexCounter > 255) return -1;
    // Summed in 64 bits so a large counter plus offset cannot overflow. Example: MS005 holding 10
    // with offset 3 names 13.
    const qint64 n = qint64(ms[r.indexCounter].value) + r.offset;
    const int limit = r.kind == SimRef::Kind::Graph ? 20 : 256;
    return n >= 0 && n < limit ? int(n) : -1;
}

qint32 SimMemory::CounterValue(const SimRef& r) const {
    const int i = Resolve(r);
    if (i < 0) return 0;
    switch (r.kind) {
    case SimRef::Kind::Counter: return ms[i].value;
    case SimRef::Kind::Graph: return i < 20 ? mg[i] : 0;
    case SimRef::Kind::Buffer: return buffers[i & 3] ? 1 : 0;
    default: return 0;
    }
}

QString SimMemory::TextValue(const SimRef& r) const {
    const int i = Resolve(r);
    if (i < 0) return {};
    if (r.kind == SimRef::Kind::Text) return mt[i].value;
    if (r.kind == SimRef::Kind::Counter) return QString::number(ms[i].value);
    return {};
}

bool SimMemory::SetCounter(int index, qint64 value) {
    if (index < 0 || index > 255) return false;
    SimCounter& c = ms[index];
    // The limits may be stored in either order.
    const qint64 lo = std::min(c.low, c.high), hi = std::max(c.low, c.high);
    if (c.loop == 1 && hi > lo) {
        const qint64 span = hi - lo + 1;
        // Example with limits 0..9 (span 10): 12 wraps to 0 + (12 - 9 - 1) % 10 = 2, and -1 wraps
        // to 9 - 0 = 9. Mode 2 and a single-value range take the clamp below.
        if (value > hi) value = lo + (value - hi - 1) % span;
        if (value < lo) value = hi - (lo - value - 1) % span;
    } else {
        value = std::clamp(value, lo, hi);
    }
    // Returning false for an unchanged value lets callers act only on real changes.
    if (c.value == value) return false;
    c.value = qint32(value);
    return true;
}

bool SimMemory::SetText(int index, const QString& value) {
    if (index < 0 || index > 255) return false;
    SimTextMemory& m = mt[index];
    QString v = value;
    if (m.length > 0 && v.size() > m.length) v.truncate(m.length);
    if (m.value == v) return false;
    m.value = v;
    return true;
}
