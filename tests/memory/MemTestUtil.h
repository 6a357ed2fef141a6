#pragma once
// Small helpers shared by the memory tests: writing a section into bytes, reading bytes
// back, building 0x15-separated record lines, and a UI that records its messages.
#include "core/CVzUi.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace memtest {

inline QByteArray Written(const std::function<void(EvzWriter&)>& save) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        save(w);
        w.flush();
    }
    return buf.data();
}

// A record line in the current form: every field followed by 0x15.
inline QString Rec(std::initializer_list<const char*> fields) {
    QString s;
    for (const char* f : fields) s += QString::fromUtf8(f) + QChar(0x15);
    return s;
}

// Lines joined with CR LF (each line ended), encoded to CP932.
inline QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += Cp932::Encode(l) + "\r\n";
    return b;
}

struct RecordingUi : CVzUi {
    QStringList messages;
    Answer Question(const QString&, bool) override { return Answer::No; }
    void Message(const QString& text, const QString&) override { messages << text; }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}
};

// Sets the application-wide model code for one test and puts the start-up values back.
struct KsvType {
    explicit KsvType(short t) { CurrentKsvType = t; }
    ~KsvType() { ResetVzGlobals(); }
};

} // namespace memtest
