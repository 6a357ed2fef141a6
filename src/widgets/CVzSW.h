#pragma once
#include "memory/CVzMemActionList.h"
#include "widgets/CVzLabelWidget.h"

// The touch switch: a box the terminal watches for touches, drawn in one of five frame
// styles with a normal and a pressed look and a label for each, running memory actions
// when pressed or released. Momentary (AlternateFlag -1: pressed look while touched) or
// alternate (each touch toggles counter memory AlternateFlag, and the look follows it).
class CVzSW : public CVzLabelWidget {
public:
    // FrameType values.
    enum Frame : short { Frame3D = 0, FrameRound = 1, FrameBitmap = 2, FrameBox = 3, FrameClear = 4 };

    CVzSW();
    CVzSW(const CVzSW& other);
    ~CVzSW() override;

    short IsBuzzer = 0;        // 0 sound, 1 silent, 2 not while repeating, 3 press and repeat start
    short Delay = 0;           // response delay, 100 ms units, 0..100
    short EventTriga = 0;      // basic list runs 0 on press, 1 on release
    short IsUseRepeat = 0;     // auto-repeat while held
    CVzMemActionList MemActions;  // basic list (models other than 2, 4, 5; up to 8)
    CVzMemActionList PressMA;     // on press (models 2, 4, 5; up to 10)
    CVzMemActionList ReleaseMA;   // on release (models 2, 4, 5; up to 10)
    QString str_macro;         // demonstration unit macro, lines ended by CR LF
    quint8 event_macro = 0;    // demonstration unit event number
    short FrameType = Frame3D;
    short IsChangeColor = 0;   // pressed look fills with OnColor
    short LineWidth = 3;       // touch sensitivity: inset of the touch area, 0..10
    CVzColor LineColorUL;      // 3D frame upper/left edges, normal look
    CVzColor LineColorBR;      // 3D frame lower/right edges, normal look
    short RoundR = 5;          // rounded frame corner radius, 1..10
    short OffSet = 2;          // rounded frame raise height / 3D frame edge width, 0..5
    CVzColor OnColor;          // pressed fill
    CVzColor OffColor;         // normal fill, -1 transparent (not for the rounded frame)
    short OffBitmap = -1;      // bitmap frame, normal look
    short OnBitmap = -1;       // bitmap frame, pressed look
    short AlternateFlag = -1;  // -1 momentary, else the counter memory holding the state

    QString VzType() const override { return QStringLiteral("SW"); }
    void setParent(CVzDoc* doc) override;
    // Ignored for the bitmap frame.
    void setForeColor(qint32 rgb) override;
    bool IsBitmapLook() const override { return FrameType == FrameBitmap; }
    qint32 SizePicture() const override { return OffBitmap != -1 ? OffBitmap : OnBitmap; }
    // The colour kept for the KSV730 commands (always black).
    qint32 backColour730() const { return m_back.RGBColor(); }

    void ReName() override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    bool HaveChild() const override { return !m_Label.IsEmpty(); }
    CVzObject* GetChildObject(double x, double y) override;

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzSW>(*this); }
    bool IsExistPoint(double x, double y) const override;
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override;
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override { return 14; }
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override { return 31; }
    void ExportC(ScriptOut& out) const override;

    QString CreateReadTableCSV(int page) const override;
    QString CreateWriteTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

    // The rounded frame is drawn as an ellipse unless the box is wider and higher than
    // twice the corner radius.
    bool IsEllipseLook() const;

protected:
    // The record line's fields in file order; current adds IsSameLabel and AlternateFlag.
    void Fields(EvzRecord& rec) override;

private:
    void record(EvzRecord& rec, bool current);
    // True for the model codes with press and release lists (2, 4 and 5).
    bool extendedModel() const;
    // The number of the page being exported, for the actions' texts.
    int currentPage() const;
    // The commands of one look: normal (pressed false) or pressed, with its prefix.
    void exportLook(ScriptOut& out, const char* prefix, bool pressed) const;
    // The C statements of one look, each after two tabs.
    QString cLook(bool pressed) const;

    CVzColor m_back;                 // KSV730 only; nothing changes it
    mutable bool m_partsFile = false;  // set while SavePvz leaves the action lists out
};
