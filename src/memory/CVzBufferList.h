#pragma once
#include <array>

class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;

// Settings of the terminal's four buffers: one overflow flag each. A flag of 1 (the
// default) switches the overflow check of that buffer off.
class CVzBufferList {
public:
    static constexpr int BufferCount = 4;

    // Reads 0 and ignores writes outside 0..3.
    short IsOverFlow(int i) const;
    void setIsOverFlow(int i, short v);

    // "BUFFER_MEM", the four flags as number lines, "BUFFER_MEM_END". Loadevz starts after
    // the keyword line; lines after the fourth are passed over up to the end keyword.
    void SaveEvz(EvzWriter& w) const;
    void Loadevz(EvzReader& r);

    // "MB" + n + ",1" for each buffer whose flag is 1. Adds no progress.
    void ExportKsv650(ScriptOut& hport, ProgressSink& count) const;

private:
    std::array<short, BufferCount> m_overflow{1, 1, 1, 1};
};
