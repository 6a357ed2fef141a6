#pragma once
#include "shapes/CVzRect.h"

// A box with rounded corners; drawn and hit as an ellipse when the corners do not fit.
class CVzRoundRect : public CVzRect {
public:
    CVzRoundRect() = default;
    short RoundR = 5;

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzRoundRect>(*this); }
    bool IsExistPoint(double x, double y) const override;
    QString VzType() const override { return QStringLiteral("ROUNDRECT"); }
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    void ExportC(ScriptOut& out) const override;

protected:
    void Fields(EvzRecord& rec) override;

private:
    bool cornersFit() const { return width() > 2 * RoundR && height() > 2 * RoundR; }
};
