#include "memory/CVzGrafMemoryList.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "memory/MemRecord.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace MemRecord;

CVzGrafMemoryList::CVzGrafMemoryList() : m_items(MaxIndex + 1) {}

CVzGrafMemory* CVzGrafMemoryList::GetItem(int i) { return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr; }

const CVzGrafMemory* CVzGrafMemoryList::GetItem(int i) const {
    return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr;
}

int CVzGrafMemoryList::HowManyIndex(const CVzGrafMemory* item) const {
    for (int i = 0; i <= MaxIndex; ++i)
        if (&m_items[i] == item) return i;
    return -1;
}

void CVzGrafMemoryList::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("MEM_GRAPH"));
    for (const CVzGrafMemory& m : m_items) w.line(EvzFields(Sep).text(RecordText(m.Name(), Sep)).str());
    w.line(QStringLiteral("MEM_GRAPHEND"));
}

void CVzGrafMemoryList::Loadevz(EvzReader& r) {
    m_count = 0;
    ReadPositionalSection(r, "MEM_GRAPH", "MEM_GRAPHEND", MaxIndex, [&](int i, const QStringList& f) {
        if (f.isEmpty()) return;
        m_items[i].setName(f[0]);
        ++m_count;
    });
}

QString CVzGrafMemoryList::CreateMemCsv() const {
    QString s = QStringLiteral("MENNO,NAME\r\n");
    for (int i = 0; i <= MaxIndex; ++i)
        s += QStringLiteral("MG") + Digits(i, 2) + QLatin1Char(',') + m_items[i].Name() + QLatin1String("\r\n");
    return s;
}

namespace {

// The painting shared by the memory lists: the clip box cleared to white, the 13-pixel
// fixed-pitch interface font, and one 20-pixel row per painted item.
constexpr int kListRowHeight = 20;

QRect listArea(const QPainter& p) {
    return p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : p.window();
}

void beginList(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    p.setFont(font);
}

// Paints one row's background and sets the pen; false when the row lies outside the area.
bool beginRow(QPainter& p, const QRect& area, int row, bool selected) {
    const int y = row * kListRowHeight;
    if (y > area.bottom() || y + kListRowHeight <= area.top()) return false;
    if (selected) p.fillRect(QRect(area.left(), y, area.width(), kListRowHeight), Qt::black);
    p.setPen(selected ? Qt::white : Qt::black);
    return true;
}

void rowText(QPainter& p, int row, int x, const QString& text) {
    p.drawText(QRect(x, row * kListRowHeight, 4096, kListRowHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// y / 20 rounded half up: a row is hit from 10 pixels above its middle.
int rowAt(int y) { return static_cast<int>(std::floor(y / double(kListRowHeight) + 0.5)); }

} // namespace

void CVzGrafMemoryList::ListView(QPainter& p, int selectedIndex) const {
    const QRect area = listArea(p);
    p.save();
    beginList(p, area);
    for (int i = 0; i <= MaxIndex; ++i) {
        if (!beginRow(p, area, i, i == selectedIndex)) continue;
        rowText(p, i, 5, QStringLiteral("MG%1").arg(i, 2, 10, QLatin1Char('0')));
        rowText(p, i, 45, m_items[i].Name());
    }
    p.restore();
}

int CVzGrafMemoryList::SelectNo(int y) const {
    const int row = rowAt(y);
    return row >= 0 && row <= MaxIndex ? row : -1;
}
