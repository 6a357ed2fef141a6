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
