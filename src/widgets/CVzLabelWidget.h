#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"
#include "shapes/CVzLabel.h"

// What the switch and the lamp share: a box that shows one of two looks, each with its
// own label, the box taking the size of its picture in the bitmap look.
//
// - m_Label is the label of the first look (the switch's normal look, the lamp's false
//   look); m_label2 that of the second look, linked as m_Label's pair so that it stays
//   centred on it. With IsSameLabel both looks show m_Label.
// - Moving the box moves the labels with it (whole dots).
// - In the bitmap look the size is that of the picture SizePicture() names as long as
//   that picture exists, otherwise the stored size; writing the size is then ignored.
//   Any other look stores a written size (a negative one moves the edge), and every
//   size write ends with LabelCentering.
class CVzLabelWidget : public CVzObject {
public:
    ~CVzLabelWidget() override = default;
    CVzLabelWidget& operator=(const CVzLabelWidget&) = delete;

    CVzLabel m_Label;
    CVzLabel m_label2;
    bool IsSameLabel;

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // The labels get the document too.
    void setParent(CVzDoc* doc) override;

    // The outline colour of the shapes; BackColor reads -2 and ignores writes.
    qint32 ForeColor() const override { return m_fore.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_fore.setRGBColor(rgb); }
    qint32 BackColor() const override { return -2; }
    void setBackColor(qint32) override {}

    void setLeft(double v) override;
    void setTop(double v) override;
    double width() const override;
    double height() const override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    bool IsResizeble() const override { return !IsBitmapLook(); }
    void ReSizeSet(int mark, double dx, double dy) override;

    short IsCentering() const override { return m_centering; }
    void setIsCentering(short v) override { m_centering = v; }
    // Centres m_Label on the box: both ways while IsCentering is set, otherwise only along
    // an axis on which the label does not lie wholly inside the box. m_label2 follows.
    void LabelCentering() override;
    // Empties label 2 (labelNo 2) or label 1 (any other), fills it from text (lines
    // separated by CR LF) and centres; true. A text the terminal could not show (wider or
    // taller than the page) is refused: false, and the label is left as it was.
    using CVzObject::SetLabel;
    virtual bool SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo);

    // The look that is a picture (bitmap frame, bitmap lamp).
    virtual bool IsBitmapLook() const = 0;
    // The picture that gives the box its size in that look (-1 none).
    virtual qint32 SizePicture() const = 0;

protected:
    explicit CVzLabelWidget(bool sameLabel);
    CVzLabelWidget(const CVzLabelWidget& other);

    // "<-LABEL" and m_Label's record, "<-LABEL2" and m_label2's.
    void saveLabels(EvzWriter& w) const;
    // Reads the two optional label blocks (each only when its marker is the next line).
    // centreBetween: a centred widget centres m_Label as soon as it is read, before
    // m_label2, which then keeps the positions of the file.
    void loadLabels(EvzReader& r, bool centreBetween);
    // Reads the next line when it is `marker`; otherwise leaves the reader where it was.
    static bool nextIs(EvzReader& r, const char* marker);
    // True when a label of text in that pitch and size fits on the document's page.
    bool LabelFits(const QString& text, qint32 pitch, qint32 size) const;
    // The size of picture n of the document, false when there is none.
    bool pictureSize(qint32 n, int& w, int& h) const;

    CVzColor m_fore;
    QString m_caption;
    short m_centering = 1;
};
