#pragma once
#include <QString>
#include <memory>

struct CVzMemoryLists;

// One memory action: a step the terminal performs when a page opens, a switch is pressed
// or released, or a counter condition becomes true. It changes a counter, text or buffer
// memory (DestType 1), jumps to a page (2), or writes to the I/O port (3) or the serial
// port (4).
class CVzMemAction {
public:
    enum DestKind : short { DestMemory = 1, DestPage = 2, DestIo = 3, DestCom = 4 };
    enum SrcKind : short { SrcMemory = 1, SrcPage = 2, SrcConstant = 5 };

    short memType = 0;         // 1 counter, 2 text, 4 buffer
    short DestType = 0;
    short DestMemIndex = -1;   // counter index space, buffers 300..503
    bool IsRefDest = false;
    short DestRefIndex = -1;
    short DestRefOffset = -1;
    short MemSelectMode = 0;   // kept with the action; nothing depends on it
    short OPCODE = 0;
    short SrcType = 0;
    QString Value;             // constant operand as typed
    QString Value2;            // later increment of the accelerated operations
    short SrcMemIndex = -1;
    bool IsRefSrc = false;
    short SrcRefIndex = -1;
    short SrcRefOffset = -1;

    std::unique_ptr<CVzMemAction> CopyObj() const { return std::make_unique<CVzMemAction>(*this); }

    // s1 the category, s2 the description, s3 the formula. A combination without a text
    // leaves s2 and s3 as they came (s1 is still set for a known DestType). Memory names
    // come from lists; without lists the names read as defaults.
    void ActionText(const CVzMemoryLists* lists, QString& s1, QString& s2, QString& s3) const;

    // The download-script line without head and line end ("MA,MS003,+,1,1"), or an empty
    // text when the action has no command (unknown destination or operation). page is the
    // number of the page being exported (current-page operand, next and previous page).
    QString ScriptLine(int page) const;

    // The target text of the write table: the destination reference, "PAGE", "IO" or "COM".
    QString TargetText() const;

    // Record fields. The current form has fifteen fields, each followed by 0x15; the
    // version 1.15 form the first ten, each followed by a comma.
    QString RecordLine(bool saveVer) const;
    // Fills the fields from a record line of either form (the first separator decides).
    // Absent fields keep their values; numbers that are not numbers read as 0. Returns
    // false for a line that holds no field at all (nothing is changed then). Throws
    // EvzError only for a number too large for any conversion.
    bool ReadRecord(const QString& line);

    // Reference texts of the destination and source (the action's memType), and the
    // source taken as a counter memory.
    QString DestText() const;
    QString SrcText() const;
    QString SrcCounterText() const;

    bool operator==(const CVzMemAction& o) const = default;
};
