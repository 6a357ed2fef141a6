/*
 * Creates, reads back and rebuilds keypads. A keypad is an outer group whose ExType names its kind
 * and whose two member groups hold plain switches. MakeSkeleton creates the blank switches. Build
 * sets each switch's look, layout, caption, label and single memory action from a Settings.
 * ReadSettings rebuilds a Settings from the first character key and the first operation key, so
 * the dialog can edit an existing keypad. IsWellFormed decides whether Build can reuse the
 * members. NeedsWarning checks whether the first key writes anywhere.
 */
#include "widgets/CVzKeypad.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemAction.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzSW.h"

#include <algorithm>

namespace {

// Packs a colour with red in the lowest byte: rgb(170, 170, 170) gives 170 + 43520 + 11141120 =
// 11184810.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Members are numbered from 1 (1 character keys, 2 operation keys). A member that is not a group
// gives null.
CVzGroup* memberGroup(const CVzGroup& group, int member) {
    return dynamic_cast<CVzGroup*>(group.Item(member));
}

// The switches of a member group in member order; anything else in it is passed over.
std::vector<CVzSW*> keysOf(const CVzGroup& group, int member) {
    std::vector<CVzSW*> keys;
    // A missing member or one that is not a group yields an empty list, so callers simply build or
    // read nothing for it.
    if (CVzGroup* g = memberGroup(group, member))
        for (const auto& m : g->GetCol())
            if (auto* sw = dynamic_cast<CVzSW*>(m.get())) keys.push_back(sw);
    return keys;
}

// Each switch gets doc as its Parent but no look or action; Build fills these in later.
std::unique_ptr<CVzGroup> keyGroup(int keys, CVzDoc* doc) {
    auto g = std::make_unique<CVzGroup>();
    g->setParent(doc);
    for (int i = 0; i < keys; ++i) {
        auto sw = std::make_unique<CVzSW>();
        sw->setParent(doc);
        g->add(std::move(sw));
    }
    return g;
}

// One key as it is built: what differs from key to key.
struct Key {
    QString caption;
    QString label;
    // Opcode 3 is what the character keys and the space key use; the delete key sets 4 and the
    // clear keys 0.
    short opcode = 3;
    QString value;
    double x = 0, y = 0;
};

void buildKey(CVzSW& sw, const Key& key, const CVzKeypad::Settings& s, bool charKey, int bw, int bh,
              CVzDoc* doc) {
    // The character and operation keys each have their own frame colour set, text colour and
    // background; charKey picks which trio applies.
    const int set = charKey ? s.charColorSet : s.opColorSet;
    const qint32 text = charKey ? s.charText : s.opText;
    sw.setParent(doc);
    sw.OffColor.setRGBColor(charKey ? s.charBack : s.opBack);
    sw.setForeColor(text);
    sw.setLeft(key.x);
    sw.setTop(key.y);
    sw.setWidth(bw);
    sw.setHeight(bh);
    sw.LineColorBR.setRGBColor(Vizmo_Define::KeyColorDark(set));
    sw.LineColorUL.setRGBColor(Vizmo_Define::KeyColorLight(set));
    sw.LineWidth = s.frameWidth;
    sw.OffSet = s.frameWidth;
    sw.Delay = 0;
    // ReadSettings reads noBuzzer back as IsBuzzer == 1 on the first operation key.
    sw.IsBuzzer = s.noBuzzer ? 1 : 0;
    sw.IsUseRepeat = 0;
    sw.EventTriga = 0;
    sw.setIsCentering(1);
    sw.setCaption(key.caption);
    sw.SetLabel(key.label, text, 0, s.labelSize, 1);
    // Both lists are emptied first, so rebuilding a key leaves exactly one action and never piles
    // up old ones.
    sw.MemActions.Claer();
    sw.PressMA.Claer();
    auto a = std::make_unique<CVzMemAction>();
    a->DestType = CVzMemAction::DestMemory;
    // Alphabet and kana keys always write text (type 2); only the numeric keypad honours the
    // chosen type.
    a->memType = s.kind == CVzKeypad::Numeric ? s.memType : 2;
    a->DestMemIndex = s.destIndex;
    a->IsRefDest = s.isRef;
    a->DestRefIndex = s.refIndex;
    a->DestRefOffset = s.refOffset;
    a->OPCODE = key.opcode;
    // Every key takes its operand as a constant; the delete key's is empty.
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = key.value;
    // Only the KSV740 and the extended models keep a press list; on the others the
    // terminal runs a switch's basic list, so the key's action goes there.
    const int model = doc ? doc->KSVTYPE : CurrentKsvType;
    const bool pressList = model == 2 || model == 4 || model == 5;
    (pressList ? sw.PressMA : sw.MemActions).Add(std::move(a));
}

} // namespace

