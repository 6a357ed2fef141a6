/*
 * The lamp dialog builds its fields, shape picker and label group once. setEditObj, called by
 * showform, then fills them from a lamp and records that lamp and its document in m_lamp and
 * m_doc. While the dialog is open, the name and value fields are repaired when they lose focus.
 * onOk checks the name, the memory reference, the picture choice and the compare value in that
 * order, and stops at the first refusal with the dialog still open. Only after a trial write into
 * a copy of the lamp succeeds are the fields written into the lamp itself.
 */
#include "ui/dialogs/frmLamp.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/dialogs/ucLabelGroup.h"
#include "ui/dialogs/ucLampPalet.h"
#include "ui/memory/ucMemRefField.h"
#include "widgets/CVzLamp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const QString kRangeMessage = QStringLiteral("範囲を超えた値が設定されているか、設定できない値が設定されています");

// Trims and parses the text; the isfinite test makes even a parsed infinity or NaN count as not a
// number, so callers see false for it.
bool isNumber(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

frmLamp::frmLamp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_name(new QLineEdit(this)),
      m_mem(new ucMemRefField(this)), m_compare(new QComboBox(this)), m_value(new QLineEdit(this)),
      m_shape(new ucLampPalet), m_labels(new ucLabelGroup),
      m_view(new QCheckBox(QStringLiteral("作図画面上でON時の表示をする"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmLamp"));
    setWindowTitle(QStringLiteral("ランプの設定"));
    setModal(true);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->installEventFilter(this);
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setMemType(Vizmo_Define::MemCounter);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);
    m_compare->setObjectName(QStringLiteral("cmbCompare"));
    // The item order is the comparison code: setEditObj selects index CMPCODE and storeInto writes
    // the index back, so "=" is 0 and "!=" is 3.
    m_compare->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("!=")});
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_value->installEventFilter(this);
    m_shape->setObjectName(QStringLiteral("ucLampPalet"));
    m_labels->setObjectName(QStringLiteral("ucLabelGroup"));
    m_labels->setSecondLabelCaptions(QStringLiteral("条件成立時にﾗﾍﾞﾙ表示変える"), QStringLiteral("成立時    表示文字"),
                                     QStringLiteral("文字色(成立時)"));
    m_view->setObjectName(QStringLiteral("chkViewValue"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("ﾗﾝﾌﾟ名称"), this), 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("比較対象ﾒﾓﾘ"), this), 1, 0);
    fields->addWidget(m_mem, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("比較条件"), this), 2, 0);
    fields->addWidget(m_compare, 2, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("比較値"), this), 2, 2, Qt::AlignRight);
    fields->addWidget(m_value, 2, 3);
    fields->setColumnStretch(3, 1);

    auto* shapeGroup = new QGroupBox(QStringLiteral("ランプ形状"), this);
    (new QVBoxLayout(shapeGroup))->addWidget(m_shape);
    auto* labelBox = new QGroupBox(QStringLiteral("ラベル"), this);
    (new QVBoxLayout(labelBox))->addWidget(m_labels);
    auto* left = new QVBoxLayout;
    left->addWidget(shapeGroup, 1);
    left->addWidget(m_view);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(labelBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(700, 460);

    connect(m_ok, &QPushButton::clicked, this, &frmLamp::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

void frmLamp::setEditObj(CVzLamp& lamp) {
    m_lamp = &lamp;
    m_doc = lamp.Parent();
    m_name->setText(lamp.Caption());
    m_mem->setDoc(m_doc);
    m_mem->setReference(Vizmo_Define::MemCounter, lamp.memIndex, lamp.IsRef, lamp.RefIndex, lamp.RefOffset);
    // A code outside 0..3 shows as index 0; for example, a stored CMPCODE of 7 opens with "=" and
    // is saved as 0 on OK.
    m_compare->setCurrentIndex(lamp.CMPCODE >= 0 && lamp.CMPCODE <= 3 ? lamp.CMPCODE : 0);
    m_value->setText(QString::number(lamp.cmpValue));
    m_shape->setDoc(m_doc);
    m_shape->Init(lamp);
    m_labels->Init(lamp);
    m_view->setChecked(lamp.ViewValue != 0);
}

bool frmLamp::showform(CVzLamp& lamp) {
    setEditObj(lamp);
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted;
}

void frmLamp::message(const QString& text) const {
    // Before setEditObj has set the document, messages are dropped.
    if (m_doc) m_doc->Ui().Message(text);
}

bool frmLamp::eventFilter(QObject* watched, QEvent* event) {
    // Only focus loss is handled, and the event is passed on to QDialog, so the field still loses
    // focus normally after its repair.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_name) checkName();
        if (watched == m_value) checkValue();
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLamp::checkName() {
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    message(QStringLiteral("ﾗﾝﾌﾟ名称にｶﾝﾏを含めることは出来ません"));
    // Without a lamp, the name falls back to an empty string.
    m_name->setText(m_lamp ? m_lamp->Caption() : QString());
    return false;
}

void frmLamp::checkValue() {
    double value = 0;
    // Only whether the text is a number is checked here; a number outside the short or memory
    // range stays in the field until onOk refuses it.
    if (!isNumber(m_value->text(), value)) m_value->setText(QString::number(m_lamp ? m_lamp->cmpValue : 0));
}

bool frmLamp::storeInto(CVzLamp& lamp, short value) {
    QString name = m_name->text();
    // Line ends are stripped so the caption cannot span lines.
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    lamp.setCaption(name);
    lamp.memIndex = static_cast<short>(m_mem->memIndex());
    lamp.IsRef = m_mem->isRef();
    lamp.RefIndex = static_cast<short>(m_mem->refIndex());
    lamp.RefOffset = static_cast<short>(m_mem->refOffset());
    // qBound keeps the stored code within 0..3 even if the combo has no selection (index -1
    // becomes 0).
    lamp.CMPCODE = static_cast<short>(qBound(0, m_compare->currentIndex(), 3));
    lamp.cmpValue = value;
    lamp.ViewValue = m_view->isChecked() ? 1 : 0;
    // The shape first: a picture decides the box that the labels are centred on.
    m_shape->Store(lamp);
    return m_labels->Store(lamp);
}

void frmLamp::onOk() {
    // With no lamp set, OK does nothing and the dialog stays open.
    if (!m_lamp) return;
    if (!checkName()) return;
    if (!m_mem->Commit()) return;
    m_shape->Commit();
    // A bitmap shape with both pictures at -1 is refused with a message.
    if (m_shape->LampType == CVzLamp::ShapeBitmap && m_shape->TrueBitmap == -1 && m_shape->FalseBitmap == -1) {
        message(QStringLiteral("ビットマップを選択してください"));
        return;
    }
    double value = 0;
    if (!isNumber(m_value->text(), value)) {
        message(kRangeMessage);
        return;
    }
    // The magnitude limit is tested before the short range. For example, 1e9 gets the memory-range
    // message, while 40000 passes this test but is then refused below as beyond 32767; 2.5 is
    // refused below as not whole.
    if (std::fabs(value) > MaxCompareValue) {
        message(QStringLiteral("比較値がﾒﾓﾘで指定可能な範囲を超えています"));
        return;
    }
    if (value != std::floor(value) || value < std::numeric_limits<short>::min() ||
        value > std::numeric_limits<short>::max()) {
        message(kRangeMessage);
        return;
    }
    // After the whole-number and range checks, this conversion keeps the value exactly.
    const auto v = static_cast<short>(value);
    // A refused label keeps the dialog open and the lamp as it was: try on a copy first.
    std::unique_ptr<CVzObject> trial = m_lamp->CopyObj();
    // If the copy is not a CVzLamp, the trial is skipped and the fields go straight into the lamp.
    if (auto* copy = dynamic_cast<CVzLamp*>(trial.get()); copy && !storeInto(*copy, v)) return;
    // The lamp itself is written only after the copy accepted the same values.
    if (!storeInto(*m_lamp, v)) return;
    accept();
}
