#pragma once
#include <QImage>
#include <QWidget>

class CVzDoc;
class CVzLamp;

// The lamp dialog's shape picker: a black preview of the lamp type with its caption, an
// up-down control stepping through the five types, and the settings of the type shown
// (fills for the condition true and false, corner radius, pictures, frame width and
// edge colours).
class ucLampPalet : public QWidget {
    Q_OBJECT
public:
    explicit ucLampPalet(QWidget* parent = nullptr);
    ~ucLampPalet() override;

    void setDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }

    // The values, as the lamp keeps them (colours as RGB values, -1 transparent).
    qint32 LampType = 0;
    short RoundR = 5;
    qint32 ForeColor = 0;
    qint32 TrueColor = 0;
    qint32 FalseColor = 0;
    short TrueBitmap = -1;
    short FalseBitmap = -1;
    short LineWidth = 2;
    qint32 TrueULColor = 0;
    qint32 TrueBRColor = 0;
    qint32 FalseULColor = 0;
    qint32 FalseBrColor = 0;

    // Takes the shape values of lamp and shows them.
    void Init(const CVzLamp& lamp);
    // Writes the shape values into lamp (LampType, RoundR, colours, pictures, LineWidth;
    // ForeColor only when it is a colour).
    void Store(CVzLamp& lamp) const;
    // Shows type t (0..4): caption, settings and preview.
    void setLampType(qint32 t);
    // Takes what is typed in the counters now (as leaving them does).
    void Commit();
    // The preview as it is drawn for the values now: black, the shape in the box
    // 82 x 62 at (5, 5).
    QImage PreviewImage() const;

Q_SIGNALS:
    void Changed();

private:
    void build();
    void showType();
    void redraw();
    void chooseBitmap(bool whenTrue);
    void changed();

    struct Controls;
    CVzDoc* m_doc = nullptr;
    Controls* m_c = nullptr;
};