// Any value outside the three kinds is written as "TENKEY".
QString CVzKeypad::ExTypeOf(Kind kind) {
    switch (kind) {
    case Alphabet: return QStringLiteral("ALPHAKEY");
    case Kana: return QStringLiteral("KANAKEY");
    default: return QStringLiteral("TENKEY");
    }
}

// On false, kind is left unchanged. ReadSettings relies on this so that an unknown ExType reads as
// Numeric.
bool CVzKeypad::KindOf(const QString& exType, Kind& kind) {
    if (exType == QLatin1String("TENKEY")) kind = Numeric;
    else if (exType == QLatin1String("ALPHAKEY")) kind = Alphabet;
    else if (exType == QLatin1String("KANAKEY")) kind = Kana;
    else return false;
    return true;
}

CVzKeypad::Settings CVzKeypad::Defaults(Kind kind, const CVzDoc* doc) {
    Settings s;
    s.kind = kind;
    s.memType = kind == Numeric ? 1 : 2;
    // Without a document the page counts as landscape. On a page 240 wide and 320 high, an
    // alphabet or kana keypad gets 32x44 buttons. On a wider page it gets 44x32 (alphabet) or
    // 42x32 (kana). Numeric is always 48x32.
    const bool landscape = !doc || doc->DocWidth() > doc->DocHeight();
    if (kind == Numeric) {
        s.buttonWidth = 48;
        s.buttonHeight = 32;
    } else if (landscape) {
        s.buttonWidth = kind == Alphabet ? 44 : 42;
        s.buttonHeight = 32;
    } else {
        s.buttonWidth = 32;
        s.buttonHeight = 44;
    }
    s.charText = rgb(0, 0, 0);
    s.charBack = rgb(170, 170, 170);
    s.opText = rgb(255, 255, 255);
    s.opBack = rgb(85, 85, 85);
    return s;
}

std::unique_ptr<CVzGroup> CVzKeypad::MakeSkeleton(Kind kind, CVzDoc* doc) {
    auto g = std::make_unique<CVzGroup>();
    g->setParent(doc);
    g->ExType = ExTypeOf(kind);
    // The order of these two calls fixes the member numbering the rest of the code uses: member 1
    // holds the character keys (10 or 30), member 2 the operation keys (2 or 3).
    g->add(keyGroup(CharKeyCount(kind), doc));
    g->add(keyGroup(OpKeyCount(kind), doc));
    return g;
}

bool CVzKeypad::IsWellFormed(const CVzGroup& group) {
    Kind kind;
    // Beyond the kind and count checks, each member must be a group of exactly the expected size.
    if (!KindOf(group.ExType, kind) || group.Count() != 2) return false;
    const int counts[2] = {CharKeyCount(kind), OpKeyCount(kind)};
    for (int member = 1; member <= 2; ++member) {
        const CVzGroup* g = memberGroup(group, member);
        if (!g || g->Count() != counts[member - 1]) return false;
        // Rejects a member group that contains anything other than switches, because only switches
        // are counted by keysOf.
        if (static_cast<int>(keysOf(group, member).size()) != g->Count()) return false;
    }
    return true;
}

CVzSW* CVzKeypad::FirstKey(const CVzGroup& group, int member) {
    const std::vector<CVzSW*> keys = keysOf(group, member);
    return keys.empty() ? nullptr : keys.front();
}

const CVzMemAction* CVzKeypad::FirstAction(const CVzSW& key) {
    // Looks in the same two lists buildKey can write to, so it works whichever model built the
    // key.
    if (!key.PressMA.isEmpty()) return key.PressMA.GetMemActionlist().front().get();
    if (!key.MemActions.isEmpty()) return key.MemActions.GetMemActionlist().front().get();
    return nullptr;
}

