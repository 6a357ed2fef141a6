#pragma once
#include <QFrame>
#include <QPointer>

class CVzDoc;

// One colour box: shows a colour as a sample (-1 transparent: grey crossed in red, -2
// colours that differ: grey with a red question mark) and opens the palette when
// clicked. The palette offers the colours of the document's model (or of the model set
// with setKsvType when there is no document).
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    // Paints a colour sample into rect: a colour >= 0 fills it; -1 gives grey
    // RGB(170,170,170) crossed by two red diagonals; -2 gives the grey with a red
    // "？" in 14 points at the top left. Other values paint nothing.
    static void ShowColorSample(QPainter& p, const QRect& rect, qint32 rgb);

    void setDoc(CVzDoc* doc);
    void setKsvType(short type) { m_ksvType = type; }
    // The model the palette shows: the document's, else the one set, else the open model.
    short ksvType() const;
    void setAllowTransparent(bool allow) { m_allowTransparent = allow; }
    bool allowTransparent() const { return m_allowTransparent; }

    qint32 color() const { return m_color; }
    // Shows a colour; values other than colours, -1 and -2 leave the sample as it was.
    void setColor(qint32 rgb);

    QSize sizeHint() const override { return QSize(32, 20); }

public Q_SLOTS:
    // Opens the palette; a choice is shown and signalled.
    void openPalette();

Q_SIGNALS:
    void colorChosen(qint32 rgb);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<CVzDoc> m_doc;
    short m_ksvType = -1;
    bool m_allowTransparent = true;
    bool m_pressed = false;
    qint32 m_color = 0;
};
