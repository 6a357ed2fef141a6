#include "ui/dialogs/ucLampPalet.h"

#include "widgets/CVzLamp.h"

// The controls are built with the picker; until then it only carries the values.
struct ucLampPalet::Controls {};

ucLampPalet::ucLampPalet(QWidget* parent) : QWidget(parent) {}
ucLampPalet::~ucLampPalet() { delete m_c; }
void ucLampPalet::setDoc(CVzDoc* doc) { m_doc = doc; }

void ucLampPalet::Init(const CVzLamp& lamp) {
    LampType = lamp.LampType;
    RoundR = lamp.RoundR;
    ForeColor = lamp.ForeColor();
    TrueColor = lamp.TrueColor.RGBColor();
    FalseColor = lamp.FalseColor.RGBColor();
    TrueBitmap = lamp.TrueBitmap;
    FalseBitmap = lamp.FalseBitmap;
    LineWidth = lamp.LineWidth;
    TrueULColor = lamp.TrueULColor.RGBColor();
    TrueBRColor = lamp.TrueBRColor.RGBColor();
    FalseULColor = lamp.FalseULColor.RGBColor();
    FalseBrColor = lamp.FalseBrColor.RGBColor();
}

void ucLampPalet::Store(CVzLamp& lamp) const {
    lamp.LampType = LampType;
    lamp.RoundR = RoundR;
    if (ForeColor >= 0) lamp.setForeColor(ForeColor);
    lamp.TrueColor.setRGBColor(TrueColor);
    lamp.FalseColor.setRGBColor(FalseColor);
    lamp.TrueBitmap = TrueBitmap;
    lamp.FalseBitmap = FalseBitmap;
    lamp.LineWidth = LineWidth;
    lamp.TrueULColor.setRGBColor(TrueULColor);
    lamp.TrueBRColor.setRGBColor(TrueBRColor);
    lamp.FalseULColor.setRGBColor(FalseULColor);
    lamp.FalseBrColor.setRGBColor(FalseBrColor);
}

void ucLampPalet::setLampType(qint32 t) { LampType = t; }
