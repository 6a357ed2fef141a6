/*
 * Declares the bevelled box shape on top of the plain box: it adds two frame colours and a ring
 * count and overrides drawing, copying and export.
 */
#pragma once
#include "shapes/CVzRect.h"

// A box with a bevelled frame of LineWidth rings.
class CVz3DRect : public CVzRect {
public:
    CVz3DRect();
    short LineWidth = 3;
    CVzColor LineColorUL;
    CVzColor LineColorBR;

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVz3DRect>(*this); }
    QString VzType() const override { return QStringLiteral("3DRECT"); }
    void ReDraw(QPainter& hdc) const override;
    // Calls CVzObject's version by qualified name, so no CVzRect override takes part.
    bool SetProperty() override { return CVzObject::SetProperty(); }
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    void ExportC(ScriptOut& out) const override;

protected:
    void Fields(EvzRecord& rec) override;
};
