/*
 * Edits one counter memory in a modal dialog. The constructor derives the allowed value range and
 * the port and option lists from the document's model code. It then fills the fields from the
 * stored memory and locks them when the memory is shared and the dialog is not in LON mode. Each
 * line edit is normalised when editing finishes. Store repeats those normalisations before reading
 * the fields, checks that the range does not cross, and writes back only the values that differ.
 * OpenForm refuses an index that has no memory before it builds the dialog.
 */
#include "ui/memory/frmCounterMemory.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/MemDialogSupport.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A typed number (full-width digits taken as half-width), rounded to a whole number;
// false when the text is not a number.
bool typedNumber(const QString& text, double& value) {
    bool ok = false;
    const double v = QLocale::c().toDouble(Vizmo_Define::ToHalfWidth(text).trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    // Rounding goes half away from zero: "12.5" becomes 13 and "-2.5" becomes -3. Text that parses
    // to infinity or NaN has already been refused by the finiteness check above.
    value = std::round(v);
    return true;
}

// Every caller passes a value that is already rounded and clamped to the model's range, so the
// integer cast never meets a fraction.
QString number(double v) { return QString::number(static_cast<qint64>(v)); }

} // namespace

frmCounterMemory::frmCounterMemory(CVzDoc& doc, int index, bool lon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_index(index),
      m_no(new QLineEdit(this)), m_name(new QLineEdit(this)), m_port(new QComboBox(this)),
      m_lower(new QLineEdit(this)), m_upper(new QLineEdit(this)), m_value(new QLineEdit(this)),
      m_option(new QComboBox(this)), m_lock(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmCounterMemory"));
    setWindowTitle(QStringLiteral("カウンターメモリの設定"));
    setModal(true);
    m_no->setObjectName(QStringLiteral("txtNo"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_port->setObjectName(QStringLiteral("cmbPort"));
    m_lower->setObjectName(QStringLiteral("txtLower"));
    m_upper->setObjectName(QStringLiteral("txtUpper"));
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_option->setObjectName(QStringLiteral("cmbOption"));
    m_lock->setObjectName(QStringLiteral("lblLock"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    const int model = doc.KSVTYPE;
    const bool wide = model == 2 || model == 4 || model == 5;
    m_min = wide ? -999999999 : 0;
    m_max = wide ? 999999999 : 65535;
    const CVzCounterMemory& m = *doc.vzCounterMEM.GetItem(index);
    // Status 1 locks the fields only outside LON mode; when lon is set, the same memory stays
    // editable.
    m_locked = !lon && doc.vzCounterMEM.Status(index) == 1;

    m_no->setReadOnly(true);
    m_no->setFocusPolicy(Qt::NoFocus);  // the number is shown, not edited: typing starts in the name
    // The number is padded with zeros to three digits: index 5 shows as "MS005".
    m_no->setText(QStringLiteral("MS%1").arg(index, 3, 10, QLatin1Char('0')));
    m_name->setText(m.Name());

    // The outputs a model offers: the serial or I/O port, or on the KSV740 in LON mode
    // a LON network number.
    QStringList ports;
    if (model == 1 || model == 4 || model == 5) {
        ports = {QString(), QStringLiteral("COM"), QStringLiteral("IO")};
    } else if (model == 2 && lon) {
        ports << QString();
        for (int i = 0; i <= 255; ++i) ports << QString::number(i);
    }
    m_port->setEnabled(!ports.isEmpty());
    // A stored port that is missing from the model's list is appended, so setCurrentIndex always
    // finds it. On a model with no list, the combo holds only that value and stays disabled.
    if (!ports.contains(m.SendToPort())) ports << m.SendToPort();  // shown as it is kept
    m_port->addItems(ports);
    m_port->setCurrentIndex(ports.indexOf(m.SendToPort()));

    m_lower->setText(QString::number(m.LowerLimit()));
    m_upper->setText(QString::number(m.UpperLimit()));
    m_value->setText(QString::number(m.Value()));

    m_option->addItems({QStringLiteral("なし"), QStringLiteral("ﾙｰﾌﾟ")});
    if (model == 2) m_option->addItem(QStringLiteral("ﾀﾞｳﾝｶｳﾝﾄ"));
    m_option->setEnabled(wide);
    // The clamp keeps the index inside the list. Model 2 has three entries and the others have
    // two, so a stored 2 shows as ﾙｰﾌﾟ on the other models.
    m_option->setCurrentIndex(std::clamp<int>(m.isloop(), 0, m_option->count() - 1));

    m_lock->setText(QStringLiteral("このメモリはLon共有メモリです。設定を変更することは出来ません"));
    m_lock->setStyleSheet(QStringLiteral("color: red"));
    m_lock->setWordWrap(true);
    m_lock->setVisible(m_locked);
    if (m_locked)
        for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_port, m_lower, m_upper, m_value, m_option})
            w->setEnabled(false);

    auto* range = new QHBoxLayout;
    range->addWidget(m_lower);
    range->addWidget(new QLabel(QStringLiteral("～"), this));
    range->addWidget(m_upper);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("メモリ番号"), m_no);
    form->addRow(QStringLiteral("名称"), m_name);
    form->addRow(QStringLiteral("出力先"), m_port);
    form->addRow(QStringLiteral("値範囲"), range);
    form->addRow(QStringLiteral("初期値"), m_value);
    form->addRow(QStringLiteral("ｵﾌﾟｼｮﾝ"), m_option);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lock);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::editingFinished, this, &frmCounterMemory::leaveName);
    connect(m_lower, &QLineEdit::editingFinished, this, &frmCounterMemory::leaveLower);
    connect(m_upper, &QLineEdit::editingFinished, this, &frmCounterMemory::leaveUpper);
    connect(m_value, &QLineEdit::editingFinished, this, &frmCounterMemory::leaveValue);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (Store()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { m_doc.Ui().Message(m); });
}

