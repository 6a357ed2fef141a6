#pragma once
#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SimTerminal;

// The terminal's side of the serial line: what a terminal answers to the upload handshake,
// the gaiji upload, the checksum queries and the maintenance line, as a machine that is
// fed the bytes it receives and returns the bytes it sends back. It keeps no clock: every
// answer follows from what came in, so a run is the same each time.
//
// The terminal holds a page area and a bitmap area, erased by "Fpageerase" and
// "Fbiterase"; what a script brings between "FS" and "Fs" goes into them (the lines before
// the first page frame into the bitmap area). On "Fs" the areas are saved and the terminal
// starts again from them: its SimTerminal loads what it received and shows the start page.
class VirtualTerminal {
public:
    explicit VirtualTerminal(int model = 4, QSize screen = QSize(320, 240));
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    // Takes bytes from the line; returns what the terminal sends back (may be empty).
    // A script saved by these bytes is loaded before it returns.
    QByteArray Receive(const QByteArray& bytes);
    // The same in two halves, so that a line sends the answers before the terminal
    // spends its time loading a saved script: Take answers, LoadSaved loads.
    QByteArray Take(const QByteArray& bytes);
    void LoadSaved();
    // The line has been quiet for a while: a KSV730, which takes its script without any
    // handshake, starts from what it received so far. Other models ignore it.
    void Idle();

    // The script the terminal holds now (bitmap area, then page area), and how many times
    // it was saved.
    QByteArray Script() const { return m_bitmapArea + m_pageArea; }
    int Uploads() const { return m_uploads; }
    // True while the terminal is in upload mode (from a framed "Ud" to "Uc").
    bool InUploadMode() const { return m_uploadMode; }
    // The last commands received (up to a thousand), in order (framed ones as the text
    // between STX and ETX; script lines and gaiji records left out), and the frames whose
    // check was wrong.
    const QList<QByteArray>& Commands() const { return m_commands; }
    int BadFrames() const { return m_badFrames; }
    // The maintenance line last received ("FI,...").
    const QByteArray& Maintenance() const { return m_maintenance; }

    // What the terminal answers to "Fb" and "Fc" now ("3fH").
    QByteArray PageChecksumText() const;
    QByteArray GaijiChecksumText() const;

    SimTerminal& Terminal() { return *m_sim; }
    const SimTerminal& Terminal() const { return *m_sim; }
    // Called after each saved script was loaded (and after a KSV730's idle start).
    std::function<void()> OnLoaded;
    // Called after the transfer window's page selection ("MWS,Page,n") showed a page.
    std::function<void()> OnPageShown;
    // Called when the terminal leaves upload mode ("Uc").
    std::function<void()> OnUploadEnd;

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
    static constexpr const char* CommText = "38400,8,N,1";

private:
    enum class Mode { Command, Data, Gaiji };
    void line(const QByteArray& raw, const QByteArray& text, QByteArray& out);
    void command(const QByteArray& text, QByteArray& out);
    void dataLine(const QByteArray& raw, const QByteArray& text, QByteArray& out);
    void gaijiLine(const QByteArray& text, QByteArray& out);
    void save();
    void load();
    void remember(const QByteArray& text);

    int m_model;
    std::unique_ptr<SimTerminal> m_sim;
    Mode m_mode = Mode::Command;
    bool m_uploadMode = false;
    QByteArray m_partial;
    bool m_partialComma = false;  // the line coming in has had its first comma
    bool m_overlong = false;  // the line coming in is too long for any script line
    QByteArray m_bitmapArea, m_pageArea;
    bool m_inPages = false;
    QByteArray m_direct;  // a KSV730's script as it comes
    int m_uploads = 0;
    bool m_loadPending = false;
    QList<QByteArray> m_commands;
    int m_badFrames = 0;
    QByteArray m_maintenance;
    // The gaiji area: 16 rows of two bytes per code received; codes never written read FF.
    std::map<QByteArray, std::vector<quint16>> m_glyphs;
    QByteArray m_glyphCode;
    std::vector<quint16> m_glyphRows;
    bool m_inBitmap = false;
};

// A VirtualTerminal at the far end of a pseudo-terminal: a program (the editor's transfer
// window, vizmo-cli upload) opens SlavePath() as it opens a serial port.
class VirtualTerminalPort {
public:
    explicit VirtualTerminalPort(VirtualTerminal& terminal);
    ~VirtualTerminalPort();
    VirtualTerminalPort(const VirtualTerminalPort&) = delete;
    VirtualTerminalPort& operator=(const VirtualTerminalPort&) = delete;

    // Opens the pseudo-terminal; false with the reason.
    bool Open(QString* why);
    const std::string& SlavePath() const { return m_path; }
    // Serves the line until stop is set (checked every 100 ms) or `until` returns true
    // after some bytes were taken in. After idleMs without a byte the terminal's Idle()
    // runs once.
    void Serve(const std::atomic<bool>& stop, const std::function<bool()>& until = {}, int idleMs = 1000);

private:
    VirtualTerminal& m_terminal;
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};
