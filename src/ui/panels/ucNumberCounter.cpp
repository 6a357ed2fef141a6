/*
 * A number field with decrease and increase buttons that step the count within Min..Max and repeat
 * while held. A single-shot timer drives the repeat: a button press arms it for 1000 ms, and each
 * timeout steps once and re-arms it for 60 ms until release. Typed text is taken by Commit, which
 * runs on Enter, on focus leaving the field and before a repeat starts. Only step and Commit emit
 * CountChanged; setCount and setEmptyData only update the shown text through showCount. The empty
 * state shows a blank field and makes Count() return -1.
 */
#include "ui/panels/ucNumberCounter.h"

#include "core/Vizmo_Define.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {
constexpr int ButtonWidth = 11;
constexpr int FirstRepeatMs = 1000;
constexpr int NextRepeatMs = 60;

// A number as the user may type it: blanks around it, a sign, a fraction, an exponent.
bool parseNumber(const QString& text, double& value) {
    // Surrounding blanks are allowed; a blank text is not a number, so committing an empty field
    // only shows the count again.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}
} // namespace

ucNumberCounter::ucNumberCounter(QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_down(new QToolButton(this)), m_up(new QToolButton(this)),
      m_timer(new QTimer(this)) {
    m_field->setObjectName(QStringLiteral("txtCount"));
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setToolTip(QStringLiteral("直接書き込みも出来ます"));
    // The filter sees the field's key presses and focus losses before the line edit does; see
    // eventFilter.
    m_field->installEventFilter(this);

    m_down->setObjectName(QStringLiteral("cmdDown"));
    m_down->setArrowType(Qt::LeftArrow);
    m_down->setToolTip(QStringLiteral("値を減らす"));
    m_up->setObjectName(QStringLiteral("cmdUp"));
    m_up->setArrowType(Qt::RightArrow);
    m_up->setToolTip(QStringLiteral("値を増やす"));
    for (QToolButton* b : {m_down, m_up}) {
        // Without focus, the buttons never take focus from the field, so clicking them does not
        // trigger the focus-out commit.
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
    }

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ucNumberCounter::repeatTick);
    // While a button is held, the timer ticks repeatedly; on release, the clicked signal adds one
    // more step. A press shorter than 1000 ms therefore gives exactly one step.
    connect(m_down, &QToolButton::pressed, this, [this] { startRepeat(false); });
    connect(m_up, &QToolButton::pressed, this, [this] { startRepeat(true); });
    connect(m_down, &QToolButton::released, this, &ucNumberCounter::stopRepeat);
    connect(m_up, &QToolButton::released, this, &ucNumberCounter::stopRepeat);
    // The click comes after the release, which has selected the field's text: keep it selected.
    connect(m_down, &QToolButton::clicked, this, [this] {
        step(false);
        m_field->selectAll();
    });
    connect(m_up, &QToolButton::clicked, this, [this] {
        step(true);
        m_field->selectAll();
    });

    // Focus given to the counter goes to the field, so tab order and setFocus reach the editable
    // part.
    setFocusProxy(m_field);
    showCount();
    placeChildren();
}

// The -1 is only a report; m_count keeps its last value while empty.
int ucNumberCounter::Count() const { return m_empty ? -1 : m_count; }

void ucNumberCounter::setCount(int value) {
    // The first count written to an empty counter ends the empty state and is shown.
    m_empty = false;
    m_count = value;
    showCount();
}

void ucNumberCounter::setEmptyData(bool) {
    m_empty = true;
    showCount();
}

void ucNumberCounter::setMin(int value) {
    if (value < -999999999) return;
    m_min = value;
}

void ucNumberCounter::setMax(int value) {
    if (value >= 1000000000) return;
    m_max = value;
}

void ucNumberCounter::setColumwidth(int width) {
    m_columwidth = width;
    placeChildren();
    updateGeometry();
}

QSize ucNumberCounter::sizeHint() const {
    return QSize(m_columwidth + 14 + ButtonWidth, m_field->sizeHint().height());
}

void ucNumberCounter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void ucNumberCounter::placeChildren() {
    // The height is never smaller than the field's own hint, so a squeezed widget still lays its
    // children out readable.
    const int h = qMax(height(), m_field->sizeHint().height());
    m_field->setGeometry(0, 0, m_columwidth, h);
    m_down->setGeometry(m_columwidth + 3, 0, ButtonWidth, h);
    m_up->setGeometry(m_columwidth + 14, 0, ButtonWidth, h);
}

void ucNumberCounter::showCount() { m_field->setText(m_empty ? QString() : QString::number(m_count)); }

void ucNumberCounter::step(bool up) {
    int value = Count();
    if (up) {
        // Stepping saturates instead of overflowing: at count 1000 with Max 1000, up gives 1001,
        // which is capped to 1000, and CountChanged is still emitted.
        value = value == INT_MAX ? value : value + 1;
        if (value > m_max) value = m_max;
    } else {
        value = value == INT_MIN ? value : value - 1;
        if (value < m_min) value = m_min;
    }
    m_empty = false;
    m_count = value;
    showCount();
    Q_EMIT CountChanged(m_count);
}

void ucNumberCounter::startRepeat(bool up) {
    // Text typed but not yet taken counts first, as leaving the field would take it.
    if (m_field->text() != (m_empty ? QString() : QString::number(m_count))) Commit();
    m_repeatUp = up;
    m_timer->start(FirstRepeatMs);
}

void ucNumberCounter::repeatTick() {
    step(m_repeatUp);
    // The timer is single-shot and restarted here, so ticks stay 60 ms apart even if a step is
    // slow.
    m_timer->start(NextRepeatMs);
}

void ucNumberCounter::stopRepeat() {
    m_timer->stop();
    // Focus returns to the field with its text selected, so typing after a hold replaces the
    // value.
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void ucNumberCounter::Commit() {
    double value = 0;
    if (parseNumber(m_field->text(), value)) {
        int result;
        // The limits are applied to the double before conversion, so a huge entry such as 2e12
        // becomes Max without converting a value outside int range.
        if (value < m_min)
            result = m_min;
        else if (value > m_max)
            result = m_max;
        else
            result = Vizmo_Define::CLng(value);
        m_empty = false;
        m_count = result;
        showCount();
        Q_EMIT CountChanged(m_count);
        return;
    }
    // Unparsable text is discarded: the field shows the count (or blank when empty) again, and
    // nothing is emitted.
    showCount();
}

bool ucNumberCounter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Every key press is forwarded before any handling, Enter included.
            Q_EMIT KeyForward(key->key(), key->modifiers());
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Commit();
                m_field->selectAll();
                return true;  // Enter is leaving the field, not the dialog's default button
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Another window coming up (the palette, a message) is not leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Ordinary focus changes commit. Window activation and popups keep the typed text
            // pending until the user really leaves the field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Commit();
        }
    }
    return QWidget::eventFilter(watched, event);
}
