#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// A download script as the terminal receives it, cut into its frames. Nothing here knows
// what a command means: the lines are only decoded (CP932), numbered from 1 and sorted
// into the part of the script they belong to.
struct SimLine {
    int no = 0;     // line number in the script, from 1
    QString text;   // without its line end
};

struct SimPageScript {
    int slot = 0;           // page number, 1 to 255
    QString background;     // the colour field of the frame ("e0", "P"); empty for the KSV730
    int line = 0;           // line of the frame's opening
    std::vector<SimLine> body;
};

struct SimScript {
    std::vector<SimLine> head;       // ahead of the first frame: bitmaps and fonts
    std::vector<SimLine> settings;   // the "P0,{" frame: memories and terminal settings
    std::map<int, SimPageScript> pages;
    std::vector<SimLine> tail;       // after the last frame: the maintenance line
    QStringList errors;              // "line N: ..." for every line that breaks the framing

    // Frames of the KSV850 and KSV740 ("P0,{", "P3,e0{" ... "}") and of the KSV730
    // ("P3", "{", ... "}") are both understood. Bytes that are not CP932 and a frame left
    // open at the end are errors; what could be read is kept.
    static SimScript Parse(const QByteArray& bytes);
};

// One command line split the way every command set writes it: the word up to the first
// comma, then comma-separated fields; a field that begins with an apostrophe is the text
// operand and runs to the end of the line (commas included).
struct SimCmd {
    int line = 0;
    QString text;        // the whole line
    QString word;        // "DB", "MA", "cf", "m30"
    QStringList fields;  // the fields after the word, text operand excluded
    QString operand;     // the text after the apostrophe
    bool hasOperand = false;

    static SimCmd Split(const SimLine& line);

    // Field i as a decimal integer (optional sign); ok false when it is not one.
    int Int(int i, bool* ok) const;
    QString Field(int i) const { return i < fields.size() ? fields[i] : QString(); }
};
