#pragma once
// Helpers of the project and parts file tests: fixtures on disk, loading and saving
// through memory, and a CVzUi that answers questions from a script.
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <deque>

namespace evztest {

inline QString dataPath(const char* name) { return QStringLiteral(VIZMO_TEST_DATA "/") + QLatin1String(name); }

inline QByteArray readData(const char* name) {
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Lines joined with CR LF after each, encoded as CP932.
inline QByteArray crlf(const QStringList& lines) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        for (const QString& l : lines) w.line(l);
        w.flush();
    }
    return buf.data();
}

inline QByteArray saveEvz(CVzDoc& doc) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    doc.SaveEvz(w);
    w.flush();
    return buf.data();
}

inline QByteArray savePvz(CVzDoc& doc) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    doc.SavePvz(w);
    w.flush();
    return buf.data();
}

inline void loadEvz(CVzDoc& doc, const QByteArray& bytes) {
    EvzReader r(bytes);
    doc.Loadevz(r);
}

// Answers questions from a list (then with a fixed answer, or alternating when asked
// to) and records every question.
class ScriptedUi : public CVzUi {
public:
    ScriptedUi() = default;
    explicit ScriptedUi(std::initializer_list<Answer> answers) : m_answers(answers) {}
    void alternate() { m_alternate = true; }

    Answer Question(const QString& text, bool) override {
        questions.append(text);
        if (!m_answers.empty()) {
            Answer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        if (m_alternate) return (questions.size() % 2) ? Answer::Yes : Answer::No;
        return Answer::No;
    }
    void Message(const QString& text, const QString&) override { messages.append(text); }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}

    QStringList questions;
    QStringList messages;

private:
    std::deque<Answer> m_answers;
    bool m_alternate = false;
};

} // namespace evztest