void frmCounterMemory::leaveName() {
    QString name;
    MemDialogSupport::TakeName(m_doc, m_name, m_doc.vzCounterMEM.GetItem(m_index)->Name(), QStringLiteral("-"),
                               name);
}

void frmCounterMemory::leaveLower() {
    double v = 0;
    // Empty or unreadable text falls to the lower bound: "abc" gives 0 on a narrow model and
    // -999999999 on a wide one. An over-large number is capped, so 70000 on a narrow model becomes
    // 65535.
    if (!typedNumber(m_lower->text(), v) || v <= m_min) v = m_min;
    else if (v > m_max) v = m_max;
    m_lower->setText(number(v));
}

void frmCounterMemory::leaveUpper() {
    double v = 0;
    // This mirrors leaveLower: unreadable text falls to the upper bound, so "abc" gives 65535 on a
    // narrow model.
    if (!typedNumber(m_upper->text(), v) || v >= m_max) v = m_max;
    else if (v < m_min) v = m_min;
    m_upper->setText(number(v));
}

void frmCounterMemory::leaveValue() {
    double v = 0;
    // Unlike the limits, unreadable text becomes 0, which lies inside both ranges. "-5" stays -5
    // on a wide model and becomes 0 on a narrow one.
    if (!typedNumber(m_value->text(), v)) v = 0;
    else if (v < m_min) v = m_min;
    else if (v > m_max) v = m_max;
    m_value->setText(number(v));
}

bool frmCounterMemory::Store() {
    // A locked memory counts as stored without anything being written, so OK simply closes the
    // dialog.
    if (m_locked) return true;
    CVzCounterMemory& m = *m_doc.vzCounterMEM.GetItem(m_index);
    QString name;
    if (!MemDialogSupport::TakeName(m_doc, m_name, m.Name(), QStringLiteral("-"), name)) return false;
    // The fields as leaving them would have left them.
    leaveLower();
    leaveUpper();
    leaveValue();
    const qint32 lower = m_lower->text().toInt();
    const qint32 upper = m_upper->text().toInt();
    const qint32 value = m_value->text().toInt();
    // Each limit can be valid on its own while the two still cross, for example a lower limit of
    // 100 with an upper limit of 50 on any model.
    if (lower > upper) {
        // Refused like the other range checks: the dialog stays open on the lower limit.
        m_doc.Ui().Message(tr("値範囲の下限が上限を超えています"));
        m_lower->setFocus();
        m_lower->selectAll();
        return false;
    }
    // Only what differs is written: every setter marks the memory as changed.
    if (m.Name() != name) m.setName(name);
    // The port and the option are written only when their combo is enabled, so a model without
    // those choices keeps the stored values untouched.
    if (m_port->isEnabled() && m.SendToPort() != m_port->currentText()) m.setSendToPort(m_port->currentText());
    if (m.LowerLimit() != lower) m.setLowerLimit(lower);
    if (m.UpperLimit() != upper) m.setUpperLimit(upper);
    if (m.Value() != value) m.setValue(value);
    if (m_option->isEnabled() && m.isloop() != m_option->currentIndex())
        m.setisloop(static_cast<short>(m_option->currentIndex()));
    return true;
}

bool frmCounterMemory::OpenForm(CVzDoc& doc, int index, bool lon, QWidget* parent) {
    if (!doc.vzCounterMEM.GetItem(index)) return false;
    // Only Store writes into the memory, and only when OK is pressed, so cancelling leaves the
    // memory exactly as it was.
    frmCounterMemory dlg(doc, index, lon, parent);
    MemDialogSupport::Centre(dlg);
    return dlg.exec() == QDialog::Accepted;
}
