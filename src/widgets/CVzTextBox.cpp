#include "widgets/CVzTextBox.h"

#include "render/DrawSub.h"

CVzTextBox::CVzTextBox() {
    bcolor.setRGBColor(0);
    FColor.setRGBColor(0);
}

CVzTextBox::~CVzTextBox() = default;

void CVzTextBox::setForeColor(qint32 rgb) {
    if (rgb != -1) FColor.setRGBColor(rgb);
}

void CVzTextBox::setBackColor(qint32 rgb) {
    if (rgb != -1) bcolor.setRGBColor(rgb);
}

double CVzTextBox::width() const { return 8.0 * Length; }

double CVzTextBox::height() const {
    switch (size) {
    case 1:
    case 2: return 32;
    case 3: return 48;
    default: return 16;
    }
}

// The members below are filled in with the text box's records, commands and drawing.
void CVzTextBox::ReName() {}
bool CVzTextBox::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}
void CVzTextBox::addStart(double x, double y) {
    CVzObject::addStart(x, y);
    setLeft(x);
    setTop(y);
}
void CVzTextBox::AddDraw(QPainter&, qint32, double x, double y) {
    setLeft(x);
    setTop(y);
}
void CVzTextBox::ReDraw(QPainter&) const {}
void CVzTextBox::SaveEvz(EvzWriter& w) const { CVzObject::SaveEvz(w); }
void CVzTextBox::Loadevz(EvzReader& r) { CVzObject::Loadevz(r); }
void CVzTextBox::SavePvz(EvzWriter& w) const { SaveEvz(w); }
void CVzTextBox::LoadPvz(EvzReader& r) { Loadevz(r); }
void CVzTextBox::ExportKsv850(ScriptOut&, ProgressSink&) const {}
void CVzTextBox::ExportKsv730(ScriptOut&, ProgressSink&) const {}
void CVzTextBox::ExportC(ScriptOut&) const {}
QString CVzTextBox::CreateReadTableCSV(int) const { return {}; }
QString CVzTextBox::CreateSpec(int) const { return {}; }
