#include "ui/dialogs/ucFramePalet.h"

#include "widgets/CVzSW.h"

// The controls are built with the picker; until then it only carries the values.
struct ucFramePalet::Controls {};

ucFramePalet::ucFramePalet(QWidget* parent) : QWidget(parent) {}
ucFramePalet::~ucFramePalet() { delete m_c; }
void ucFramePalet::setDoc(CVzDoc* doc) { m_doc = doc; }

void ucFramePalet::Init(const CVzSW& sw) {
    FrameType = sw.FrameType;
    IsChangeColor = sw.IsChangeColor;
    LineColorUL = sw.LineColorUL.RGBColor();
    LineColorBR = sw.LineColorBR.RGBColor();
    RoundR = sw.RoundR;
    ForeColor = sw.ForeColor();
    OffSet = sw.OffSet;
    OffColor = sw.OffColor.RGBColor();
    OnColor = sw.OnColor.RGBColor();
    OffBitmap = sw.OffBitmap;
    OnBitmap = sw.OnBitmap;
}

void ucFramePalet::Store(CVzSW& sw) const {
    sw.FrameType = FrameType;
    sw.IsChangeColor = IsChangeColor;
    sw.LineColorUL.setRGBColor(LineColorUL);
    sw.LineColorBR.setRGBColor(LineColorBR);
    sw.RoundR = RoundR;
    sw.setForeColor(ForeColor);
    sw.OffSet = OffSet;
    sw.OffColor.setRGBColor(OffColor);
    sw.OnColor.setRGBColor(OnColor);
    sw.OffBitmap = OffBitmap;
    sw.OnBitmap = OnBitmap;
}

void ucFramePalet::setFrameType(short t) { FrameType = t; }