CVzKeypad::Settings CVzKeypad::ReadSettings(const CVzGroup& group) {
    Kind kind = Numeric;
    // The result is ignored on purpose: an unknown ExType keeps kind as Numeric.
    KindOf(group.ExType, kind);
    Settings s = Defaults(kind, group.Parent());
    if (const CVzSW* key = FirstKey(group, 1)) {
        s.charBack = key->OffColor.RGBColor();
        s.charText = key->ForeColor();
        // A pair of edge colours of no set shows the first set.
        if (const int set = Vizmo_Define::KeyColorSetOf(key->LineColorUL.RGBColor(), key->LineColorBR.RGBColor()))
            s.charColorSet = set;
        // Clamps stored values into the ranges the dialog accepts. For example, a LineWidth of 9
        // reads as 5, and a zero width reads as 1.
        s.frameWidth = static_cast<short>(std::clamp<int>(key->LineWidth, 0, 5));
        s.buttonWidth = std::max(1, static_cast<int>(key->width()));
        s.buttonHeight = std::max(1, static_cast<int>(key->height()));
        s.labelSize = static_cast<short>(std::clamp<int>(key->m_Label.size(), 0, 3));
        if (const CVzMemAction* a = FirstAction(*key)) {
            s.destIndex = a->DestMemIndex;
            s.isRef = a->IsRefDest;
            s.refIndex = a->DestRefIndex;
            s.refOffset = a->DestRefOffset;
            if (kind == Numeric) s.memType = a->memType == 2 ? 2 : 1;
            // True only when the first key's value is exactly "A". For any other value, including
            // a missing or foreign action, the keypad reads as lower case.
            if (kind == Alphabet) s.upperCase = a->Value == QLatin1String("A");
            // Second mode is assumed whenever the first key does not hold the first-mode character
            // of key 0.
            if (kind == Kana) s.secondMode = a->Value != Vizmo_Define::KanaKeyChar(0, false);
        }
    }
    if (const CVzSW* key = FirstKey(group, 2)) {
        s.opBack = key->OffColor.RGBColor();
        s.opText = key->ForeColor();
        if (const int set = Vizmo_Define::KeyColorSetOf(key->LineColorUL.RGBColor(), key->LineColorBR.RGBColor()))
            s.opColorSet = set;
        s.noBuzzer = key->IsBuzzer == 1;
    }
    return s;
}

