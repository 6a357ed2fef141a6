#include "widgets/CVzCounterBox.h"

#include "render/DrawSub.h"

CVzCounterBox::CVzCounterBox() {
    bcolor.setRGBColor(0);
    FColor.setRGBColor(0);
}

CVzCounterBox::~CVzCounterBox() = default;

void CVzCounterBox::setForeColor(qint32 rgb) {
    if (rgb != -1) FColor.setRGBColor(rgb);
}

void CVzCounterBox::setBackColor(qint32 rgb) {
    if (rgb != -1) bcolor.setRGBColor(rgb);
}

// The members below are filled in with the counter box's geometry, records, commands
// and drawing.
double CVzCounterBox::width() const { return 8.0 * Colum; }
double CVzCounterBox::height() const { return 16; }
QString CVzCounterBox::SampleText() const { return {}; }
void CVzCounterBox::ReName() {}
bool CVzCounterBox::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}
void CVzCounterBox::addStart(double x, double y) {
    CVzObject::addStart(x, y);
    setLeft(x);
    setTop(y);
}
void CVzCounterBox::AddDraw(QPainter&, qint32, double x, double y) {
    setLeft(x);
    setTop(y);
}
void CVzCounterBox::ReDraw(QPainter&) const {}
void CVzCounterBox::SaveEvz(EvzWriter& w) const { CVzObject::SaveEvz(w); }
void CVzCounterBox::Loadevz(EvzReader& r) { CVzObject::Loadevz(r); }
void CVzCounterBox::SavePvz(EvzWriter& w) const { SaveEvz(w); }
void CVzCounterBox::LoadPvz(EvzReader& r) { Loadevz(r); }
void CVzCounterBox::ExportKsv850(ScriptOut&, ProgressSink&) const {}
void CVzCounterBox::ExportKsv850DEMO(ScriptOut&, ProgressSink&) const {}
void CVzCounterBox::ExportC(ScriptOut&) const {}
QString CVzCounterBox::CreateReadTableCSV(int) const { return {}; }
QString CVzCounterBox::CreateSpec(int) const { return {}; }
