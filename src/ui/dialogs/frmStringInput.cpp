/*
 * Edits a CVzText live. Each change to the string field, the pitch counter or the size buttons is
 * written straight into the bound object, followed by Changed(). Alignment and fitting the text to
 * the page happen only in cmdOK_Click. Load binds the object and fills the widgets with m_loading
 * set, so the signals this fires do not write back. Every text edit is screened with
 * UnencodableChars, and a refused edit restores m_lastGood.
 */
#include "ui/dialogs/frmStringInput.h"

#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "shapes/CVzText.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {

// List position is the alignment value: 0, 1, 2.
const QStringList kAlignNames = {QStringLiteral("左寄せ"), QStringLiteral("右寄せ"), QStringLiteral("中央")};

// The field shows line breaks as new lines; the object holds them as 0x13.
QString fieldText(const CVzText& text) {
    QString s = text.text();
    s.replace(QChar(CVzText::LineBreak), QLatin1Char('\n'));
    return s;
}

} // namespace

frmStringInput::frmStringInput(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("文字列入力")), m_string(new QPlainTextEdit(this)),
      m_pitch(new ucNumberCounter(this)) {
    setObjectName(QStringLiteral("frmStringInput"));
    m_string->setObjectName(QStringLiteral("txtString"));
    m_string->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab moves focus instead of inserting a tab character.
    m_string->setTabChangesFocus(true);
    m_string->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_string->setMinimumSize(320, 120);
    m_pitch->setObjectName(QStringLiteral("txtPitch"));
    m_pitch->setMin(0);
    m_pitch->setMax(10);

    // MakeRadioRow fills this in so size toggles can be connected below.
    QButtonGroup* sizeGroup = nullptr;
    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字ｻｲｽﾞ"),
                                            PickerParts::SizeNames(), QStringLiteral("opSize"), m_sizes, &sizeGroup);
    auto* aligns = PickerParts::MakeRadioRow(this, QStringLiteral("配置"),
                                             kAlignNames, QStringLiteral("opAlign"), m_aligns);

    fields()->addWidget(new QLabel(QStringLiteral("文字列"), this), 0, 0, Qt::AlignTop);
    fields()->addWidget(m_string, 0, 1, 1, 2);
    fields()->addWidget(new QLabel(QStringLiteral("文字間隔"), this), 1, 0);
    fields()->addWidget(m_pitch, 1, 1, Qt::AlignLeft);
    fields()->addWidget(sizes, 2, 0, 1, 3);
    fields()->addWidget(aligns, 3, 0, 1, 3);

    connect(m_string, &QPlainTextEdit::textChanged, this, &frmStringInput::stringEdited);
    connect(m_pitch, &ucNumberCounter::CountChanged, this, &frmStringInput::applyPitch);
    // idToggled fires for the button turned off and for the one turned on; acting only on "on"
    // applies each size change once.
    connect(sizeGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) applySize();
    });
    // OK runs its checks before the dialog may close.
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    // The default accept connection is removed first, so OK closes only when cmdOK_Click returns
    // true.
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Enter in the string field makes a new line, not OK.
    okButton()->setDefault(false);
    okButton()->setAutoDefault(false);
    cancelButton()->setAutoDefault(false);
}

QString frmStringInput::UnencodableChars(const QString& text) {
    QString bad;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Newlines and half-width characters always pass; anything else must encode to exactly two
        // bytes.
        if (c == QLatin1Char('\n') || Cp932::IsHalfWidth(c)) continue;
        // A pair of surrogates is one character outside the code page.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bad += text.mid(i, 2);
            ++i;
            continue;
        }
        if (Cp932::Encode(QString(c)).size() != 2) bad += c;
    }
    return bad;
}

void frmStringInput::Load(CVzText& text) {
    EditText = &text;
    m_loading = true;
    // m_lastGood is what a refused edit reverts to, so it must hold the loaded text before any
    // typing.
    m_lastGood = fieldText(text);
    m_string->setPlainText(m_lastGood);
    // Out-of-range values in the object are clamped so they never index past the arrays: pitch
    // 0–10, size 0–3, alignment 0–2.
    m_pitch->setCount(qBound(0, text.pitch(), 10));
    m_sizes[qBound(0, text.size(), 3)]->setChecked(true);
    m_aligns[qBound(0, int(text.Alignment), 2)]->setChecked(true);
    m_loading = false;
}

bool frmStringInput::showform(CVzText& text) {
    Load(text);
    return runModal();
}

void frmStringInput::message(const QString& text) {
    // Messages go through the document's UI when the text has a parent document, otherwise to a
    // warning box.
    if (EditText && EditText->Parent())
        EditText->Parent()->Ui().Message(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void frmStringInput::stringEdited() {
    if (m_loading || !EditText) return;
    const QString now = m_string->toPlainText();
    const QString bad = UnencodableChars(now);
    if (!bad.isEmpty()) {
        // Put the field back as it was, the cursor where the refused characters went in.
        const int pos = m_string->textCursor().position() - int(now.size() - m_lastGood.size());
        // Set so the textChanged caused by setPlainText does not re-enter this check.
        m_loading = true;
        m_string->setPlainText(m_lastGood);
        QTextCursor cursor = m_string->textCursor();
        cursor.setPosition(qBound(0, pos, int(m_lastGood.size())));
        m_string->setTextCursor(cursor);
        m_loading = false;
        message(QStringLiteral("「%1」は端末で表示できない文字のため入力できません").arg(bad));
        return;
    }
    m_lastGood = now;
    EditText->setTEXT(now);
    Q_EMIT Changed();
}

void frmStringInput::applyPitch() {
    if (m_loading || !EditText) return;
    EditText->setPitch(qBound(0, m_pitch->Count(), 10));
    Q_EMIT Changed();
}

void frmStringInput::applySize() {
    if (m_loading || !EditText) return;
    // Only one button in the exclusive group is checked, so at most one setSize call is made.
    for (int i = 0; i < 4; ++i)
        if (m_sizes[i]->isChecked()) EditText->setSize(i);
    Q_EMIT Changed();
}

bool frmStringInput::cmdOK_Click() {
    if (!EditText) return false;
    // The counter is committed and the pitch reapplied before the size checks, so a typed pitch
    // counts.
    m_pitch->Commit();
    applyPitch();
    CVzText& t = *EditText;
    const double oldLeft = t.left(), oldTop = t.top();
    // A page of 320×240 is assumed when the text has no document.
    int pw = 320, ph = 240;
    if (const CVzDoc* doc = t.Parent()) doc->GetDocSize(pw, ph);
    // Shifts the text back inside the page, e.g. page width 320, text width 100, left 250 gives
    // left 220.
    if (t.left() + t.width() > pw) t.setLeft(pw - t.width());
    if (t.top() + t.height() > ph) t.setTop(ph - t.height());
    for (int i = 0; i < 3; ++i)
        if (m_aligns[i]->isChecked()) t.Alignment = static_cast<short>(i);
    // When refused, only the position is restored; the alignment set above stays in the object.
    if (!t.IsSize()) {
        message(QStringLiteral("文字の大きさが表示可能な範囲をオーバーしています\r\n調整してください"));
        t.setLeft(oldLeft);
        t.setTop(oldTop);
        return false;
    }
    return true;
}
