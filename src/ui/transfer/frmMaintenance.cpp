/*
 * Edits a terminal's maintenance-menu values in a modal dialog that works on a copy. The
 * constructor builds five framed option groups and a backlight combo box; each widget writes
 * straight into the matching field of m_copy when the user changes it. LoadFrom replaces the copy
 * with the object's values, remembers the object as the target and shows the copy through
 * showCopy. "OK" runs store, which writes six fields of the copy back to the target, and then
 * accepts; "キャンセル" rejects and leaves the target untouched. showform runs this sequence and
 * centres the dialog on the primary screen.
 */
#include "ui/transfer/frmMaintenance.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
// maximise buttons, so the dialog ends through its two buttons or Escape.
frmMaintenance::frmMaintenance(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmMaintenance"));
    setWindowTitle(QStringLiteral("KSVメンテナンスメニュー値の設定"));
    setModal(true);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // As the default button, Enter runs the "OK" handler, which stores the values and accepts.
    m_ok->setDefault(true);

    auto frame = [this](const char* title) { return new QGroupBox(QString::fromUtf8(title), this); };
    QGroupBox* port = frame("使用するｼﾘｱﾙﾎﾟｰﾄ");
    QGroupBox* baud = frame("ﾎﾞｰﾚｰﾄ");
    QGroupBox* flow = frame("ﾌﾛｰ制御");
    QGroupBox* back = frame("ﾊﾞｯｸﾗｲﾄ消灯");
    QGroupBox* sram = frame("起動時SRAMｸﾘｱ");
    QGroupBox* wake = frame("起動確認");
    // The caption order fixes the stored values: a button's id is its index, so "RS422" stores 2.
    m_port = optionGroup(port, QStringLiteral("opPort"),
                         {QStringLiteral("RS232-1"), QStringLiteral("RS232-2"), QStringLiteral("RS422")},
                         &CVzMaintenance::Port);
    m_baudrate = optionGroup(baud, QStringLiteral("opBaudrate"),
                             {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                              QStringLiteral("38400")},
                             &CVzMaintenance::Baudrate);
    m_flowCtrl = optionGroup(flow, QStringLiteral("opFlowCtrl"), {QStringLiteral("無し"), QStringLiteral("有り")},
                             &CVzMaintenance::FlowCtrl);
    // Here "する" is 0 and "しない" is 1, the reverse of the wake-up group below; reordering captions
    // changes what a stored value means.
    m_sram = optionGroup(sram, QStringLiteral("opSRAM"), {QStringLiteral("する"), QStringLiteral("しない")},
                         &CVzMaintenance::SRAM);
    m_wakeup = optionGroup(wake, QStringLiteral("opWakeup"), {QStringLiteral("しない"), QStringLiteral("する")},
                           &CVzMaintenance::Wakeup);

    m_backLight = new QComboBox(back);
    m_backLight->setObjectName(QStringLiteral("cmbBackLight"));
    m_backLight->addItem(QStringLiteral("設定無し"));
    // Index 0 is "設定無し" and index k is k × 10 minutes, so "120分" is index 12 of 13 items.
    for (int minutes = 10; minutes <= 120; minutes += 10)
        m_backLight->addItem(QStringLiteral("%1分").arg(minutes));
    auto* backLayout = new QVBoxLayout(back);
    backLayout->addWidget(m_backLight);
    backLayout->addStretch(1);
    // This is connected after the items are added, so filling the list does not overwrite the
    // copy. A cleared selection (-1) is ignored, so the copy keeps its value.
    connect(m_backLight, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_copy.BackLight = static_cast<short>(index);
    });

    auto* groups = new QGridLayout;
    groups->addWidget(port, 0, 0);
    groups->addWidget(baud, 0, 1);
    groups->addWidget(flow, 0, 2);
    groups->addWidget(back, 1, 0);
    groups->addWidget(sram, 1, 1);
    groups->addWidget(wake, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // store runs before accept, so the target already holds the new values when exec returns
    // Accepted.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Until LoadFrom runs, the widgets show a default-constructed copy.
    showCopy();
}

// The button group is parented to the frame, so it is destroyed with the frame and the dialog.
QButtonGroup* frmMaintenance::optionGroup(QWidget* frame, const QString& name, const QStringList& captions,
                                          short CVzMaintenance::*field) {
    auto* group = new QButtonGroup(frame);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        option->setObjectName(name + QString::number(i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addStretch(1);
    // idClicked fires only on user clicks, not on setChecked, so showCopy does not write values
    // back into the copy.
    connect(group, &QButtonGroup::idClicked, this, [this, field](int id) { m_copy.*field = static_cast<short>(id); });
    return group;
}

void frmMaintenance::showCopy() {
    const struct {
        QButtonGroup* group;
        short value;
    } options[] = {
        {m_port, m_copy.Port}, {m_baudrate, m_copy.Baudrate}, {m_flowCtrl, m_copy.FlowCtrl},
        {m_sram, m_copy.SRAM}, {m_wakeup, m_copy.Wakeup},
    };
    for (const auto& o : options) {
        // A value outside the list (a hand-edited project) leaves the group without a choice.
        if (QAbstractButton* b = o.group->button(o.value)) {
            b->setChecked(true);
        } else if (QAbstractButton* checked = o.group->checkedButton()) {
            // An exclusive group will not let its checked button be unchecked, so exclusivity is
            // switched off for that step and then restored.
            o.group->setExclusive(false);
            checked->setChecked(false);
            o.group->setExclusive(true);
        }
    }
    const short backLight = m_copy.BackLight;
    // An out-of-range value clears the combo box, for example a BackLight of 13 with 13 items.
    m_backLight->setCurrentIndex(backLight >= 0 && backLight < m_backLight->count() ? backLight : -1);
    m_copy.BackLight = backLight;  // an index outside the list stays as it was
}

void frmMaintenance::LoadFrom(CVzMaintenance& obj) {
    m_target = &obj;
    // The whole copy is replaced, including fields that store never writes back.
    m_copy = *obj.CopyObj();
    showCopy();
}

void frmMaintenance::store() {
    // Without LoadFrom there is no target, so "OK" only closes the dialog.
    if (!m_target) return;
    m_target->Port = m_copy.Port;
    m_target->Baudrate = m_copy.Baudrate;
    m_target->FlowCtrl = m_copy.FlowCtrl;
    m_target->BackLight = m_copy.BackLight;
    m_target->SRAM = m_copy.SRAM;
    m_target->Wakeup = m_copy.Wakeup;
}

bool frmMaintenance::showform(CVzMaintenance& obj, QWidget* parent) {
    frmMaintenance dlg(parent);
    dlg.LoadFrom(obj);
    // The size is settled before the rectangle is taken, so centring uses the final size.
    dlg.adjustSize();
    // With no primary screen the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = dlg.rect();
        r.moveCenter(screen->availableGeometry().center());
        dlg.move(r.topLeft());
    }
    return dlg.exec() == QDialog::Accepted;
}
