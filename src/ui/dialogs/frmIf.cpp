/*
 * Edits one condition of a counter handler. setEditObj copies the condition's memory reference,
 * comparison, constant and a working copy of its actions into the widgets, and showform centres
 * the dialog and runs it modally. OK goes through store. It commits the memory field and checks
 * that the constant is a whole number within ±999999999. Only then does it write every field and
 * the action copy back, so cancel or a refused value leaves the condition as it was. Key presses
 * in the value field are filtered so that only digits and signs get in.
 */
#include "ui/dialogs/frmIf.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"
#include "widgets/CVzIf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The largest magnitude a counter memory holds.
constexpr double MaxCounterValue = 999999999.0;
} // namespace

frmIf::frmIf(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mem(new ucMemRefField(this)),
      m_compare(new QComboBox(this)), m_value(new QLineEdit(this)), m_actions(new ucMemActionList(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmIf"));
    setWindowTitle(QStringLiteral("カウンタイベントハンドラ"));
    setModal(true);
    m_mem->setObjectName(QStringLiteral("ucMem"));
    // Only counter memories can be chosen for the comparison.
    m_mem->setMemType(Vizmo_Define::MemCounter);
    m_compare->setObjectName(QStringLiteral("cmbCompare"));
    // The item order is the stored code: CMPCODE 0 is "=", 1 ">", 2 "<", 3 "!=" and 4 "*".
    m_compare->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("!="),
                         QStringLiteral("*")});
    m_value->setObjectName(QStringLiteral("txtValue"));
    // Installing the filter lets eventFilter see this field's key presses before the line edit
    // does.
    m_value->installEventFilter(this);
    m_actions->setObjectName(QStringLiteral("ucActions"));
    // The action list accepts at most ActionLimit (10) actions.
    m_actions->setLimit(ActionLimit);
    m_actions->setOkButton(m_ok);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("比較対象ﾒﾓﾘ"), this), 0, 0);
    fields->addWidget(m_mem, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("比較条件"), this), 1, 0);
    fields->addWidget(m_compare, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("比較値"), this), 2, 0);
    fields->addWidget(m_value, 2, 1);
    auto* actionGroup = new QGroupBox(QStringLiteral("アクションの設定"), this);
    auto* actionLayout = new QVBoxLayout(actionGroup);
    actionLayout->addWidget(m_actions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(actionGroup, 1);
    layout->addLayout(buttons);
    resize(520, 400);

    // OK closes the dialog only when store succeeds. Otherwise the dialog stays open with its
    // message shown.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (store()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

void frmIf::setEditObj(CVzIf& obj) {
    m_obj = &obj;
    m_doc = obj.Parent();
    m_mem->setDoc(m_doc);
    m_mem->setReference(Vizmo_Define::MemCounter, obj.memIndex, obj.IsRef, obj.RefIndex, obj.RefOffset);
    // A code outside 0..4 is shown as "=" (index 0). For example, CMPCODE 7 shows "=", and OK
    // would then store 0.
    m_compare->setCurrentIndex(obj.CMPCODE >= 0 && obj.CMPCODE <= 4 ? obj.CMPCODE : 0);
    m_value->setText(QString::number(obj.cmpValue));
    // The list edits this copy rather than the condition's own actions, so cancelling discards
    // action edits; store copies it back.
    m_trueMA = obj.TrueMA;
    m_actions->setDoc(m_doc);
    m_actions->SetMemAction(&m_trueMA);
}

bool frmIf::showform(CVzIf& obj) {
    setEditObj(obj);
    // With no primary screen, the dialog keeps the position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    return exec() == QDialog::Accepted;
}

void frmIf::message(const QString& text) const {
    // Messages are dropped while no document is bound, that is before setEditObj or when the
    // condition has no Parent.
    if (m_doc) m_doc->Ui().Message(text);
}

// The value field takes digits and a sign only; any other typed character is refused
// with a message (pasted text is checked by OK).
bool frmIf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_value && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys with no printable text, such as Backspace, arrows and Enter, pass through
        // unchecked. The "< 128" test refuses non-ASCII digits such as full-width ones.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            for (const QChar c : text) {
                if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('+')) {
                    message(QStringLiteral("数値以外は入力できません"));
                    // Returning true swallows the key, so the line edit never receives it.
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmIf::store() {
    // With no condition bound, OK does nothing and the dialog stays open.
    if (!m_obj) return false;
    if (!m_mem->Commit()) return false;
    bool ok = false;
    const double value = m_value->text().trimmed().toDouble(&ok);
    // Fractions are refused; for example "12.5" gives 12.5, which differs from floor 12.
    if (!ok || value != std::floor(value)) {
        message(QStringLiteral("範囲を超えた値が設定されているか、設定できない値が設定されています"));
        return false;
    }
    // The bound 999999999 lies inside the qint32 range, so the cast when the value is stored keeps
    // the number exact.
    if (std::fabs(value) > MaxCounterValue) {
        message(QStringLiteral("数値ﾒﾓﾘで扱える範囲以外の値を指定しています"));
        return false;
    }
    m_obj->memIndex = static_cast<short>(m_mem->memIndex());
    m_obj->IsRef = m_mem->isRef();
    m_obj->RefIndex = static_cast<short>(m_mem->refIndex());
    m_obj->RefOffset = static_cast<short>(m_mem->refOffset());
    m_obj->CMPCODE = static_cast<short>(m_compare->currentIndex());
    // This point is reached only after both checks, so the condition is written all at once or not
    // at all.
    m_obj->cmpValue = static_cast<qint32>(value);
    m_obj->TrueMA = m_trueMA;
    return true;
}
