#pragma once
#include "shapes/CVzRect.h"

// An engraved two-dot frame. Its own outline and fill keep their creation values
// (black, transparent): ForeColor and BackColor answer -1 and ignore writes, so the
// document's current colours never reach it.
class CVzEmbossRect : public CVzRect {
public:
    CVzEmbossRect();
    CVzColor LineColorUL;
    CVzColor LineColorBR;

    qint32 ForeColor() const override { return -1; }
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -1; }
    void setBackColor(qint32) override {}

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzEmbossRect>(*this); }
    QString VzType() const override { return QStringLiteral("EMBOSSRECT"); }
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 1; }
    void ExportC(ScriptOut& out) const override;

protected:
    void Fields(EvzRecord& rec) override;
};
