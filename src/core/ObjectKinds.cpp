/*
 * Holds one table row per page-object kind and looks kinds up by file keyword or by VzType. Both
 * lookups are linear and case-sensitive. Each row's make pointer builds a new object of that kind.
 * NextCaption joins a kind's caption prefix with the next number from the shared COjectCounter
 * under the kind's counter key.
 */
#include "core/ObjectKinds.h"

#include "core/COjectCounter.h"

#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "shapes/CVzLines.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"
#include "shapes/CVzText.h"
#include "widgets/CVzBarGraf.h"
#include "widgets/CVzChartGraf.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzSW730.h"
#include "widgets/CVzTextBox.h"
#include "widgets/CVzTrend.h"

namespace {

// One instantiation per kind gives every row a plain function pointer.
template <typename T>
std::unique_ptr<CVzObject> make() {
    return std::make_unique<T>();
}

// ByType stops at the first match, so the SW730 row (VzType "RECT") is never found that way:
// "RECT" finds the CVzRect row. BARGRAF and CHARTGRAF share the counter key "GRAF" and so draw
// from one running number.
const ObjectKind kKinds[] = {
    {"RECT", "RECT", "ボックス", make<CVzRect>},
    {"ROUNDRECT", "ROUNDRECT", "角丸ボックス", make<CVzRoundRect>},
    {"ELLIPSE", "ELLIPSE", "楕円", make<CVzEllipse>},
    {"3DRECT", "3DRECT", "立体枠付ボックス", make<CVz3DRect>},
    {"EMBOSSRECT", "EMBOSSRECT", "エンボス枠", make<CVzEmbossRect>},
    {"LINE", "LINE", "ライン", make<CVzLines>},
    {"GROUP", "GROUP", "グループ", make<CVzGroup>, nullptr, nullptr, MemoryShown::Keypad},
    {"TEXT", "TEXT", "テキスト", make<CVzText>},
    {"IMAGE", "IMAGE", "ビットマップ", make<CVzImage>},
    {"SW", "SW", "スイッチ", make<CVzSW>, "SW", "SW", MemoryShown::Actions},
    {"LAMP", "LAMP", "ランプ", make<CVzLamp>, "LAMP", "ランプ", MemoryShown::Counter},
    {"TEXTBOX", "TEXTBOX", "テキストボックス", make<CVzTextBox>, "TEXT", "TEXTBOX", MemoryShown::Text},
    {"COUNTERBOX", "COUNTERBOX", "カウンター", make<CVzCounterBox>, "COUNTER", "カウンタ", MemoryShown::Counter},
    {"BARGRAF", "BARGRAF", "棒グラフ", make<CVzBarGraf>, "GRAF", "グラフ", MemoryShown::Graph},
    {"CHARTGRAF", "CHARTGRAF", "折れ線グラフ", make<CVzChartGraf>, "GRAF", "グラフ", MemoryShown::Graph},
    {"TREND", "TREND", "トレンド", make<CVzTrend>, "TREND", "トレンドグラフ", MemoryShown::Trend},
    {"BAR_METER", "METER", "メーター", make<CVzMeter>, "METER", "メーター", MemoryShown::Counter},
    {"CLOCK_CALENDAR", "CLOCK_CALENDAR", "カレンダー/時計", make<CVzClock_Calendar>},
    {"IF", "IF", "カウンタハンドラー", make<CVzIf>, "IF", "カウンタハンドラ"},
    {"SW730", "RECT", "ボックス", make<CVzSW730>},
};

} // namespace

namespace ObjectKinds {

std::span<const ObjectKind> All() { return kKinds; }

const ObjectKind* ByKeyword(const QString& keyword) {
    for (const ObjectKind& k : kKinds)
        if (keyword == QLatin1String(k.keyword)) return &k;
    return nullptr;
}

const ObjectKind* ByType(const QString& vzType) {
    for (const ObjectKind& k : kKinds)
        if (vzType == QLatin1String(k.vzType)) return &k;
    return nullptr;
}

// For example, "LAMP" gives "ランプ" followed by the counter's next number. A keyword with no row, or
// a kind such as RECT without a counter key, gives an empty string.
QString NextCaption(COjectCounter& counter, const QString& keyword) {
    const ObjectKind* k = ByKeyword(keyword);
    if (!k || !k->counterKey) return {};
    return QString::fromUtf8(k->counterPrefix) + QString::number(counter.GetNewNO(QLatin1String(k->counterKey)));
}

} // namespace ObjectKinds
