#pragma once
// Shared pieces of the transfer tests: a document, the real serial link on a pseudo-
// terminal played by ScriptedTerminal, a log and a UI that remember what they were
// given and when, and a small hand-written script that raises ReqPespons where the
// document's exporter does. The link, the engine and the terminals run on a virtual
// clock: limits of seconds pass at once, and every time the tests measure is that
// clock's.

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "export/ScriptExport.h"
#include "tools/ScriptedTerminal.h"
#include "tools/VirtualClock.h"
#include "transfer/QtSerialLink.h"
#include "transfer/TransferEngine.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace vizmo_test {

// Measures time on the current virtual clock (real time when there is none), as
// QElapsedTimer does.
class Stopwatch {
public:
    void start() { m_start = now(); }
    qint64 elapsed() const { return now() - m_start; }
    static qint64 now() {
        if (VirtualClock* c = VirtualClock::Current()) return c->NowMs();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // The same moment as the scripted terminal records it.
    static std::chrono::steady_clock::time_point point() {
        if (VirtualClock* c = VirtualClock::Current())
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(c->NowMs()));
        return std::chrono::steady_clock::now();
    }

private:
    qint64 m_start = now();
};

class RecordingUi : public CVzUi {
public:
    struct Shown {
        QString text;
        QString caption;
        qint64 atMs;
        std::chrono::steady_clock::time_point when;
    };
    RecordingUi() { clock.start(); }
    Answer Question(const QString& text, bool) override {
        questions << text;
        return answer;
    }
    void Message(const QString& text, const QString& caption) override {
        shown.push_back({text, caption, clock.elapsed(), Stopwatch::point()});
    }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}

    QStringList texts() const {
        QStringList t;
        for (const Shown& s : shown) t << s.text;
        return t;
    }
    Stopwatch clock;
    std::vector<Shown> shown;
    QStringList questions;
    Answer answer = Answer::No;
};

class RecordingLog : public TransferLog {
public:
    void AddLog(const QString& entry) override { entries << entry; }
    QStringList entries;
};

// A KSV850-style script: optional picture and font blocks, the P0 frame, and `pages`
// page frames of one box each, with ReqPespons where the document raises it and the
// progress advanced per line. `filler` extra box lines per page make it as large as
// needed.
inline void WriteSampleScript(CVzDoc& doc, ScriptOut& out, ProgressSink& progress, int pages, int filler = 0,
                              bool answers = true) {
    auto reqPespons = [&] {
        if (answers) Q_EMIT doc.ReqPespons();
    };
    auto line = [&](const QString& text) {
        Vizmo_Define::WriteText(text + QStringLiteral("\r\n"), out);
        progress.Add(1);
    };
    if (doc.IsExportBitmap) {
        line(QStringLiteral("B1"));
        line(QStringLiteral("3, 2"));
        line(QStringLiteral("ff,e0,1c"));
        line(QStringLiteral("03,00,ff"));
        Vizmo_Define::WriteText(QStringLiteral("C0,"), out);
        reqPespons();
        line(QStringLiteral("8,2,26"));
        line(QStringLiteral("3c,42,81,81,42,3c,18,18,24,24,42,42,81,81,ff,ff"));
        line(QStringLiteral("00,01,02,03,04,05,06,07,08,09"));
    }
    line(QStringLiteral("P0,{"));
    reqPespons();
    line(QStringLiteral("MS000,0,0,1,ｶｳﾝﾀ"));
    line(QStringLiteral("UR,1,2,5"));
    line(QStringLiteral("}"));
    for (int p = 1; p <= pages; ++p) {
        line(QStringLiteral("P%1,e0{").arg(p));
        line(QStringLiteral("MI"));
        reqPespons();
        line(QStringLiteral("ME"));
        line(QStringLiteral("DB,10,20,109,69,ff,00"));
        line(QStringLiteral("DS,10,10,'頁%1").arg(p));
        for (int f = 0; f < filler; ++f) line(QStringLiteral("DB,%1,%2,%3,%4,1c,e0").arg(f % 300).arg(p).arg(f % 300 + 9).arg(p + 9));
        line(QStringLiteral("}"));
    }
}

// The same script as bytes, for comparisons.
inline QByteArray SampleScriptBytes(CVzDoc& doc, int pages, int filler = 0) {
    BufferScriptOut out;
    ProgressSink progress;
    WriteSampleScript(doc, out, progress, pages, filler);
    return out.bytes();
}

// Upper time bounds only catch hangs and limits that run far too long. They count from a
// moment of the terminal's own (a command reaching it, its hang-up) rather than from the
// start of a sequence, and leave this much room for a loaded machine running the
// sanitizer build. Lower bounds count from the test's own start, which is never late.
constexpr qint64 Slack = 3000;

inline qint64 MsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

inline QByteArray Framed(const char* text) {
    quint8 x = 0;
    for (const char* p = text; *p; ++p) x ^= static_cast<quint8>(*p);
    static const char digits[] = "0123456789ABCDEF";
    QByteArray f = QByteArray("\x02") + text + "\x03";
    f += digits[x >> 4];
    f += digits[x & 0xF];
    return f;
}

// A document, a terminal on a pseudo-terminal, and an engine on the real serial link
// pointed at it. The script is the sample unless a test sets another writer.
class TransferTest : public ::testing::Test {
protected:
    explicit TransferTest(ScriptedTerminal::Role role = ScriptedTerminal::Role::Terminal) : term(role) {}

    // Waits, letting the virtual time move on, until done() holds (false after limitMs).
    bool WaitFor(const std::function<bool()>& done, qint64 limitMs) { return vclock.WaitFor(done, limitMs); }

    void SetUp() override {
        ASSERT_TRUE(term.ok());
        link.SetClock(vclock);
        doc.PortNo = QString::fromStdString(term.DevicePath());
        doc.ComSpeed = 38400;
        doc.KSVTYPE = 4;
        doc.SetUi(&ui);
        engine = std::make_unique<TransferEngine>(doc, link, log);
        UseSampleScript(2);
    }

    void UseSampleScript(int pages, int filler = 0) {
        engine->SetScriptWriter([pages, filler](CVzDoc& d, ScriptExport::Kind, ScriptOut& out, ProgressSink& progress) {
            WriteSampleScript(d, out, progress, pages, filler);
        });
    }

    // Milliseconds from a moment of the terminal's to the last message shown.
    qint64 LastMessageAfter(std::chrono::steady_clock::time_point from) const {
        if (ui.shown.empty()) return -1;
        return MsBetween(from, ui.shown.back().when);
    }

    VirtualClock vclock;  // before the terminal: it registers with it
    ScriptedTerminal term;
    CVzDoc doc;
    RecordingUi ui;
    RecordingLog log;
    QtSerialLink link;
    std::unique_ptr<TransferEngine> engine;
};

} // namespace vizmo_test
