/*
 * Edits a clock or a calendar through one dialog whose texts follow the object's kind. Load binds
 * the object, picks the title and the four format labels by OBJTYPE, and checks the buttons for
 * the stored format and size. showform runs the dialog modally and calls cmdOK_Click only when it
 * is accepted, copying the checked indices back. The week-day box is shown and written for a
 * calendar only.
 */
#include "ui/dialogs/frmClock_Calendar.h"

#include "widgets/CVzClock_Calendar.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Label tables indexed by the stored format 0..3; Load picks one table by the object's kind.
const char* const kClockFormats[4] = {"時分秒", "H:M:S", "時分", "H:M"};
const char* const kCalendarFormats[4] = {"年月日", "Day/Month/Year", "月日", "Day/Month"};

// Returns the position of the first checked button, e.g. 1 when the second is checked, or fallback
// when none is checked.
template <int N> int checkedIndex(QRadioButton* const (&options)[N], int fallback) {
    for (int i = 0; i < N; ++i)
        if (options[i]->isChecked()) return i;
    return fallback;
}

} // namespace

frmClock_Calendar::frmClock_Calendar(QWidget* parent)
    : BoxDialogBase(parent, QString()), m_formatGroup(new QGroupBox(this)),
      m_week(new QCheckBox(QStringLiteral("曜日を表示する"), this)) {
    setObjectName(QStringLiteral("frmClock_Calendar"));
    okButton()->setText(QStringLiteral("了解"));
    m_formatGroup->setObjectName(QStringLiteral("grpFormat"));
    m_week->setObjectName(QStringLiteral("chkWeek"));

    auto* formatColumn = new QVBoxLayout(m_formatGroup);
    auto* formatGroup = new QButtonGroup(this);
    // Button ids equal array positions, so a format number is a button's place; the group makes
    // the four options exclusive.
    for (int i = 0; i < 4; ++i) {
        m_formats[i] = new QRadioButton(m_formatGroup);
        m_formats[i]->setObjectName(QStringLiteral("opFormat%1").arg(i));
        formatGroup->addButton(m_formats[i], i);
        formatColumn->addWidget(m_formats[i]);
    }
    // Reparents the week box into the format group so it sits under the format options.
    m_week->setParent(m_formatGroup);
    formatColumn->addWidget(m_week);

    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字サイズ"),
                                            PickerParts::SizeNames(), QStringLiteral("opSize"), m_sizes);

    fields()->addWidget(m_formatGroup, 0, 0);
    fields()->addWidget(sizes, 1, 0);
}

void frmClock_Calendar::Load(CVzClock_Calendar& obj) {
    EditObj = &obj;
    const bool clock = obj.OBJTYPE == CVzClock_Calendar::Clock;
    setWindowTitle(clock ? QStringLiteral("時計の設定") : QStringLiteral("カレンダーの設定"));
    m_formatGroup->setTitle(clock ? QStringLiteral("時計書式の設定") : QStringLiteral("カレンダー書式の設定"));
    for (int i = 0; i < 4; ++i)
        m_formats[i]->setText(QString::fromUtf8(clock ? kClockFormats[i] : kCalendarFormats[i]));
    // A stored format outside 0..3 falls back to the first option, so one button is always checked
    // after Load.
    m_formats[obj.vzFormat >= 0 && obj.vzFormat <= 3 ? obj.vzFormat : 0]->setChecked(true);
    // The day of the week belongs to the calendar only.
    m_week->setVisible(!clock);
    // For a clock the box is both hidden and unchecked, so no calendar flag carries over into the
    // clock's view.
    m_week->setChecked(!clock && obj.withWeek != 0);
    m_sizes[obj.size >= 0 && obj.size <= 3 ? obj.size : 0]->setChecked(true);
}

void frmClock_Calendar::cmdOK_Click() {
    // Does nothing until Load has bound an object.
    if (!EditObj) return;
    EditObj->size = checkedIndex(m_sizes, 0);
    EditObj->vzFormat = static_cast<short>(checkedIndex(m_formats, 0));
    // A clock keeps its stored withWeek untouched.
    if (EditObj->OBJTYPE != CVzClock_Calendar::Clock) EditObj->withWeek = m_week->isChecked() ? 1 : 0;
}

bool frmClock_Calendar::showform(CVzClock_Calendar& obj) {
    Load(obj);
    // On rejection obj keeps its values; they are written only after acceptance.
    if (!runModal()) return false;
    cmdOK_Click();
    return true;
}
