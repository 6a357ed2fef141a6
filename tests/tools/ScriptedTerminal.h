#pragma once
// A KSV terminal, or a KSV-DX27 data writer, at the far end of a pseudo-terminal. The
// program under test opens DevicePath() (the slave side, as a user opens /dev/ttyUSB0);
// this object answers on the master side from its own thread with the lines a terminal
// gives, records every byte it receives, and can be told to fall silent, answer wrongly,
// hang up or stop reading at any step.
//
// Header-only so that the tests and the benchmark share it without a library.
//
// Made while a VirtualClock is current, the terminal keeps that clock's time (its delays,
// its line rate and the moments it records) and tells the clock when it is waiting.

#include "tools/VirtualClock.h"

#include <QByteArray>
#include <QList>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vizmo_test {

class ScriptedTerminal : private VirtualClock::Party {
public:
    enum class Role { Terminal, Writer };

    // The points where the terminal answers. Steps with two answer lines have one step
    // per line.
    enum class Step {
        FS,            // "FS"
        PageErase1,    // "Fpageerase", first and second line
        PageErase2,
        BitErase1,     // "Fbiterase"
        BitErase2,
        Reply,         // in the script: a page frame line, or "C<n>," of a font block
        SaveBusy,      // "Fs": a progress line ...
        SaveEnd,       // ... and "Data Save End"
        FG,            // "FG"
        GaijiErase1,   // "Fgaijierase"
        GaijiErase2,
        GaijiRecord,   // after each record's ENDCHAR
        GaijiEnd,      // "Fg": "Gaiji Save End"
        Fb,            // page checksum
        Fc,            // gaiji checksum
        Maintenance,   // "FI,..."
        Version,       // "UV" / "V"
        Comm,          // "UB" / "b"
        Calibrate,     // "UQ" / "Q" (terminal)
        WriterData,    // writer "S": "data1"/"data2" ...
        WriterFirm,    // ... and "firm ..."
        WriterFS,      // writer "FS"
        WriterErase,   // writer "E": "DATA ERASE END"
        WriterList,    // writer "L": the listing
        WriterQuit,    // writer "Q"
    };
    enum class Act { Answer, Silent, HangUp, StopReading };

    // The terminal's own lines.
    static constexpr const char* FsAnswer = "Data Load Start";
    static constexpr const char* PageErase1Answer = "Page Erase Start";
    static constexpr const char* PageErase2Answer = "Page Erase End";
    static constexpr const char* BitErase1Answer = "Bitmap Erase Start";
    static constexpr const char* BitErase2Answer = "Bitmap Erase End";
    static constexpr const char* ReplyAnswer = "OK";
    static constexpr const char* SaveBusyAnswer = "Data Saving";
    static constexpr const char* SaveEndAnswer = "Data Save End";
    static constexpr const char* FgAnswer = "Gaiji Load Start";
    static constexpr const char* GaijiErase1Answer = "Gaiji Erase Start";
    static constexpr const char* GaijiErase2Answer = "Gaiji Erase End";
    static constexpr const char* GaijiEndAnswer = "Gaiji Save End";
    static constexpr const char* VersionText = "KSV850 Ver1.20";
    static constexpr const char* CommText = "38400,8,N,1";
    static constexpr const char* FirmAnswer = "firm KSV-DX27 Ver1.00";