void CVzKeypad::Build(CVzGroup& group, const Settings& s) {
    CVzDoc* doc = group.Parent();
    // The position is taken before any rebuilding, so a replaced set of keys is laid out where the
    // group stood.
    const double L = group.left(), T = group.top();
    // ExType is set before the shape check, so a group that changes kind is checked against the
    // new counts. A numeric group rebuilt as alphabet has 10 character keys instead of 30 and is
    // replaced.
    group.ExType = ExTypeOf(s.kind);
    if (!IsWellFormed(group)) {
        // Members of the wrong shape give way to a complete set of keys, where the
        // group was.
        group.Init();
        std::unique_ptr<CVzGroup> fresh = MakeSkeleton(s.kind, doc);
        while (auto m = fresh->pull()) group.add(std::move(m));
    }

    // Limits the key size so the whole pad fits the page: 3 by 4 keys for numeric, 7 by 5 for the
    // others. On a 320x240 page with 48-wide alphabet keys, 7*48 = 336 ≥ 320, so the width becomes
    // Int(320/7.0), roughly 45.
    int bw = std::max(1, s.buttonWidth), bh = std::max(1, s.buttonHeight);
    // Without a document the page is taken as 320x240.
    const int pw = doc ? doc->DocWidth() : 320, ph = doc ? doc->DocHeight() : 240;
    if (s.kind == Numeric) {
        if (3 * bw >= pw) bw = Vizmo_Define::Int(pw / 3.0);
        if (4 * bh >= ph) bh = Vizmo_Define::Int(ph / 4.0);
    } else {
        if (7 * bw >= pw) bw = Vizmo_Define::Int(pw / 7.0);
        if (5 * bh >= ph) bh = Vizmo_Define::CLng(ph / 5.0);
    }

    const std::vector<CVzSW*> chars = keysOf(group, 1);
    const std::vector<CVzSW*> ops = keysOf(group, 2);
    // The "0"/"1" suffix that alphabet and kana operation captions carry: case for alphabet, mode
    // for kana. Numeric captions do not use it.
    const QString flag = QString::number(s.kind == Alphabet ? (s.upperCase ? 1 : 0) : (s.secondMode ? 1 : 0));

    for (int k = 0; k < static_cast<int>(chars.size()); ++k) {
        Key key;
        if (s.kind == Numeric) {
            // Switches run from key 9 down to key 0. Key n sits in column (n-1)%3 and row
            // 2-(n-1)/3. For example, 9 is at column 2, row 0, and 1 is at column 0, row 2, giving
            // the usual 7-8-9 top row. Key 0 sits alone at column 0, row 3.
            const int n = 9 - k;
            key.caption = QStringLiteral("KEY_NUM") + QString::number(n);
            key.label = key.value = QString::number(n);
            if (n == 0) {
                key.x = L;
                key.y = T + 3 * bh;
            } else {
                key.x = L + ((n - 1) % 3) * bw;
                key.y = T + (2 - (n - 1) / 3) * bh;
            }
        } else if (s.kind == Alphabet) {
            key.caption = (s.upperCase ? QStringLiteral("KEY_LARGE") : QStringLiteral("KEY_SMALL")) + QString::number(k);
            key.label = key.value = Vizmo_Define::AlphaKeyChar(k, s.upperCase);
            // Six keys per row over five rows. Key 7 lands at column 1, row 1.
            key.x = L + (k % 6) * bw;
            key.y = T + (k / 6) * bh;
        } else {
            // In second mode the caption numbers run from 30 to 59, so they differ from the first
            // mode's 0 to 29.
            key.caption = QStringLiteral("KEY_KANA") + QString::number(s.secondMode ? k + 30 : k);
            key.label = key.value = Vizmo_Define::KanaKeyChar(k, s.secondMode);
            // Five keys per column, filled top to bottom. Key 7 lands at column 1, row 2.
            key.x = L + (k / 5) * bw;
            key.y = T + (k % 5) * bh;
        }
        buildKey(*chars[static_cast<size_t>(k)], key, s, true, bw, bh, doc);
    }

    for (int k = 0; k < static_cast<int>(ops.size()); ++k) {
        Key key;
        if (s.kind == Numeric) {
            // Numeric operation keys share the bottom row beside key 0: BS in column 1, C in
            // column 2.
            key.y = T + 3 * bh;
            key.x = L + (k + 1) * bw;
            if (k == 0) {
                key.caption = QStringLiteral("KEYBS");
                key.label = QStringLiteral("BS");
                key.opcode = 4;
            } else {
                key.caption = QStringLiteral("KEYCLR");
                key.label = QStringLiteral("C");
                key.opcode = 0;
                // Clearing a counter writes "0"; clearing a text memory writes an empty value.
                key.value = s.memType == 2 ? QString() : QStringLiteral("0");
            }
        } else {
            // Alphabet and kana operation keys stack in column 6, to the right of the six
            // character columns.
            key.x = L + 6 * bw;
            key.y = T + k * bh;
            // Indexing by k stays within these three entries because a well-formed alphabet or
            // kana group has exactly three operation keys.
            static const char* const labels[] = {"BS", "SP", "CL"};
            static const char* const captions[] = {"BS", "SP", "CLR"};
            key.label = QLatin1String(labels[k]);
            key.caption = QLatin1String(captions[k]) + flag;
            key.opcode = k == 0 ? 4 : k == 1 ? 3 : 0;
            key.value = k == 1 ? QStringLiteral(" ") : QString();
        }
        buildKey(*ops[static_cast<size_t>(k)], key, s, false, bw, bh, doc);
    }

    // The member groups are updated before the outer group.
    for (int member = 1; member <= 2; ++member)
        if (CVzGroup* g = memberGroup(group, member)) g->ParmUpdate();
    group.ParmUpdate();
}

bool CVzKeypad::NeedsWarning(const CVzGroup& group) {
    const CVzSW* key = FirstKey(group, 1);
    if (!key) return true;
    const CVzMemAction* a = FirstAction(*key);
    // A key counts as writing nowhere when both the direct and the reference index are -1.
    return !a || (a->DestMemIndex == -1 && a->DestRefIndex == -1);
}
