#pragma once
#include "widgets/CVzLabelWidget.h"

// An indicator with two looks: the true look while counter memory memIndex compared with
// cmpValue by CMPCODE holds, the false look otherwise. Each look has its own fill, edge
// colours or picture and its own label (m_Label false look, m_label2 true look).
class CVzLamp : public CVzLabelWidget {
public:
    // LampType values.
    enum Shape : qint32 { ShapeBox = 0, ShapeEllipse = 1, ShapeRound = 2, ShapeBitmap = 3, ShapeFrame = 4 };

    CVzLamp();
    CVzLamp(const CVzLamp& other);
    ~CVzLamp() override;

    short ViewValue = 0;       // editor only: nonzero draws the true look; not saved
    short memIndex = -1;       // compared counter memory
    bool IsRef = false;
    short RefIndex = -1;
    short RefOffset = -1;
    short MemSelectMode = 0;   // kept and saved only
    short CMPCODE = 0;         // 0 "=", 1 ">", 2 "<", 3 "!"
    short cmpValue = 0;
    short SHAPETYPE = 0;       // kept, saved and copied only
    CVzColor TrueColor;
    CVzColor FalseColor;
    qint32 LampType = ShapeBox;
    short RoundR = 5;          // 1..10
    short FalseBitmap = -1;
    short TrueBitmap = -1;
    CVzColor TrueULColor, TrueBRColor;    // frame shape, true look
    CVzColor FalseULColor, FalseBrColor;  // frame shape, false look
    short LineWidth = 2;       // frame shape edge width

    QString VzType() const override { return QStringLiteral("LAMP"); }
    bool IsBitmapLook() const override { return LampType == ShapeBitmap; }
    qint32 SizePicture() const override { return FalseBitmap != -1 ? FalseBitmap : TrueBitmap; }
    // The comparison sign of CMPCODE: "=", ">", "<", "!".
    static QString CompareSign(short code);

    void ReName() override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    // Centres the refilled label on the lamp first, then LabelCentering.
    using CVzLabelWidget::SetLabel;
    bool SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo) override;
    bool HaveChild() const override { return true; }
    CVzObject* GetChildObject(double x, double y) override;

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzLamp>(*this); }
    bool IsExistPoint(double x, double y) const override;
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override;
    void ExportC(ScriptOut& out) const override;

    QString CreateReadTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

    // The reference text of the compared memory: MS005, MS(MS005+3), "未設定".
    QString MemText() const;
    // True when no memory is chosen (the page shows a warning mark then).
    bool IsUnbound() const { return memIndex == -1 && RefIndex == -1; }
    // Rounded shape with room for its corners (wider and higher than 2 x RoundR).
    bool CornersFit() const { return width() > 2 * RoundR && height() > 2 * RoundR; }

protected:
    // Every field of the current record.
    void Fields(EvzRecord& rec) override;

private:
    // The record's fields in order; `all` false stops after RefOffset (the older form).
    void recordFields(EvzRecord& rec, bool all);
    // The shape command of one look with its prefix ("LT," or "LF,").
    void exportLook(ScriptOut& out, const char* prefix, bool trueLook) const;
};