    explicit ScriptedTerminal(Role role = Role::Terminal)
        : m_role(role), m_clock(VirtualClock::Current()), m_lineRate(m_clock ? FollowLine : 0) {
        termios raw{};
        cfmakeraw(&raw);
        cfsetispeed(&raw, B38400);
        cfsetospeed(&raw, B38400);
        char name[256] = {0};
        if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) return;
        m_path = name;
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        if (pipe2(m_wake, O_CLOEXEC) != 0) m_wake[0] = m_wake[1] = -1;
        // A program the test starts (vizmo-cli) must not inherit the master side: while
        // it holds it, closing ours would not hang the line up.
        for (int fd : {m_master, m_slave}) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
        if (m_clock) m_clock->Register(this, m_path);
        m_thread = std::thread([this] { run(); });
    }

    ~ScriptedTerminal() override {
        if (m_clock) m_clock->Unregister(this);
        m_stop = true;
        poke();
        if (m_thread.joinable()) m_thread.join();
        for (int fd : {m_master, m_slave, m_wake[0], m_wake[1]})
            if (fd >= 0) ::close(fd);
    }

    ScriptedTerminal(const ScriptedTerminal&) = delete;
    ScriptedTerminal& operator=(const ScriptedTerminal&) = delete;

    bool ok() const { return !m_path.empty() && m_thread.joinable(); }
    // The device path to open (the pseudo-terminal's slave, /dev/pts/N).
    const std::string& DevicePath() const { return m_path; }

    // ---- faults ----
    // What to do at a step: occurrence 1 is the first time the step is reached, 0 every time.
    void Set(Step step, Act act, int occurrence = 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rules.push_back({step, occurrence, act, {}, false, 0});
    }
    // Answer with these bytes instead (sent as they are: add "\r" for a whole line).
    void SetAnswer(Step step, const QByteArray& bytes, int occurrence = 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rules.push_back({step, occurrence, Act::Answer, bytes, true, 0});
    }
    // Answer after a delay.
    void SetDelay(Step step, int ms, int occurrence = 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rules.push_back({step, occurrence, Act::Answer, {}, false, ms});
    }
    // Hang up (close the master side) once this many script bytes arrived.
    void HangUpAfterData(qint64 bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hangUpAfter = bytes;
    }
    // Stop reading once this many script bytes arrived (the sender's writes stall).
    void StopReadingAfterData(qint64 bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopReadingAfter = bytes;
    }
    // Reading again after StopReading (the test frees the line).
    void ResumeReading() {
        m_reading = true;
        poke();
    }
    // The writer answers "S" with "data2" (full).
    void SetWriterFull(bool full) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writerFull = full;
    }
    // Sends bytes unasked (garbage, a stray line).
    void Inject(const QByteArray& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        queue(bytes, 0);
        poke();
    }
    // Reads the line no faster than this many bits a second (ten bits a byte), as a
    // terminal behind a real line at that rate would; 0 reads at once; FollowLine (the
    // default under a virtual clock) takes the bit rate the program set on the line.
    static constexpr int FollowLine = -1;
    void SetLineRate(int bitsPerSecond) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lineRate = bitsPerSecond;
    }
    // Closes the master side now.
    void HangUp() {
        m_hangUpNow = true;
        poke();
    }

    // ---- what arrived ----
    QByteArray Received() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    // The script as received: the raw bytes of every line between the erase answers
    // and "Fs" (terminal), or between "FS" and "Fs" (writer).
    QByteArray ScriptData() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data;
    }
    // The command lines in order (framed ones as their text between STX and ETX,
    // script and gaiji record lines left out).
    QList<QByteArray> Commands() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    int BadFrames() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_badFrames;
    }
    int GaijiRecords() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_gaijiRecords;
    }
    // The bit rate of the line (as the program set it) when each command arrived.
    std::vector<std::pair<QByteArray, int>> CommandSpeeds() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_speeds;
    }
    int CurrentSpeed() const { return speedOf(m_slave); }
    bool HungUp() const { return m_hungUp; }
    using Clock = std::chrono::steady_clock;
    // Now on the terminal's clock: real time, or the virtual clock's milliseconds.
    Clock::time_point Now() const {
        if (m_clock) return Clock::time_point(std::chrono::milliseconds(m_clock->NowMs()));
        return Clock::now();
    }
    // When the line was closed / when reading stopped (the epoch when it did not happen).
    Clock::time_point HungUpAt() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_hungUpAt;
    }
    Clock::time_point StoppedReadingAt() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stoppedAt;
    }
    // When the terminal reached a step (whatever it then did: answered, fell silent, hung
    // up), occurrence 1 being the first time; the epoch when it did not.
    Clock::time_point StepAt(Step step, int occurrence = 1) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_stepTimes.find(step);
        if (it == m_stepTimes.end() || occurrence < 1 || size_t(occurrence) > it->second.size()) return {};
        return it->second[size_t(occurrence - 1)];
    }
    // When a command line (as Commands() lists it) arrived, occurrence 1 being the first.
    Clock::time_point CommandAt(const QByteArray& text, int occurrence = 1) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        int seen = 0;
        for (qsizetype i = 0; i < m_commands.size(); ++i)
            if (m_commands[i] == text && ++seen == occurrence) return m_commandTimes[size_t(i)];
        return {};
    }
    // The checksum answers this terminal would give now ("3fH").
    QByteArray PageChecksumText() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return hex2(pageChecksum()) + "H";
    }
    QByteArray GaijiChecksumText() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return hex2(gaijiChecksum()) + "H";
    }

    // Waits until the script data holds at least `bytes` bytes (false after timeoutMs).
    bool WaitForData(qsizetype bytes, int timeoutMs) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_data.size() >= bytes; });
    }

    // Waits until nothing has arrived for quietMs, nothing waits on the line to be read and
    // nothing read is still being taken in (at most timeoutMs in all). On a loaded machine
    // this thread may sit unscheduled for a while with bytes in the line: a quiet spell
    // alone would not mean that everything was received.
    void Settle(int quietMs = 150, int timeoutMs = 20000) {
        if (m_clock) {
            settleByCount(timeoutMs);
            return;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        qsizetype last = -1;
        while (std::chrono::steady_clock::now() < end) {
            qsizetype now;
            int pending = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);  // the line closes under it
                now = m_received.size();
                if (m_master < 0 || !m_reading || ::ioctl(m_master, FIONREAD, &pending) != 0) pending = 0;
            }
            if (now == last && pending == 0 && m_taking == 0) return;
            last = pending == 0 && m_taking == 0 ? now : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        }
    }

