#pragma once
// What the source files of TransferEngine share; nothing else includes this.
#include "transfer/TransferEngine.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace TransferEngineDetail {

inline const QString CrLf = QStringLiteral("\r\n");

// A received line longer than this keeps only its beginning: a line that never ends
// cannot fill the memory while its time limit runs.
inline constexpr qsizetype MaxLineBytes = 4096;

} // namespace TransferEngineDetail

// The script of one upload, produced before it is sent: the bytes, where the document
// raised ReqPespons (the terminal answers there), and the progress value at each point.
// Sending it is byte for byte what writing the export straight to the port would send,
// but the export's own work is done while the terminal is still starting up after "Ud".
struct TransferEngine::Recorded {
    struct Mark {
        qsizetype offset;
        bool answer;  // true: read the terminal's answer here; false: progress value
        long value;
    };
    QByteArray bytes;
    std::vector<Mark> marks;
    long maximum = 0;
    bool failed = false;
    QString failure;
};

// Marks the engine busy for the length of a sequence: the monitor and the manual
// commands keep off the port; afterwards the monitor takes what is left.
class TransferEngine::SequenceGuard {
public:
    explicit SequenceGuard(TransferEngine& e) : m_e(e), m_was(e.m_busy) { e.m_busy = true; }
    ~SequenceGuard() {
        m_e.m_busy = m_was;
        if (!m_was) m_e.resumeMonitor();
    }

private:
    TransferEngine& m_e;
    bool m_was;
};
