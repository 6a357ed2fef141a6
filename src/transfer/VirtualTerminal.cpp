#include "transfer/VirtualTerminal.h"

#include "sim/SimTerminal.h"
#include "transfer/ScriptChecksum.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

QByteArray hex2(quint32 v) {
    static const char digits[] = "0123456789abcdef";
    QByteArray s(2, '0');
    s[0] = digits[(v >> 4) & 0xF];
    s[1] = digits[v & 0xF];
    return s;
}

QByteArray frame(const QByteArray& text) {
    quint8 x = 0;
    for (char c : text) x ^= static_cast<quint8>(c);
    return QByteArray(1, '\x02') + text + QByteArray(1, '\x03') + hex2(x).toUpper();
}

QByteArray answer(const char* text) { return QByteArray(text) + '\r'; }

// What the terminal keeps is bounded by its own memory, whatever comes down the line. A
// script line is a few dozen bytes (16 data codes, a command, a text); each area holds a
// few times the largest page and bitmap data the editor lets through; the commands are
// kept for a look at the last exchanges only.
constexpr qsizetype kLineLimit = 64 * 1024;
constexpr qsizetype kAreaLimit = 8 * 1024 * 1024;
constexpr qsizetype kCommandsKept = 1000;

// Appends a line to an area unless the area is full: the rest of an oversized script is
// lost, as it would be in the terminal's memory.
void keep(QByteArray& area, const QByteArray& raw) {
    if (area.size() + raw.size() <= kAreaLimit) area += raw;
}

// "7F21": the four hexadecimal digits of a JIS code, in upper case; empty when the text
// is not one.
QByteArray jisCode(const QByteArray& s) {
    if (s.size() != 4) return {};
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return s.toUpper();
}

// "P", digits, a comma and "{" at the end: a frame of the page area ("P0,{", "P3,e0{").
bool isPageFrame(const QByteArray& s) {
    if (s.size() < 4 || s.at(0) != 'P' || !s.endsWith('{')) return false;
    qsizetype i = 1;
    while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9') ++i;
    return i > 1 && i < s.size() && s.at(i) == ',';
}

// "C", digits and a comma: the head of a font block, after which the terminal answers
// before the rest of the line comes.
bool isFontHead(const QByteArray& s) {
    if (s.size() < 3 || s.at(0) != 'C' || !s.endsWith(',')) return false;
    for (qsizetype k = 1; k + 1 < s.size(); ++k)
        if (s.at(k) < '0' || s.at(k) > '9') return false;
    return true;
}

const char* modelName(int model) {
    switch (model) {
    case 0: return "KSV730";
    case 1: return "KSV850";
    case 2: return "KSV740";
    case 5: return "KSV640";
    default: return "KSV650";
    }
}

} // namespace

VirtualTerminal::VirtualTerminal(int model, QSize screen)
    : m_model(model), m_sim(std::make_unique<SimTerminal>(model, screen)) {}

VirtualTerminal::~VirtualTerminal() = default;

QByteArray VirtualTerminal::Receive(const QByteArray& bytes) {
    QByteArray out = Take(bytes);
    LoadSaved();
    return out;
}

void VirtualTerminal::LoadSaved() {
    if (!m_loadPending) return;
    m_loadPending = false;
    load();
}

QByteArray VirtualTerminal::Take(const QByteArray& bytes) {
    QByteArray out;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    // Line by line rather than byte by byte: uploads run to megabytes.
    for (qsizetype i = 0; i < n;) {
        const auto* nl = static_cast<const char*>(std::memchr(p + i, '\n', size_t(n - i)));
        const qsizetype end = nl ? nl - p + 1 : n;  // the bytes of the line coming in
        qsizetype from = i;
        if (!m_partialComma) {
            if (const auto* c = static_cast<const char*>(std::memchr(p + i, ',', size_t(end - i)))) {
                // A font block's "C<n>," waits for the terminal before its sizes and data
                // (font blocks stand before the first page frame). Only a line's first
                // comma can end such a head.
                m_partial.append(p + from, c - p + 1 - from);
                from = c - p + 1;
                m_partialComma = true;
                if (m_mode == Mode::Data && !m_inPages && isFontHead(m_partial)) out += answer(ReplyAnswer);
            }
        }
        m_partial.append(p + from, end - from);
        i = end;
        if (!nl) {
            if (m_partial.size() > kLineLimit) {
                m_overlong = true;
                m_partial = m_partial.right(16);
            }
            continue;
        }
        QByteArray raw;
        raw.swap(m_partial);
        m_partialComma = false;
        QByteArray text = raw.chopped(1);
        if (text.endsWith('\r')) text.chop(1);
        if (m_overlong || raw.size() > kLineLimit) {
            // No line of a script is this long: the terminal drops it, but a framed "Ud"
            // at its end still puts it into upload mode.
            m_overlong = false;
            const QByteArray tail = text.right(16);
            if (m_mode != Mode::Command && tail.contains(frame("Ud"))) line(tail, tail, out);
            continue;
        }
        line(raw, text, out);
    }
    return out;
}

