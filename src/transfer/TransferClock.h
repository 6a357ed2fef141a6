#pragma once
#include <QtGlobal>

#include <functional>

class QObject;
class QString;

// The time the serial link and the transfer engine count their limits in. The program
// runs on the machine's clock; a test can hand the link a clock of its own whose time
// moves on only while every party is waiting, so that a 30-second limit passes at once
// while the bytes exchanged and the order of events stay those of real time.
//
// Times are milliseconds on the clock's own scale (NowMs()); a deadline is NowMs() + limit.
class TransferClock {
public:
    virtual ~TransferClock() = default;

    virtual qint64 NowMs() const = 0;
    // Keeps the event loop turning (no user input) until the clock reaches untilMs or
    // Wake() is called, whichever comes first. Callers check their own condition again
    // afterwards: a wait may end early.
    virtual void WaitUntil(qint64 untilMs) = 0;
    // Ends the waits in progress early: something happened that a waiter looks at.
    virtual void Wake() = 0;
    // Calls fn once (from the event loop, while context lives) when the clock reaches
    // atMs. There is no cancelling: a caller that may change its mind checks its own
    // state in fn.
    virtual void CallAt(qint64 atMs, QObject* context, std::function<void()> fn) = 0;
    // The link reports what happens on its port, so that a clock which runs ahead while
    // everyone waits (a test's) can tell a quiet line from one with bytes under way. The
    // machine's clock has no use for it.
    virtual void PortOpened(const QString& /*port*/) {}
    virtual void PortClosed(const QString& /*port*/) {}
    virtual void BytesMoved(const QString& /*port*/, qint64 /*handedOut*/, qint64 /*takenIn*/) {}
    // The device threw away what it still held to send (the link cleared a stalled line).
    virtual void OutputDropped(const QString& /*port*/) {}
    // Bytes the link holds for the port and has not handed to the device yet.
    virtual void BytesQueued(const QString& /*port*/, qint64 /*queued*/) {}
    // True for the machine's own clock.
    virtual bool IsSystem() const { return false; }

    // The machine's monotonic clock.
    static TransferClock& System();

    // Milliseconds left until deadlineMs (0 when it has passed).
    qint64 RemainingMs(qint64 deadlineMs) const {
        const qint64 left = deadlineMs - NowMs();
        return left > 0 ? left : 0;
    }
    bool HasPassed(qint64 deadlineMs) const { return NowMs() >= deadlineMs; }
};
