#pragma once
#include <QString>
#include <QWidget>

class CVzDoc;
class CVzLabelWidget;
class ColorSwatch;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class ucNumberCounter;

// The label settings the switch and lamp dialogs share: the text of the first look
// ("表示文字", one label line per text line), the spacing and size of both labels, the
// first label's colour, a check box that gives the second look a label of its own (its
// text and colour shown only while ticked) and "自動でセンタリングする".
//
// Store writes them through the widget's SetLabel. A label whose text, spacing and size
// are unchanged, while centring was not touched, only takes the new colour and keeps its
// place; anything else refills it. With centring set the widget centres its label.
class ucLabelGroup : public QWidget {
    Q_OBJECT
public:
    explicit ucLabelGroup(QWidget* parent = nullptr);

    // The document whose palette the swatches offer and whose ui shows the refusal.
    void setDoc(CVzDoc* doc);
    // The captions of the second label: its check box, its text field and its colour.
    void setSecondLabelCaptions(const QString& check, const QString& text, const QString& colour);

    // Shows the labels, IsSameLabel and IsCentering of w.
    void Init(const CVzLabelWidget& w);
    // Writes the fields into w (IsCentering, IsSameLabel, both labels); false after
    // "ラベル文字が多すぎます" when w refused a label.
    bool Store(CVzLabelWidget& w) const;

    // The fields' values (texts with CR LF between lines).
    QString labelText() const;
    QString label2Text() const;
    int pitch() const;
    int sizeCode() const;

    QPlainTextEdit* txtLabel() const { return m_text; }
    ucNumberCounter* txtPitch() const { return m_pitch; }
    QRadioButton* opSize(int i) const { return m_sizes[i]; }
    ColorSwatch* picColor() const { return m_colour; }
    QCheckBox* chkLabel2() const { return m_second; }
    QPlainTextEdit* txtLabel2() const { return m_text2; }
    ColorSwatch* picColor2() const { return m_colour2; }
    QCheckBox* chkCentering() const { return m_centering; }

private:
    void showSecond(bool on);

    CVzDoc* m_doc = nullptr;
    QPlainTextEdit* m_text;
    ucNumberCounter* m_pitch;
    QRadioButton* m_sizes[4];
    ColorSwatch* m_colour;
    QCheckBox* m_second;
    QLabel* m_text2Caption;
    QPlainTextEdit* m_text2;
    QLabel* m_colour2Caption;
    ColorSwatch* m_colour2;
    QCheckBox* m_centering;
};
