#pragma once
#include "sim/SimAction.h"
#include "sim/SimMedia.h"
#include "sim/SimMemory.h"
#include "sim/SimScreen.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class SimFontRom;
struct SimPage;
struct SimScript;

// A terminal of one model running a download script: its memories, pages, touch panel,
// I/O port, buzzer and clock. It reads the script as the terminal would, command by
// command, and draws into its own display memory. Time is the caller's: nothing runs
// unless Advance is called, so every run is repeatable.
class SimTerminal {
public:
    // model: the project's model code (0 KSV730, 1 and 4 KSV850/KSV650, 2 KSV740, 5 KSV640).
    explicit SimTerminal(int model = 4, QSize screen = QSize(320, 240));
    ~SimTerminal();
    SimTerminal(const SimTerminal&) = delete;
    SimTerminal& operator=(const SimTerminal&) = delete;

    // Forgets everything and reads a whole script; then shows the start page. False when
    // any line could not be read (Errors() says which); the rest still runs.
    bool Load(const QByteArray& script);
    const QStringList& Errors() const { return m_errors; }
    int Model() const { return m_model; }
    QSize ScreenSize() const { return m_screen.Size(); }

    // --- pages ---
    std::vector<int> Pages() const;
    int CurrentPage() const { return m_current; }
    int StartPage() const { return m_startPage; }
    // Opens a page as a jump does: its entry actions run and it is drawn. False when
    // the script sent no such page (the screen then stays as it is).
    bool ShowPage(int slot);
    const QImage& Screen() const { return m_screen.Image(); }

    // --- touch panel, time, I/O ---
    void Press(QPoint p);
    void Release();
    bool Pressed() const { return m_pressed != nullptr; }
    // Lets time pass in 100 ms steps: auto-repeat, delayed I/O actions, counter handlers
    // and the clock.
    void Advance(int ms);
    QDateTime Clock() const { return m_clock; }
    void SetClock(const QDateTime& t);
    quint8 Inputs() const { return m_inputs; }
    void SetInput(int bit, bool high);
    quint8 Outputs() const { return m_outputs; }
    int BeepCount() const { return m_beeps; }
    const QStringList& SerialOut() const { return m_serialOut; }

    // --- memories ---
    const SimMemory& Memory() const { return m_memory; }
    // "MS001" = "5", "MT003" = "abc": set as a host would, then the page reacts. False
    // with the reason for an unknown memory or a value a counter cannot hold.
    bool SetMemory(const QString& name, const QString& value, QString* why);
    // All memories that differ from zero or empty, and the terminal's state, as JSON.
    QJsonObject Dump() const;
    // Called after every change of what the screen shows.
    std::function<void()> OnChanged;

    // --- for the command readers and the widgets ---
    void AddError(const QString& e) { m_errors << e; }
    SimColor ColorOfCode(const QString& code, bool* ok) const;
    const SimFontRom& Font() const;
    SimMedia& Media() { return m_media; }
    const SimMedia& Media() const { return m_media; }
    SimMemory& MutableMemory() { return m_memory; }
    // Runs actions (heldMs: how long the switch that runs them has been held, for the
    // accelerated increments); then the counter handlers and the page jump they ask for.
    void RunActions(const SimActions& actions, int heldMs = 0);
    void Beep() { ++m_beeps; }
    // The auto-repeat settings: delay before repeating (s), interval (100 ms), time to the
    // second increment (s).
    int RepeatStart() const { return m_arStart; }
    int RepeatCycle() const { return m_arCycle; }
    int RepeatChange() const { return m_arChange; }
    void SetAutoRepeat(int cycle, int start, int change);
    void SetStartPage(int page) { m_startPage = page; }
    void SetWideContrast(bool on) { m_wideContrast = on; }
    // Draws the current page again.
    void Repaint();

private:
    void runAction(const SimAction& a, int heldMs);
    void runHandlers();
    void checkIo();
    void enterPage(int slot);
    void readSection(const std::vector<struct SimLine>& lines, int section, SimPage* page);

    int m_model;
    SimScreen m_screen;
    QStringList m_errors;
    SimMemory m_memory;
    SimMedia m_media;
    std::map<int, std::unique_ptr<SimPage>> m_pages;
    int m_current = 0;
    int m_startPage = 0;
    int m_pendingPage = 0;
    int m_arCycle = 1, m_arStart = 2, m_arChange = 5;
    bool m_wideContrast = false;
    class SimItem* m_pressed = nullptr;
    int m_heldMs = 0;
    int m_clockMs = 0;
    QDateTime m_clock;
    quint8 m_inputs = 0;
    quint8 m_outputs = 0;
    std::vector<bool> m_ioWasTrue;
    struct Delayed {
        int dueMs;
        const SimActions* actions;
        int page;
    };
    std::vector<Delayed> m_delayed;
    int m_nowMs = 0;
    int m_beeps = 0;
    QStringList m_serialOut;
    int m_depth = 0;
};