void VirtualTerminal::Idle() {
    if (m_model != 0 || m_direct.isEmpty()) return;
    m_pageArea = m_direct;
    m_bitmapArea.clear();
    m_direct.clear();
    ++m_uploads;
    load();
}

void VirtualTerminal::line(const QByteArray& raw, const QByteArray& text, QByteArray& out) {
    // A framed "Ud" puts the terminal into upload mode from wherever it was (the rest of
    // a broken-off script may stand before it on the line).
    if (m_mode != Mode::Command && text.contains(frame("Ud"))) {
        m_mode = Mode::Command;
        remember("Ud");
        m_uploadMode = true;
        return;
    }
    if (m_mode == Mode::Data) return dataLine(raw, text, out);
    if (m_mode == Mode::Gaiji) return gaijiLine(text, out);
    if (text.isEmpty()) return;
    if (text.startsWith('\x02')) {
        const qsizetype etx = text.indexOf('\x03');
        const QByteArray inner = etx < 0 ? text.mid(1) : text.mid(1, etx - 1);
        if (etx < 0 || frame(inner) != text) {
            // A frame that does not check is dropped, as a terminal drops a garbled line.
            ++m_badFrames;
            return;
        }
        command(inner, out);
        return;
    }
    if (m_model == 0 && !m_uploadMode) {
        // The KSV730 takes its script straight, with no handshake: every other line is
        // part of it.
        const bool utility = text == "V" || text == "b" || text == "Q" || text == "J0" || text == "J1";
        if (!utility) {
            keep(m_direct, raw);
            return;
        }
    }
    command(text, out);
}

void VirtualTerminal::remember(const QByteArray& text) {
    if (m_commands.size() >= kCommandsKept) m_commands.removeFirst();
    m_commands.append(text);
}

void VirtualTerminal::command(const QByteArray& text, QByteArray& out) {
    remember(text);
    if (text == "Ud") {
        m_uploadMode = true;
    } else if (text == "Uc") {
        m_uploadMode = false;
        if (OnUploadEnd) OnUploadEnd();
    } else if (text == "FS") {
        out += answer(FsAnswer);
        m_mode = Mode::Data;
        m_inPages = false;
    } else if (text == "FG") {
        out += answer(FgAnswer);
        m_mode = Mode::Gaiji;
    } else if (text == "Fb") {
        out += PageChecksumText() + '\r';
    } else if (text == "Fc") {
        out += GaijiChecksumText() + '\r';
    } else if (text.startsWith("FI,")) {
        m_maintenance = text;
        out += answer(ReplyAnswer);
    } else if (text == "UV" || text == "V") {
        out += frame(QByteArray(modelName(m_model)) + " Virtual") + '\r';
    } else if (text == "UB" || text == "b") {
        out += frame(CommText) + '\r';
    } else if (text.startsWith("MWS,Page,")) {
        // The transfer window's page selection.
        bool ok = false;
        const int page = text.mid(9).toInt(&ok);
        if (ok) {
            LoadSaved();
            if (m_sim->ShowPage(page) && OnPageShown) OnPageShown();
        }
    }
}

void VirtualTerminal::dataLine(const QByteArray& raw, const QByteArray& text, QByteArray& out) {
    if (text == "Fpageerase") {
        remember(text);
        m_pageArea.clear();
        m_inPages = false;
        out += answer(PageErase1Answer);
        out += answer(PageErase2Answer);
    } else if (text == "Fbiterase") {
        remember(text);
        m_bitmapArea.clear();
        out += answer(BitErase1Answer);
        out += answer(BitErase2Answer);
    } else if (text == "Fs") {
        remember(text);
        m_mode = Mode::Command;
        out += answer(SaveBusyAnswer);
        out += answer(SaveEndAnswer);
        save();
    } else {
        // Script lines: those before the first page frame are pictures and fonts.
        if (!m_inPages) m_inPages = isPageFrame(text);
        keep(m_inPages ? m_pageArea : m_bitmapArea, raw);
        if (isPageFrame(text)) out += answer(ReplyAnswer);
    }
}

