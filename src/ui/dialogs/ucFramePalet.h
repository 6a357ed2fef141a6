#pragma once
#include <QImage>
#include <QWidget>

class CVzDoc;
class CVzSW;

// The switch dialog's frame picker: a black preview of the frame type with its caption,
// an up-down control stepping through the five types, and the settings of the type
// shown (edge width and colours, corner radius and raise height, background colours
// normal and pressed, the two pictures).
class ucFramePalet : public QWidget {
    Q_OBJECT
public:
    explicit ucFramePalet(QWidget* parent = nullptr);
    ~ucFramePalet() override;

    void setDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }

    // The values, as the switch keeps them (colours as RGB values, -1 transparent).
    short FrameType = 0;
    short IsChangeColor = 0;
    qint32 LineColorUL = 0;
    qint32 LineColorBR = 0;
    short RoundR = 5;
    qint32 ForeColor = 0;
    short OffSet = 2;
    qint32 OffColor = 0;
    qint32 OnColor = 0;
    short OffBitmap = -1;
    short OnBitmap = -1;

    // Takes the frame values of sw and shows them (type, counters, swatches, pictures).
    void Init(const CVzSW& sw);
    // Writes the frame values into sw (FrameType, IsChangeColor, edge colours, RoundR,
    // ForeColor, OffSet, OffColor, OnColor, OffBitmap, OnBitmap).
    void Store(CVzSW& sw) const;
    // Shows type t (0..4): caption, settings and preview.
    void setFrameType(short t);
    // Takes what is typed in the counters now (as leaving them does).
    void Commit();
    // The preview as it is drawn for the values now: black, the frame in the box
    // 82 x 62 at (5, 5).
    QImage PreviewImage() const;

Q_SIGNALS:
    // A value changed (type, colour, counter, picture).
    void Changed();

private:
    void build();
    void showType();
    void showBackColours();
    void redraw();
    // A background colour chosen for the normal (on false) or pressed (on true) look.
    void backColourChosen(bool pressed, qint32 rgb);
    void chooseBitmap(bool pressed);
    void changed();

    struct Controls;
    CVzDoc* m_doc = nullptr;
    Controls* m_c = nullptr;
};
