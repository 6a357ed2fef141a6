#pragma once
#include "sim/SimMemory.h"

#include <QString>

#include <vector>

struct SimCmd;

// One "MA" step: a target, an operator and an operand, as pages, switches, I/O watches
// and counter handlers carry them (MA,MS003,+,1,5  MA,MT005,&,'A  MA,Page,=,2).
struct SimAction {
    enum class Source { None, Number, Text, Memory };
    int line = 0;
    SimRef target;
    QChar op;               // = + - & # A O X * /
    Source source = Source::None;
    qint64 number = 0;      // the operand, and the later increment of + and -
    qint64 number2 = 0;
    bool hasSecond = false;
    QString text;
    SimRef memory;

    // Reads the fields of c from `first` on (the target is field `first`). False with the
    // reason when the line is not an action this terminal can run.
    static bool Parse(const SimCmd& c, int first, SimAction* out, QString* why);
};

using SimActions = std::vector<SimAction>;

// "I/O watch": when the inputs, masked, equal the pattern, the actions run (after the
// delay, in 100 ms steps), once each time the condition becomes true.
struct SimIoWatch {
    int line = 0;
    quint8 pattern = 0;
    quint8 mask = 0;
    bool silent = false;    // no buzzer
    int delay = 0;          // 100 ms steps
    SimActions actions;
};

// One item of a page's counter handler chain: "If,MS005,>,10" with its actions.
struct SimCondition {
    int line = 0;
    SimRef memory;
    QChar cmp;              // = > < ! *
    qint64 value = 0;
    SimActions actions;
    bool Holds(const SimMemory& m) const;
};
