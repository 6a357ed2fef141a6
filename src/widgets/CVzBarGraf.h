#pragma once
#include "widgets/CVzGraf.h"

// A row of Colum vertical bars, BarWidth wide and columwidth apart, one per element of
// graph memory memIndex, each as high as its value allows within the graph's height.
class CVzBarGraf : public CVzGraf {
public:
    CVzBarGraf() = default;
    CVzBarGraf(const CVzBarGraf&) = default;

    QString VzType() const override { return QStringLiteral("BARGRAF"); }
    // columwidth × Colum.
    double width() const override;
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzBarGraf>(*this); }
    // A staircase of sample bars rising from half height, then the warning mark when no
    // memory is set.
    void ReDraw(QPainter& hdc) const override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 8; }
    QString CreateReadTableCSV(int page) const override;

    // The pitch stays between the bar width and the bar width plus the largest gap.
    void Clamp() override;

protected:
    // left, top, Colum, columwidth, BarWidth, height, memIndex, Color, background,
    // Caption, IsMoveLock; each followed by a comma.
    void Fields(EvzRecord& rec) override;
};
