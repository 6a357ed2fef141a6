/*
 * Builds the label fields in a grid and keeps the second label's caption, text and swatch hidden
 * until its check box is ticked. Init copies a CVzLabelWidget's two labels, spacing, size, colours
 * and flags into the fields, and calls setDoc with the widget's parent. Store reads the fields
 * back through pitch, sizeCode and the text helpers. It refills a label through SetLabel only when
 * its text, spacing or size differ or the centring box was changed; otherwise it only recolours
 * that label's lines. Text passes between field and label through toField and fromField, which
 * turn CR LF into LF and back.
 */
#include "ui/dialogs/ucLabelGroup.h"

#include "core/CVzDoc.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzLabelWidget.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {


// The field shows one label line per text line; the label takes CR LF between them.
QString fromField(const QPlainTextEdit* field) {
    // Stray CRs are removed first so a pasted CR LF does not become CR CR LF: "A\r\nB" becomes
    // "A\nB", then "A\r\nB".
    QString s = field->toPlainText();
    s.remove(QLatin1Char('\r'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// Strips every CR so "A\r\nB" shows as two field lines; a lone CR is dropped rather than turned
// into a break.
QString toField(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('\r'));
    return s;
}

QPlainTextEdit* labelField(QWidget* parent, const char* name) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setTabChangesFocus(true);
    // No wrapping, so each line seen in the field is one label line; a wrapped line would look
    // like a break that fromField does not write.
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setMinimumWidth(180);
    // Three text lines high plus 12 pixels for the frame and margins.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 12);
    return field;
}

ColorSwatch* colourSwatch(QWidget* parent, const char* name) {
    auto* swatch = new ColorSwatch(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    // Characters are always drawn: no transparent choice.
    swatch->setAllowTransparent(false);
    swatch->setFixedSize(40, 20);
    return swatch;
}

// Gives every line of the label the colour, leaving text and place as they are.
void recolour(const CVzLabel& label, qint32 colour) {
    // Only the colour of each existing line is set, so the label keeps its layout.
    for (const auto& line : label.Lines()) line->setForeColor(colour);
}

} // namespace

ucLabelGroup::ucLabelGroup(QWidget* parent)
    : QWidget(parent), m_text(labelField(this, "txtLabel")), m_pitch(new ucNumberCounter(this)),
      m_colour(colourSwatch(this, "picLabelColor")), m_second(new QCheckBox(this)),
      m_text2Caption(new QLabel(this)), m_text2(labelField(this, "txtLabel2")), m_colour2Caption(new QLabel(this)),
      m_colour2(colourSwatch(this, "picLabelColor2")),
      m_centering(new QCheckBox(QStringLiteral("自動でセンタリングする"), this)) {
    m_pitch->setObjectName(QStringLiteral("txtPitch"));
    // The 0..10 range matches the qBound in Init and pitch.
    m_pitch->setMin(0);
    m_pitch->setMax(10);
    m_pitch->setCount(0);
    m_second->setObjectName(QStringLiteral("chkLabel2"));
    m_centering->setObjectName(QStringLiteral("chkCentering"));

    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字サイズ"),
                                            PickerParts::SizeNames(), QStringLiteral("opSize"), m_sizes);
    // A size button is checked from the start so sizeCode has a choice before Init runs.
    m_sizes[0]->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("表示文字"), this), 0, 0, Qt::AlignTop);
    grid->addWidget(m_text, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("文字間隔"), this), 1, 0);
    grid->addWidget(m_pitch, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("文字色"), this), 1, 2, Qt::AlignRight);
    grid->addWidget(m_colour, 1, 3, Qt::AlignLeft);
    grid->addWidget(sizes, 2, 0, 1, 4);
    grid->addWidget(m_second, 3, 0, 1, 4);
    grid->addWidget(m_text2Caption, 4, 0, Qt::AlignTop);
    grid->addWidget(m_text2, 4, 1, 1, 3);
    // The caption spans three columns, right-aligned, so the second swatch sits in column 3 under
    // the first.
    grid->addWidget(m_colour2Caption, 5, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(m_colour2, 5, 3, Qt::AlignLeft);
    grid->addWidget(m_centering, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // The empty row 7 takes the spare height and keeps the fields at the top.
    grid->setRowStretch(7, 1);

    connect(m_second, &QCheckBox::toggled, this, &ucLabelGroup::showSecond);
    // toggled fires only on a change and the box starts unticked, so the hidden state is set here
    // by hand.
    showSecond(false);
}

void ucLabelGroup::setDoc(CVzDoc* doc) {
    m_doc = doc;
    m_colour->setDoc(doc);
    m_colour2->setDoc(doc);
}

void ucLabelGroup::setSecondLabelCaptions(const QString& check, const QString& text, const QString& colour) {
    m_second->setText(check);
    m_text2Caption->setText(text);
    m_colour2Caption->setText(colour);
}

void ucLabelGroup::showSecond(bool on) {
    m_text2Caption->setVisible(on);
    m_text2->setVisible(on);
    m_colour2Caption->setVisible(on);
    m_colour2->setVisible(on);
}

void ucLabelGroup::Init(const CVzLabelWidget& w) {
    setDoc(w.Parent());
    m_text->setPlainText(toField(w.m_Label.TEXT()));
    m_text2->setPlainText(toField(w.m_label2.TEXT()));
    // An empty first label takes its spacing and size from the second one.
    const CVzLabel& shown = w.m_Label.IsEmpty() ? w.m_label2 : w.m_Label;
    // Out-of-range spacing is clamped for display: a pitch of 12 shows as 10.
    m_pitch->setCount(qBound(0, static_cast<int>(shown.pitch()), 10));
    const int size = static_cast<int>(shown.size());
    // A size outside 0..3 selects button 0: a size of 5 ticks the first button.
    m_sizes[size >= 0 && size <= 3 ? size : 0]->setChecked(true);
    m_colour->setColor(w.m_Label.ForeColor());
    m_colour2->setColor(w.m_label2.ForeColor());
    // Ticked means the looks have separate labels, the opposite of IsSameLabel. The explicit
    // showSecond covers the case where setChecked leaves the state unchanged and toggled does not
    // fire.
    m_second->setChecked(!w.IsSameLabel);
    showSecond(!w.IsSameLabel);
    m_centering->setChecked(w.IsCentering() != 0);
}

QString ucLabelGroup::labelText() const { return fromField(m_text); }
QString ucLabelGroup::label2Text() const { return fromField(m_text2); }

int ucLabelGroup::pitch() const {
    // Commit takes any value still being typed, so it counts even if focus never left the counter.
    m_pitch->Commit();
    return qBound(0, m_pitch->Count(), 10);
}

int ucLabelGroup::sizeCode() const {
    // The first ticked button wins; with none ticked the code is 0.
    for (int i = 0; i < 4; ++i)
        if (m_sizes[i]->isChecked()) return i;
    return 0;
}

bool ucLabelGroup::Store(CVzLabelWidget& w) const {
    const int p = pitch();
    const int s = sizeCode();
    const bool centring = m_centering->isChecked();
    // True only when the box now differs from the widget's current flag.
    const bool centringTouched = centring != (w.IsCentering() != 0);
    const QString text1 = labelText();
    const QString text2 = label2Text();
    // Example: only the colour was changed, so the text (compared with CR LF), pitch and size all
    // match and keep1 is true. The label is then recoloured in place and its position is kept.
    const bool keep1 = !centringTouched && text1 == w.m_Label.TEXT() && p == w.m_Label.pitch() && s == w.m_Label.size();
    const bool keep2 =
        !centringTouched && text2 == w.m_label2.TEXT() && p == w.m_label2.pitch() && s == w.m_label2.size();

    // The flags are written before either label, so they stay written when a SetLabel refusal
    // returns false.
    w.setIsCentering(centring ? 1 : 0);
    w.IsSameLabel = !m_second->isChecked();
    if (keep1) {
        recolour(w.m_Label, m_colour->color());
    } else if (!w.SetLabel(text1, m_colour->color(), p, s, 1)) {
        if (m_doc) m_doc->Ui().Message(QStringLiteral("ラベル文字が多すぎます"));
        return false;
    }
    if (keep2) {
        recolour(w.m_label2, m_colour2->color());
    } else {
        if (!w.SetLabel(text2, m_colour2->color(), p, s, 2)) {
            if (m_doc) m_doc->Ui().Message(QStringLiteral("ラベル文字が多すぎます"));
            return false;
        }
        // The refilled second label is centred on the first again.
        w.m_Label.setTop(w.m_Label.top());
    }
    // Centring runs last, after both labels hold their final text.
    if (centring) w.LabelCentering();
    return true;
}