void VirtualTerminal::gaijiLine(const QByteArray& text, QByteArray& out) {
    if (text == "Fgaijierase") {
        remember(text);
        m_glyphs.clear();
        out += answer(GaijiErase1Answer);
        out += answer(GaijiErase2Answer);
    } else if (text == "Fg") {
        remember(text);
        m_mode = Mode::Command;
        out += answer(GaijiEndAnswer);
    } else if (text.startsWith("STARTCHAR 0x")) {
        // A code that is none leaves its record unstored.
        m_glyphCode = jisCode(text.mid(12));
        m_glyphRows.clear();
        m_inBitmap = false;
    } else if (text == "BITMAP") {
        m_inBitmap = true;
    } else if (text == "ENDCHAR") {
        // Rows a record leaves out stay erased (FF FF).
        std::vector<quint16> rows = m_glyphRows;
        rows.resize(16, 0xFFFF);
        if (!m_glyphCode.isEmpty()) m_glyphs[m_glyphCode] = rows;
        m_glyphCode.clear();
        m_inBitmap = false;
        out += answer(ReplyAnswer);
    } else if (m_inBitmap && m_glyphRows.size() < 16) {
        bool ok = false;
        m_glyphRows.push_back(static_cast<quint16>(text.toUInt(&ok, 16)));
    }
}

QByteArray VirtualTerminal::PageChecksumText() const {
    ScriptChecksum::Calculator calc;
    calc.Add(Script());
    return ScriptChecksum::SumText(calc.Finish().checksum).toLatin1();
}

QByteArray VirtualTerminal::GaijiChecksumText() const {
    // The XOR of the gaiji area's bytes. Unwritten glyphs are FF: 32 of them XOR to 0, as
    // does the even number of FF bytes around the area.
    quint8 x = 0;
    for (const auto& g : m_glyphs)
        for (quint16 row : g.second) x ^= static_cast<quint8>(row >> 8) ^ static_cast<quint8>(row & 0xFF);
    return hex2(x) + "H";
}

void VirtualTerminal::save() {
    ++m_uploads;
    m_loadPending = true;
}

void VirtualTerminal::load() {
    m_sim->Load(Script());
    if (OnLoaded) OnLoaded();
}

// ---------------------------------------------------------------- the pseudo-terminal

VirtualTerminalPort::VirtualTerminalPort(VirtualTerminal& terminal) : m_terminal(terminal) {}

VirtualTerminalPort::~VirtualTerminalPort() {
    for (int fd : {m_master, m_slave})
        if (fd >= 0) ::close(fd);
}

bool VirtualTerminalPort::Open(QString* why) {
    auto fail = [&](const char* step) {
        if (why) *why = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) return fail("posix_openpt");
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) return fail("grantpt");
    const char* name = ::ptsname(m_master);
    if (!name) return fail("ptsname");
    m_path = name;
    // Our own hold on the slave side: between two programs that open the port the line
    // stays up, and it starts raw (no echo, no line editing, no CR/LF translation).
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) return fail("open");
    termios raw{};
    if (::tcgetattr(m_slave, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::cfsetispeed(&raw, B38400);
        ::cfsetospeed(&raw, B38400);
        ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    for (int fd : {m_master, m_slave}) ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return true;
}

void VirtualTerminalPort::Serve(const std::atomic<bool>& stop, const std::function<bool()>& until, int idleMs) {
    if (m_master < 0) return;
    std::vector<char> buf(1 << 16);
    QByteArray pending;
    int quietMs = 0;
    bool idleDone = true;
    while (!stop) {
        pollfd fd{m_master, short(POLLIN | (pending.isEmpty() ? 0 : POLLOUT)), 0};
        const int ready = ::poll(&fd, 1, 100);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (ready == 0) {
            quietMs += 100;
            if (!idleDone && quietMs >= idleMs) {
                idleDone = true;
                m_terminal.Idle();
                if (until && until()) return;
            }
            continue;
        }
        if (fd.revents & POLLIN) {
            const ssize_t n = ::read(m_master, buf.data(), buf.size());
            if (n > 0) {
                quietMs = 0;
                idleDone = false;
                pending += m_terminal.Take(QByteArray(buf.data(), qsizetype(n)));
            }
        }
        while (!pending.isEmpty()) {
            const ssize_t w = ::write(m_master, pending.constData(), size_t(pending.size()));
            if (w <= 0) break;
            pending.remove(0, qsizetype(w));
        }
        // The answers are on their way; now the terminal starts from a saved script.
        m_terminal.LoadSaved();
        if (pending.isEmpty() && until && until()) return;
        if (!(fd.revents & POLLIN) && (fd.revents & (POLLHUP | POLLERR))) {
            // No program has the port open just now (our own hold keeps this rare).
            ::usleep(20000);
        }
    }
}
