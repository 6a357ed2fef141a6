#include "widgets/CVzSW.h"

#include "core/CVzDoc.h"
#include "render/DrawSub.h"

CVzSW::CVzSW() : CVzLabelWidget(true) {
    LineColorUL.SetVzColor(2, 2, 2);
    LineColorBR.SetVzColor(1, 1, 1);
    OnColor.setRGBColor(200 + 256 * 200 + 65536 * 255);
    OffColor.setRGBColor(100 + 256 * 100 + 65536 * 255);
    m_back.setRGBColor(0);
}

CVzSW::CVzSW(const CVzSW& other) = default;
CVzSW::~CVzSW() = default;

void CVzSW::setParent(CVzDoc* doc) {
    CVzLabelWidget::setParent(doc);
    const CVzMemoryLists* lists = doc ? &doc->MemLists : nullptr;
    MemActions.SetMemLists(lists);
    PressMA.SetMemLists(lists);
    ReleaseMA.SetMemLists(lists);
}

void CVzSW::setForeColor(qint32 rgb) {
    if (!IsBitmapLook()) CVzLabelWidget::setForeColor(rgb);
}

// The members below are filled in with the switch's records, commands and drawing.
void CVzSW::ReName() {}
CVzObject* CVzSW::GetChildObject(double, double) { return nullptr; }
bool CVzSW::IsExistPoint(double x, double y) const { return DrawSub::PointInBox(left(), top(), width(), height(), x, y); }
void CVzSW::AddDraw(QPainter& hdc, qint32 colour, double x, double y) { CVzObject::AddDraw(hdc, colour, x, y); }
void CVzSW::ReDraw(QPainter&) const {}
void CVzSW::SaveEvz(EvzWriter& w) const { CVzObject::SaveEvz(w); }
void CVzSW::Loadevz(EvzReader& r) { CVzObject::Loadevz(r); }
void CVzSW::SavePvz(EvzWriter& w) const { SaveEvz(w); }
void CVzSW::LoadPvz(EvzReader& r) { Loadevz(r); }
void CVzSW::ExportKsv850(ScriptOut&, ProgressSink&) const {}
long CVzSW::ExportSizeKsv850() const { return 0; }
void CVzSW::ExportKsv730(ScriptOut&, ProgressSink&) const {}
void CVzSW::ExportKsv850DEMO(ScriptOut&, ProgressSink&) const {}
void CVzSW::ExportC(ScriptOut&) const {}
QString CVzSW::CreateReadTableCSV(int) const { return {}; }
QString CVzSW::CreateWriteTableCSV(int) const { return {}; }
QString CVzSW::CreateSpec(int) const { return {}; }