private:
    enum class Mode { Command, Data, Gaiji };

    // Under a virtual clock: everything the link handed out was read (or nobody reads),
    // the time moving on meanwhile as the line brings the bytes.
    void settleByCount(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        m_clock->WaitFor(
            [&] {
                if (std::chrono::steady_clock::now() >= end) return true;
                const VirtualClock::Port port = m_clock->PortState(m_path);
                std::lock_guard<std::mutex> lock(m_mutex);
                if (port.drops != m_dropsSeen) {
                    poke();
                    return false;
                }
                return m_taking == 0 && (!m_reading || m_master < 0 || m_taken + m_dropped >= port.handedOut);
            },
            24 * 3600 * 1000);
    }

    // The link's device threw away what it held: of the bytes handed out, those neither
    // taken nor still waiting in the line never come. Done on the terminal's own thread,
    // the only reader of the line (m_mutex held).
    void syncDrops() {
        if (!m_clock || m_master < 0) return;
        const VirtualClock::Port port = m_clock->PortState(m_path);
        if (port.drops == m_dropsSeen) return;
        int waiting = 0;
        if (::ioctl(m_master, FIONREAD, &waiting) != 0) waiting = 0;
        m_dropsSeen = port.drops;
        m_dropped = std::max<qint64>(0, port.handedOut - m_taken - waiting);
    }

    // ---- the virtual clock's questions (its thread; takes m_mutex) ----

    bool Idle(const VirtualClock& clock) override {
        const VirtualClock::Port port = clock.PortState(m_path);
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto now = Now();
        if (m_hangUpNow && !m_hungUp) return false;  // hanging up just now
        if (m_taking != 0) return false;
        if (port.drops != m_dropsSeen && m_master >= 0) {
            poke();  // the terminal's thread counts what the drop took
            return false;
        }
        if (!m_out.empty() && m_out.front().due <= now) return false;
        // Until the program has seen it (a later opening of the same name is another
        // terminal's, on a new pseudo-terminal that got the number).
        if (m_hungUp) return !port.open || port.opens != m_opensAtHangUp;
        const bool taking = m_reading && !lineBusy(now);
        if (taking && (m_taken + m_dropped < port.handedOut || port.queued > 0)) return false;
        if (port.open && port.takenIn < m_written) return false;
        return true;
    }

    qint64 NextEventMs(const VirtualClock& clock) override {
        const VirtualClock::Port port = clock.PortState(m_path);
        std::lock_guard<std::mutex> lock(m_mutex);
        qint64 next = VirtualClock::Never;
        if (!m_out.empty()) next = msOf(m_out.front().due);
        if (m_reading && lineRate() > 0 && (m_taken + m_dropped < port.handedOut || port.queued > 0))
            next = std::min(next, static_cast<qint64>(std::ceil(m_lineFreeAt)));
        return next;
    }

    void TimeMoved() override { poke(); }

    std::string State(const VirtualClock& clock) override {
        const VirtualClock::Port port = clock.PortState(m_path);
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_path + " open=" + std::to_string(port.open) + " out=" + std::to_string(port.handedOut) +
               " taken=" + std::to_string(m_taken) + " queued=" + std::to_string(port.queued) +
               " in=" + std::to_string(port.takenIn) + " written=" + std::to_string(m_written) +
               " pending=" + std::to_string(m_out.size()) + " reading=" + std::to_string(m_reading.load()) +
               " hung=" + std::to_string(m_hungUp.load()) + " taking=" + std::to_string(m_taking.load()) +
               " rate=" + std::to_string(lineRate());
    }

    static qint64 msOf(Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    }
    // The bit rate the terminal reads at (0: at once).
    int lineRate() const {
        if (m_lineRate != FollowLine) return m_lineRate;
        const int speed = speedOf(m_slave);
        return speed > 0 ? speed : 0;
    }
    // At a limited line rate, the line is still bringing the last bytes read.
    bool lineBusy(Clock::time_point now) const {
        return lineRate() > 0 && static_cast<double>(msOf(now)) < m_lineFreeAt;
    }
    struct Rule {
        Step step;
        int occurrence;
        Act act;
        QByteArray bytes;
        bool custom;
        int delayMs;
    };
    struct Pending {
        std::chrono::steady_clock::time_point due;
        QByteArray bytes;
    };

    static QByteArray hex2(quint32 v) {
        static const char digits[] = "0123456789abcdef";
        QByteArray s(2, '0');
        s[0] = digits[(v >> 4) & 0xF];
        s[1] = digits[v & 0xF];
        return s;
    }

    static int speedOf(int fd) {
        termios t{};
        if (fd < 0 || tcgetattr(fd, &t) != 0) return 0;
        switch (cfgetospeed(&t)) {
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        default: return -1;
        }
    }

    void poke() {
        if (m_wake[1] >= 0) {
            const char c = 1;
            [[maybe_unused]] ssize_t n = ::write(m_wake[1], &c, 1);
        }
    }

    // ---- answering (m_mutex held) ----

    void queue(const QByteArray& bytes, int delayMs) {
        m_out.push_back({Now() + std::chrono::milliseconds(delayMs), bytes});
    }

    // The rule for this occurrence of the step, if any.
    const Rule* ruleFor(Step step, int occurrence) const {
        const Rule* found = nullptr;
        for (const Rule& r : m_rules)
            if (r.step == step && (r.occurrence == 0 || r.occurrence == occurrence)) found = &r;
        return found;
    }

    // Answers a step with its line (text + CR), unless a rule says otherwise. False when
    // the terminal hung up or stopped.
    bool answer(Step step, const QByteArray& text) {
        const int n = ++m_stepCount[step];
        m_stepTimes[step].push_back(Now());
        const Rule* rule = ruleFor(step, n);
        if (!rule) {
            queue(text + "\r", 0);
            return true;
        }
        switch (rule->act) {
        case Act::Answer: queue(rule->custom ? rule->bytes : text + "\r", rule->delayMs); return true;
        case Act::Silent: return true;
        case Act::HangUp: m_hangUpNow = true; return false;
        case Act::StopReading:
            m_reading = false;
            m_stoppedAt = Now();
            return false;
        }
        return true;
    }

    static QByteArray frame(const QByteArray& text) {
        quint8 x = 0;
        for (char c : text) x ^= static_cast<quint8>(c);
        QByteArray hex = hex2(x).toUpper();
        return QByteArray(1, '\x02') + text + QByteArray(1, '\x03') + hex;
    }

    // The page checksum over the received script: CRC-32 (zlib) of the lines from the
    // first page frame ("P<digits>,...{") on, each line followed by CR LF.
    quint32 pageChecksum() const {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        quint32 crc = 0xFFFFFFFFu;
        bool inPages = false;
        QList<QByteArray> lines = m_data.split('\n');
        if (m_data.endsWith('\n')) lines.removeLast();  // nothing after the last LF
        for (QByteArray line : lines) {
            if (line.endsWith('\r')) line.chop(1);
            if (!inPages) inPages = isPageFrame(line);
            if (!inPages) continue;
            line += "\r\n";
            for (char ch : line) crc = table[(crc ^ static_cast<quint8>(ch)) & 0xFF] ^ (crc >> 8);
        }
        return crc ^ 0xFFFFFFFFu;
    }

    static bool isPageFrame(const QByteArray& s) {
        if (s.size() < 4 || s.at(0) != 'P' || !s.endsWith('{')) return false;
        qsizetype i = 1;
        while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9') ++i;
        return i > 1 && i < s.size() && s.at(i) == ',';
    }

    // XOR of the glyph bytes of the gaiji area (unset glyphs are FF, 32 of them XOR to 0).
    quint8 gaijiChecksum() const {
        quint8 x = 0;
        for (const auto& g : m_glyphs)
            for (quint16 row : g.second) x ^= static_cast<quint8>(row >> 8) ^ static_cast<quint8>(row & 0xFF);
        return x;
    }

    void command(const QByteArray& line) {
        m_commands.append(line);
        m_commandTimes.push_back(Now());
        m_speeds.emplace_back(line, speedOf(m_slave));
    }

    void terminalLine(const QByteArray& raw, const QByteArray& line) {
        // A framed "Ud" starts upload mode again from wherever the terminal was (the
        // rest of a broken-off script may still stand before it on the line).
        if (m_mode != Mode::Command && line.contains(frame("Ud"))) {
            m_mode = Mode::Command;
            command("Ud");
            return;
        }
        if (m_mode == Mode::Data) {
            if (line == "Fpageerase") {
                command(line);
                answer(Step::PageErase1, PageErase1Answer) && answer(Step::PageErase2, PageErase2Answer);
            } else if (line == "Fbiterase") {
                command(line);
                answer(Step::BitErase1, BitErase1Answer) && answer(Step::BitErase2, BitErase2Answer);
            } else if (line == "Fs") {
                command(line);
                m_mode = Mode::Command;
                if (m_role == Role::Terminal)
                    answer(Step::SaveBusy, SaveBusyAnswer) && answer(Step::SaveEnd, SaveEndAnswer);
            } else {
                m_data += raw;
                if (m_hangUpAfter >= 0 && m_data.size() >= m_hangUpAfter) m_hangUpNow = true;
                if (m_stopReadingAfter >= 0 && m_data.size() >= m_stopReadingAfter) {
                    m_reading = false;
                    m_stoppedAt = Now();
                    m_stopReadingAfter = -1;  // once
                }
                if (isPageFrame(line)) answer(Step::Reply, ReplyAnswer);
            }
            return;
        }
        if (m_mode == Mode::Gaiji) {
            if (line == "Fgaijierase") {
                command(line);
                m_glyphs.clear();
                answer(Step::GaijiErase1, GaijiErase1Answer) && answer(Step::GaijiErase2, GaijiErase2Answer);
            } else if (line == "Fg") {
                command(line);
                m_mode = Mode::Command;
                if (m_role == Role::Terminal) answer(Step::GaijiEnd, GaijiEndAnswer);
            } else if (line.startsWith("STARTCHAR 0x")) {
                m_glyphCode = line.mid(12);
                m_glyphRows.clear();
                m_inBitmap = false;
            } else if (line == "BITMAP") {
                m_inBitmap = true;
            } else if (line == "ENDCHAR") {
                ++m_gaijiRecords;
                std::vector<quint16> rows = m_glyphRows;
                rows.resize(16, 0);
                m_glyphs[m_glyphCode] = rows;
                m_inBitmap = false;
                if (m_role == Role::Terminal) answer(Step::GaijiRecord, ReplyAnswer);
            } else if (m_inBitmap) {
                bool ok = false;
                m_glyphRows.push_back(static_cast<quint16>(line.toUInt(&ok, 16)));
            }
            return;
        }

        if (line.isEmpty()) return;
        QByteArray text = line;
        if (line.startsWith('\x02')) {
            const qsizetype etx = line.indexOf('\x03');
            if (etx < 0 || line.size() != etx + 3 || frame(line.mid(1, etx - 1)) != line) ++m_badFrames;
            text = etx < 0 ? line.mid(1) : line.mid(1, etx - 1);
        }
        command(text);
        if (m_role == Role::Writer) {
            writerCommand(text);
            return;
        }
        if (text == "FS") {
            if (answer(Step::FS, FsAnswer)) {
                m_mode = Mode::Data;
                m_data.clear();
            }
        } else if (text == "FG") {
            if (answer(Step::FG, FgAnswer)) m_mode = Mode::Gaiji;
        } else if (text == "Fb") {
            answer(Step::Fb, hex2(pageChecksum()) + "H");
        } else if (text == "Fc") {
            answer(Step::Fc, hex2(gaijiChecksum()) + "H");
        } else if (text.startsWith("FI,")) {
            answer(Step::Maintenance, ReplyAnswer);
        } else if (text == "UV" || text == "V") {
            answer(Step::Version, frame(VersionText));
        } else if (text == "UB" || text == "b") {
            answer(Step::Comm, frame(CommText));
        } else if (text == "UQ" || text == "Q") {
            answer(Step::Calibrate, "Calibration Start");
        }
    }

    void writerCommand(const QByteArray& text) {
        if (text == "S") {
            answer(Step::WriterData, m_writerFull ? "data2" : "data1") && answer(Step::WriterFirm, FirmAnswer);
        } else if (text == "FS") {
            if (answer(Step::WriterFS, FsAnswer)) {
                m_mode = Mode::Data;
                m_data.clear();
            }
        } else if (text == "FG") {
            m_mode = Mode::Gaiji;
        } else if (text == "E") {
            answer(Step::WriterErase, "DATA ERASE END");
        } else if (text == "L") {
            answer(Step::WriterList, "No.1 SAMPLE 12345 bytes") && answer(Step::WriterList, "No.2 PLANT 2345 bytes");
        } else if (text == "Q") {
            answer(Step::WriterQuit, "Bye");
        }
    }

    void received(const char* bytes, ssize_t n) {
        std::lock_guard<std::mutex> lock(m_mutex);
        struct Notify {
            std::condition_variable& cv;
            ~Notify() { cv.notify_all(); }
        } notify{m_arrived};
        m_taken += n;
        if (const int rate = lineRate(); rate > 0) {
            // A line that stayed busy goes on from where it was (the clock moves in whole
            // milliseconds; the line does not).
            const double now = double(msOf(Now()));
            const double from = now - m_lineFreeAt < 1.0 ? m_lineFreeAt : now;
            m_lineFreeAt = from + double(n) * 10000.0 / rate;
        }
        m_received.append(bytes, n);
        ssize_t i = 0;
        while (i < n) {
            const char* lf = static_cast<const char*>(std::memchr(bytes + i, '\n', size_t(n - i)));
            if (!lf) {
                m_raw.append(bytes + i, n - i);
                break;
            }
            const ssize_t end = lf - bytes + 1;
            m_raw.append(bytes + i, end - i);
            i = end;
            QByteArray raw;
            raw.swap(m_raw);
            QByteArray line = raw.chopped(1);
            if (line.endsWith('\r')) line.chop(1);
            m_fontAnswered = false;
            terminalLine(raw, line);
            if (m_hangUpNow || !m_reading) {
                // Bytes after this point are not taken in.
                m_received.chop(n - i);
                return;
            }
        }
        // A font block's "C<n>," waits for its answer before the line goes on.
        if (m_mode == Mode::Data && !m_fontAnswered && m_raw.size() >= 3 && m_raw.at(0) == 'C' && m_raw.endsWith(',')) {
            bool digits = true;
            for (qsizetype k = 1; k + 1 < m_raw.size(); ++k) digits = digits && m_raw.at(k) >= '0' && m_raw.at(k) <= '9';
            if (digits) {
                m_fontAnswered = true;
                answer(Step::Reply, ReplyAnswer);
            }
        }
    }

    void run() {
        std::vector<char> buf(1 << 16);
        while (!m_stop) {
            if (m_hangUpNow) {
                bool open = false;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    open = m_master >= 0;
                    if (open) {
                        // What was said before the hang-up still goes out.
                        const auto now = Now();
                        for (const Pending& p : m_out)
                            if (p.due <= now) {
                                const ssize_t w = ::write(m_master, p.bytes.constData(), p.bytes.size());
                                if (w > 0) m_written += w;
                            }
                        m_out.clear();
                    }
                }
                if (open) {
                    // Let the other side read it first: a hang-up throws away what is still
                    // waiting in the line. The lock is not held meanwhile, so the program's
                    // side (which asks this terminal whether it is idle) goes on reading;
                    // a sanitizer build on a busy machine can take seconds to get there.
                    // (The line delivers asynchronously: give it a moment first.)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    for (int waited = 0; waited < 20000; waited += 5) {
                        int pending = 0;
                        if (::ioctl(m_slave, FIONREAD, &pending) != 0 || pending == 0) break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                }
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_master >= 0) {
                    if (m_clock) m_opensAtHangUp = m_clock->PortState(m_path).opens;
                    ::close(m_master);
                    m_master = -1;
                    m_hungUpAt = Now();
                }
                m_hungUp = true;
            }
            int timeout = 50;
            bool wantOut = false;
            bool wantIn = m_reading;
            size_t readSize = buf.size();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                syncDrops();
                const auto now = Now();
                if (!m_out.empty()) {
                    const auto due = m_out.front().due;
                    if (due <= now)
                        wantOut = true;
                    else if (!m_clock)
                        timeout = std::min<int>(timeout, int(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()) + 1);
                }
                if (const int rate = lineRate(); rate > 0) {
                    // A tenth of a second of the line at a time.
                    readSize = std::max<size_t>(1, size_t(rate) / 100);
                    if (lineBusy(now)) {
                        wantIn = false;
                        if (!m_clock) timeout = std::min<int>(timeout, int(m_lineFreeAt - double(msOf(now))) + 1);
                    }
                }
            }
            pollfd fds[2] = {{m_wake[0], POLLIN, 0}, {m_master, short((wantIn ? POLLIN : 0) | (wantOut ? POLLOUT : 0)), 0}};
            const int nfds = m_master >= 0 ? 2 : 1;
            if (::poll(fds, nfds, timeout) < 0) continue;
            if (fds[0].revents & POLLIN) {
                char drain[64];
                [[maybe_unused]] ssize_t d = ::read(m_wake[0], drain, sizeof drain);
            }
            if (m_master < 0) continue;
            if (wantIn && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                ++m_taking;
                const ssize_t n = ::read(m_master, buf.data(), readSize);
                if (n > 0) received(buf.data(), n);
                --m_taking;
                if (n < 0 && errno == EIO)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // no slave open just now
            }
            if (m_hangUpNow) continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto now = Now();
            while (!m_out.empty() && m_out.front().due <= now) {
                Pending& p = m_out.front();
                const ssize_t w = ::write(m_master, p.bytes.constData(), p.bytes.size());
                if (w <= 0) break;
                m_written += w;
                if (w < p.bytes.size()) {
                    p.bytes.remove(0, w);
                    break;
                }
                m_out.pop_front();
            }
        }
    }

    Role m_role;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    std::string m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangUpNow{false};
    std::atomic<bool> m_hungUp{false};
    std::atomic<bool> m_reading{true};
    std::atomic<int> m_taking{0};  // bytes read from the line and not yet taken in

    VirtualClock* m_clock = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    qint64 m_taken = 0;    // bytes read from the line
    qint64 m_written = 0;  // bytes written to the line
    int m_lineRate = 0;
    double m_lineFreeAt = 0;
    int m_opensAtHangUp = 0;
    int m_dropsSeen = 0;
    qint64 m_dropped = 0;  // bytes handed out to this terminal that the device threw away  // ms on Now()'s scale
    std::vector<Rule> m_rules;
    std::map<Step, int> m_stepCount;
    std::map<Step, std::vector<Clock::time_point>> m_stepTimes;
    std::vector<Clock::time_point> m_commandTimes;
    std::deque<Pending> m_out;
    Mode m_mode = Mode::Command;
    QByteArray m_received, m_raw, m_data;
    QList<QByteArray> m_commands;
    std::vector<std::pair<QByteArray, int>> m_speeds;
    int m_badFrames = 0;
    bool m_fontAnswered = false;
    qint64 m_hangUpAfter = -1;
    qint64 m_stopReadingAfter = -1;
    bool m_writerFull = false;
    Clock::time_point m_hungUpAt{}, m_stoppedAt{};
    // gaiji area
    std::map<QByteArray, std::vector<quint16>> m_glyphs;
    QByteArray m_glyphCode;
    std::vector<quint16> m_glyphRows;
    bool m_inBitmap = false;
    int m_gaijiRecords = 0;
};

} // namespace vizmo_test
