#pragma once
#include "widgets/CVzGraf.h"

// A line through Colum points columwidth apart, one per element of graph memory
// memIndex. BarWidth plays no part and is not saved.
class CVzChartGraf : public CVzGraf {
public:
    CVzChartGraf() = default;
    CVzChartGraf(const CVzChartGraf&) = default;

    QString VzType() const override { return QStringLiteral("CHARTGRAF"); }
    // columwidth × (Colum − 1): a graph of one point has no width.
    double width() const override;
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzChartGraf>(*this); }
    // A zigzag sample rising from half height, then the warning mark when no memory is
    // set. A graph of one point shows that point alone.
    void ReDraw(QPainter& hdc) const override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 7; }
    QString CreateReadTableCSV(int page) const override;

    // The pitch stays between 1 and the widest page.
    void Clamp() override;

protected:
    // left, top, Colum, columwidth, height, memIndex, Color, background, Caption,
    // IsMoveLock; each followed by a comma.
    void Fields(EvzRecord& rec) override;
};
