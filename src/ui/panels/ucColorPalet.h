#pragma once
#include <QPoint>
#include <QPointer>
#include <QWidget>

class CVzDoc;
class ColorSwatch;
class QToolButton;

// The colour bar of the main window: the outline/text colour and the fill/background
// colour, each a swatch that opens the palette and an eyedropper that takes the colour
// of a point of the main window. A colour goes to the selected objects, or to the document's
// colours for new objects when nothing is selected.
class ucColorPalet : public QWidget {
    Q_OBJECT
public:
    explicit ucColorPalet(QWidget* parent = nullptr);
    ~ucColorPalet() override;

    void SetDoc(CVzDoc* doc);
    // Shows the two colours (-1 transparent, -2 differing among the selection).
    void SetColor(qint32 fore, qint32 back);
    // The eyedropper reads the pixels of this widget's window (the main window).
    void setEyedropperHost(QWidget* host);

    ColorSwatch* foreSwatch() const { return m_fore; }
    ColorSwatch* backSwatch() const { return m_back; }
    QToolButton* foreEyedropper() const { return m_foreSpoit; }
    QToolButton* backEyedropper() const { return m_backSpoit; }
    // True while an eyedropper waits for its press in the host's window.
    bool isPicking() const { return m_picking != Picking::None; }

Q_SIGNALS:
    void RedrawRequested();
    void KeyForward(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Picking { None, Fore, Back };
    void applyFore(qint32 rgb);
    void applyBack(qint32 rgb);
    void startPicking(Picking which);
    void endPicking();
    void pickAt(QPoint globalPos);
    void onObjectSelected();

    QPointer<CVzDoc> m_doc;
    QPointer<QWidget> m_host;
    ColorSwatch* m_fore;
    ColorSwatch* m_back;
    QToolButton* m_foreSpoit;
    QToolButton* m_backSpoit;
    Picking m_picking = Picking::None;
    bool m_swallowRelease = false;
};
