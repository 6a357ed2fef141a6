#pragma once
// A clock for the transfer tests: its time stands still while anything is under way
// (bytes on the line, a terminal working on a command, an event waiting) and jumps to
// the next moment something is due as soon as every party is waiting. The engine's
// limits and the scripted terminal's delays then pass at once, in the same order and
// with the same bytes as in real time.
//
// The link reports its port's traffic to the clock (TransferClock's hooks); the scripted
// terminals register themselves while a VirtualClock is current, and compare what the
// link handed out with what they read.

#include "transfer/TransferClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vizmo_test {

class VirtualClock final : public TransferClock {
public:
    static constexpr qint64 Never = std::numeric_limits<qint64>::max();

    // What the link did on one port since the terminal on it registered.
    struct Port {
        bool open = false;
        int opens = 0;  // how often the link opened it
        int drops = 0;  // how often the device threw away what it held
        qint64 handedOut = 0;
        qint64 takenIn = 0;
        qint64 queued = 0;
    };

    class Party {
    public:
        virtual ~Party() = default;
        // Nothing is under way that would happen without the time moving on.
        virtual bool Idle(const VirtualClock& clock) = 0;
        // The next moment this party does something by itself (Never: nothing planned).
        virtual qint64 NextEventMs(const VirtualClock& clock) = 0;
        // The time moved on: look at what is now due.
        virtual void TimeMoved() = 0;
        // What it is doing, for the message when it never settles.
        virtual std::string State(const VirtualClock&) { return {}; }
    };

    // Starts at a time well away from 0, so that "never happened" (a zero time) stays apart.
    VirtualClock() : m_now(1000000) { s_current() = this; }
    ~VirtualClock() override {
        if (s_current() == this) s_current() = nullptr;
    }
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // The clock the terminals made now register with (null: they keep real time).
    static VirtualClock* Current() { return s_current(); }

    qint64 NowMs() const override { return m_now.load(); }

    void WaitUntil(qint64 untilMs) override {
        const quint64 wakes = m_wakes;
        while (NowMs() < untilMs) {
            if (!step(untilMs, [&] { return m_wakes != wakes; })) return;
        }
    }

    void Wake() override {
        ++m_wakes;
        for (QEventLoop* loop : m_loops) loop->quit();
    }

    void CallAt(qint64 atMs, QObject* context, std::function<void()> fn) override {
        m_calls.push_back({atMs, QPointer<QObject>(context), std::move(fn)});
    }

    void PortOpened(const QString& port) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        Port& p = m_ports[port.toStdString()];
        p.open = true;
        ++p.opens;
    }
    void PortClosed(const QString& port) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        Port& p = m_ports[port.toStdString()];
        p.open = false;
        p.queued = 0;
    }
    void BytesMoved(const QString& port, qint64 handedOut, qint64 takenIn) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        Port& p = m_ports[port.toStdString()];
        p.handedOut += handedOut;
        p.takenIn += takenIn;
    }
    void OutputDropped(const QString& port) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_ports[port.toStdString()].drops;
    }
    void BytesQueued(const QString& port, qint64 queued) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ports[port.toStdString()].queued = queued;
    }

    Port PortState(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_ports.find(path);
        return it == m_ports.end() ? Port{} : it->second;
    }

    void Register(Party* party, const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_parties.push_back(party);
        // A new terminal may get the number of a pseudo-terminal that was closed.
        const Port old = m_ports[path];
        m_ports[path] = Port{};
        m_ports[path].opens = old.opens;
        m_ports[path].drops = old.drops;
    }
    void Unregister(Party* party) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_parties.erase(std::remove(m_parties.begin(), m_parties.end(), party), m_parties.end());
    }

    // Turns the event loop, letting the time move on, until done() holds or limitMs of
    // this clock passed. The tests' own waits for something the program does by itself.
    bool WaitFor(const std::function<bool()>& done, qint64 limitMs) {
        const qint64 end = NowMs() + limitMs;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            fireDue();
            if (done()) return true;
            if (NowMs() >= end) return false;
            step(end, done);
        }
    }

private:
    struct Call {
        qint64 at;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    static VirtualClock*& s_current() {
        static VirtualClock* current = nullptr;
        return current;
    }

    // One round: events, due calls, and the time moved on when everyone waits. False when
    // stop() became true.
    bool step(qint64 untilMs, const std::function<bool()>& stop) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (stop()) return false;
        fireDue();
        if (stop()) return false;
        if (allIdle()) {
            m_busySince.invalidate();
            moveTo(std::min(untilMs, nextEvent()));
            return true;
        }
        // Something is under way: give it a moment of real time (woken early by the port).
        if (!m_busySince.isValid()) m_busySince.start();
        if (m_busySince.elapsed() > 3000) {
            // Nothing settled in three real seconds: a party lost track. Go on rather
            // than hang; the message shows where.
            std::string states;
            {
                std::vector<Party*> parties;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    parties = m_parties;
                }
                for (Party* p : parties) states += " [" + p->State(*this) + "]";
            }
            std::fprintf(stderr, "VirtualClock: moving on after 3 s without quiet at %lld:%s\n",
                         static_cast<long long>(NowMs()), states.c_str());
            m_busySince.invalidate();
            moveTo(std::min(untilMs, nextEvent()));
            return true;
        }
        QEventLoop loop;
        QTimer::singleShot(1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        m_loops.push_back(&loop);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), &loop), m_loops.end());
        return !stop();
    }

    bool allIdle() {
        std::vector<Party*> parties;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            parties = m_parties;
        }
        for (Party* p : parties)
            if (!p->Idle(*this)) return false;
        return true;
    }

    qint64 nextEvent() {
        qint64 next = Never;
        std::vector<Party*> parties;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            parties = m_parties;
        }
        for (Party* p : parties) next = std::min(next, p->NextEventMs(*this));
        for (const Call& c : m_calls) next = std::min(next, c.at);
        return next;
    }

    void moveTo(qint64 t) {
        if (t == Never || t <= NowMs()) return;
        m_now = t;
        std::vector<Party*> parties;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            parties = m_parties;
        }
        for (Party* p : parties) p->TimeMoved();
        fireDue();
    }

    void fireDue() {
        for (std::size_t i = 0; i < m_calls.size();) {
            if (m_calls[i].at > NowMs()) {
                ++i;
                continue;
            }
            Call c = std::move(m_calls[i]);
            m_calls.erase(m_calls.begin() + std::ptrdiff_t(i));
            if (c.context) c.fn();
            i = 0;
        }
    }

    std::atomic<qint64> m_now;
    std::atomic<quint64> m_wakes{0};
    std::vector<QEventLoop*> m_loops;
    std::vector<Call> m_calls;
    QElapsedTimer m_busySince;
    mutable std::mutex m_mutex;
    std::vector<Party*> m_parties;
    std::map<std::string, Port> m_ports;
};

} // namespace vizmo_test
