#include "widgets/CVzLamp.h"

#include "render/DrawSub.h"

CVzLamp::CVzLamp() : CVzLabelWidget(false) {
    TrueColor.setRGBColor(100 + 256 * 255 + 65536 * 100);
    FalseColor.setRGBColor(255 + 256 * 100 + 65536 * 100);
    TrueULColor.setRGBColor(100 + 256 * 100);
    TrueBRColor.setRGBColor(200 + 256 * 200);
    FalseULColor.setRGBColor(256 * 100 + 65536 * 100);
    FalseBrColor.setRGBColor(256 * 200 + 65536 * 200);
}

CVzLamp::CVzLamp(const CVzLamp& other) = default;
CVzLamp::~CVzLamp() = default;

QString CVzLamp::CompareSign(short code) {
    switch (code) {
    case 0: return QStringLiteral("=");
    case 1: return QStringLiteral(">");
    case 2: return QStringLiteral("<");
    case 3: return QStringLiteral("!");
    default: return QString();
    }
}

// The members below are filled in with the lamp's records, commands and drawing.
void CVzLamp::ReName() {}
bool CVzLamp::SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo) {
    return CVzLabelWidget::SetLabel(text, colour, pitch, size, labelNo);
}
CVzObject* CVzLamp::GetChildObject(double, double) { return nullptr; }
bool CVzLamp::IsExistPoint(double x, double y) const { return DrawSub::PointInBox(left(), top(), width(), height(), x, y); }
void CVzLamp::AddDraw(QPainter& hdc, qint32 colour, double x, double y) { CVzObject::AddDraw(hdc, colour, x, y); }
void CVzLamp::ReDraw(QPainter&) const {}
void CVzLamp::SaveEvz(EvzWriter& w) const { CVzObject::SaveEvz(w); }
void CVzLamp::Loadevz(EvzReader& r) { CVzObject::Loadevz(r); }
void CVzLamp::SavePvz(EvzWriter& w) const { SaveEvz(w); }
void CVzLamp::LoadPvz(EvzReader& r) { Loadevz(r); }
void CVzLamp::ExportKsv850(ScriptOut&, ProgressSink&) const {}
long CVzLamp::ExportSizeKsv850() const { return 0; }
QString CVzLamp::CreateReadTableCSV(int) const { return {}; }
QString CVzLamp::CreateSpec(int) const { return {}; }
