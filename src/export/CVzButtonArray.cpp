#include "export/CVzButtonArray.h"

int CVzButtonArray::AddArray(int x1, int y1, int x2, int y2) {
    m_areas.append({short(x1), short(y1), short(x2), short(y2)});
    return int(m_areas.size());
}

void CExportTexts::Clear() { *this = CExportTexts(); }

CExportTexts& CExportTexts::Current() {
    static CExportTexts texts;
    return texts;
}

QString CExportTexts::Identifier(const QString& name, bool leading) {
    QString out;
    out.reserve(name.size());
    if (leading && (name.isEmpty() || name.front().isDigit())) out += QLatin1Char('_');
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool plain = u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                           u == '_';
        if (plain)
            out += c;
        else
            out += QStringLiteral("_%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}
