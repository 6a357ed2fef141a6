/*
 * Supplies the process-wide clock, which counts milliseconds from its first use. Waits run a
 * nested event loop that skips user input, and Wake ends every such loop early.
 */
#include "transfer/TransferClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <QTimer>

namespace {

class SystemClock final : public TransferClock {
public:
    SystemClock() { m_start.start(); }

    qint64 NowMs() const override { return m_start.elapsed(); }

    void WaitUntil(qint64 untilMs) override {
        const qint64 ms = RemainingMs(untilMs);
        if (ms <= 0) return;
        // Without an application object no event loop can run, so the thread sleeps for the full
        // time and Wake cannot shorten it.
        if (!QCoreApplication::instance()) {
            QThread::msleep(static_cast<unsigned long>(ms));
            return;
        }
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The interval is capped at 2^30 ms so it fits the timer's int argument.
        timer.start(static_cast<int>(std::min<qint64>(ms, 1 << 30)));
        // Waits can nest, so every running loop is listed here and Wake quits all of them.
        m_waits.append(&loop);
        // Timers, socket notifiers and painting go on; mouse and keys wait.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_waits.removeOne(&loop);
    }

    void Wake() override {
        for (QEventLoop* loop : m_waits) loop->quit();
    }

    void CallAt(qint64 atMs, QObject* context, std::function<void()> fn) override {
        // The callback runs in the context object's thread and is not called if the context is
        // destroyed first.
        QTimer::singleShot(static_cast<int>(std::min<qint64>(RemainingMs(atMs), 1 << 30)), Qt::PreciseTimer, context,
                           std::move(fn));
    }

    bool IsSystem() const override { return true; }

private:
    QElapsedTimer m_start;
    QList<QEventLoop*> m_waits;
};

} // namespace

TransferClock& TransferClock::System() {
    static SystemClock clock;
    return clock;
}
