#pragma once
#include <QString>

#include <memory>

class CVzDoc;
class CVzGroup;
class CVzMemAction;
class CVzSW;

// The keypads: a numeric, an alphabet and a half-width kana keypad, each built as a
// group of ordinary switches that write into one destination memory. Nothing but the
// group records that the switches belong together; its ExType tells the kind:
//
//   outer group (ExType "TENKEY", "ALPHAKEY" or "KANAKEY")
//     member 1: group of the character keys (10 switches, or 30 for alphabet and kana)
//     member 2: group of the operation keys (2 switches, or 3)
//
// A keypad group read from a file may not have that shape (members missing, members that
// are not groups of switches, keys without actions). Such a group is still a keypad:
// reading its settings back takes what the first key of each member group gives and keeps
// the defaults for the rest, and building it again replaces its members by a complete
// fresh set of keys at the group's position. Nothing here fails on a damaged group.
class CVzKeypad {
public:
    enum Kind { Numeric, Alphabet, Kana };

    // What the keypad dialog edits; Defaults gives the values of a new keypad.
    struct Settings {
        Kind kind = Numeric;
        // Destination memory: index -1 is none.
        short memType = 1;  // 1 counter, 2 text (always 2 for alphabet and kana)
        short destIndex = -1;
        bool isRef = false;
        short refIndex = -1;
        short refOffset = -1;
        bool upperCase = false;   // alphabet: "A".."Z"
        bool secondMode = false;  // kana: "ﾏ～ﾝ･記号"
        short labelSize = 0;      // 0..3
        short frameWidth = 2;     // 0..5: LineWidth and OffSet
        int buttonWidth = 48;
        int buttonHeight = 32;
        // Character keys, then operation keys: frame colour set (1..15), text, background.
        int charColorSet = 1;
        qint32 charText = 0;
        qint32 charBack = 0;
        int opColorSet = 1;
        qint32 opText = 0;
        qint32 opBack = 0;
        bool noBuzzer = false;

        bool operator==(const Settings&) const = default;
    };

    // ExType of each kind; KindOf is false for any other text.
    static QString ExTypeOf(Kind kind);
    static bool KindOf(const QString& exType, Kind& kind);
    static int CharKeyCount(Kind kind) { return kind == Numeric ? 10 : 30; }
    static int OpKeyCount(Kind kind) { return kind == Numeric ? 2 : 3; }

    // The settings of a new keypad; the alphabet and kana button size follows the page
    // orientation of doc (a page wider than high when there is no document).
    static Settings Defaults(Kind kind, const CVzDoc* doc);

    // The empty keypad: the outer group with its ExType and the two member groups of
    // blank switches, everything with doc as Parent.
    static std::unique_ptr<CVzGroup> MakeSkeleton(Kind kind, CVzDoc* doc);

    // True when the group has exactly the shape of a keypad of its kind.
    static bool IsWellFormed(const CVzGroup& group);

    // The settings shown for an existing keypad: the defaults of its kind, overwritten by
    // what its first character key and first operation key carry.
    static Settings ReadSettings(const CVzGroup& group);

    // Builds every key of the group from the settings (sizes limited to the page, fields,
    // captions, labels, the one press action, layout at the group's left and top) and
    // recomputes the boxes. A group that is not well formed first gets a fresh skeleton
    // in place of its members. The group's ExType is set to the settings' kind.
    static void Build(CVzGroup& group, const Settings& settings);

    // The keypad's warning: its first key has no action, or its first action has no
    // destination memory. A group without a first key warns too.
    static bool NeedsWarning(const CVzGroup& group);

    // The first switch of member group `member` (1 character keys, 2 operation keys).
    static CVzSW* FirstKey(const CVzGroup& group, int member);
    // The first action of a key: press list first, otherwise the basic list; null if none.
    static const CVzMemAction* FirstAction(const CVzSW& key);
};
