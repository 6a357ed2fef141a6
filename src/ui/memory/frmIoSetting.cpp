/*
 * Edits one I/O input action in a modal dialog. It has eight bit buttons that each cycle the state
 * of one input bit, a delay counter, a buzzer flag, and an embedded memory-action list bound to
 * the action's MemActions. showform loads the action and runs the dialog. Each bit click writes
 * the whole state array back through SetState at once, while the delay and buzzer are copied only
 * when OK is pressed. OK never refuses: it stores and accepts.
 */
#include "ui/memory/frmIoSetting.h"

#include "core/CVzDoc.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/panels/ucNumberCounter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmIoSetting::frmIoSetting(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_state(new QLabel(this)), m_delay(new ucNumberCounter(this)),
      m_buzzer(new QCheckBox(QStringLiteral("ブザー鳴らさない"), this)), m_actions(new ucMemActionList(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmIoSetting"));
    setWindowTitle(QStringLiteral("IO入力アクションの設定"));
    setModal(true);
    m_state->setObjectName(QStringLiteral("lblState"));
    m_delay->setObjectName(QStringLiteral("txtDelay"));
    m_delay->setMin(0);
    m_delay->setMax(100);
    m_delay->setCount(0);
    m_buzzer->setObjectName(QStringLiteral("chkBuzzer"));
    m_actions->setObjectName(QStringLiteral("ucActions"));
    m_actions->setDoc(&doc);
    m_actions->setLimit(ActionLimit);
    m_actions->setOkButton(m_ok);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    // Bit 7 on the left, as the state text reads.
    auto* bits = new QGridLayout;
    // The arrays are indexed by bit number, while the grid column is 7 - bit. So bit 7 sits in
    // column 0 and bit 2 in column 5.
    for (int bit = 7; bit >= 0; --bit) {
        auto* b = new QPushButton(QStringLiteral("BIT ") + QString::number(bit), this);
        b->setObjectName(QStringLiteral("cmdBit") + QString::number(bit));
        b->setAutoDefault(false);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblBit") + QString::number(bit));
        label->setAlignment(Qt::AlignCenter);
        m_bits[static_cast<size_t>(bit)] = b;
        m_bitLabels[static_cast<size_t>(bit)] = label;
        bits->addWidget(b, 0, 7 - bit);
        bits->addWidget(label, 1, 7 - bit);
        // Clicks that arrive before an action is loaded do nothing, because cycleBit returns early
        // while m_action is null.
        connect(b, &QPushButton::clicked, this, [this, bit] { cycleBit(bit); });
    }
    bits->addWidget(m_state, 2, 0, 1, 8);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("ディレイ"), this));
    options->addWidget(m_delay);
    options->addWidget(new QLabel(QStringLiteral("(100m/s) "), this));
    options->addStretch(1);
    options->addWidget(m_buzzer);

    auto* actionGroup = new QGroupBox(QStringLiteral("アクションの設定"), this);
    auto* actionLayout = new QVBoxLayout(actionGroup);
    actionLayout->addWidget(m_actions);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bits);
    layout->addLayout(options);
    layout->addWidget(actionGroup, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmIoSetting::StateText(CVzIoAction::BitState state) {
    switch (state) {
    case CVzIoAction::High: return QStringLiteral("HIGHレベル");
    case CVzIoAction::Low: return QStringLiteral("LOWレベル");
    // Every state other than High and Low falls to the default branch and reads as 判定無し.
    default: return QStringLiteral("判定無し");
    }
}

void frmIoSetting::setIOAction(CVzIoAction& action) {
    m_action = &action;
    // The states are copied into m_states. From then on the dialog edits this copy and pushes it
    // back whole on each click.
    action.GetState(m_states);
    m_delay->setCount(action.Delay);
    m_buzzer->setChecked(action.IsBuzzer != 0);
    m_actions->SetMemAction(&action.MemActions);
    showStates();
}

bool frmIoSetting::showform(CVzIoAction& action) {
    setIOAction(action);
    // Centres the dialog on the primary screen's available area, using its current size. Without a
    // primary screen, the position is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    return exec() == QDialog::Accepted;
}

void frmIoSetting::cycleBit(int bit) {
    if (!m_action) return;
    auto& state = m_states[static_cast<size_t>(bit)];
    switch (state) {
    // The cycle runs from not examined to HIGH, then to LOW, then back again. The default branch
    // also resets any unexpected value to not examined.
    case CVzIoAction::NotExamined: state = CVzIoAction::High; break;
    case CVzIoAction::High: state = CVzIoAction::Low; break;
    default: state = CVzIoAction::NotExamined; break;
    }
    m_action->SetState(m_states);
    showStates();
}

void frmIoSetting::showStates() {
    for (int bit = 0; bit < 8; ++bit)
        m_bitLabels[static_cast<size_t>(bit)]->setText(StateText(m_states[static_cast<size_t>(bit)]));
    // The summary string comes from the action itself, so it reflects the states that SetState has
    // just written.
    m_state->setText(m_action ? m_action->GetStateString() : QString());
}

void frmIoSetting::store() {
    if (!m_action) return;
    // Commit runs before Count is read. A negative count is stored as 0 before it is narrowed to
    // short.
    m_delay->Commit();
    m_action->Delay = static_cast<short>(m_delay->Count() < 0 ? 0 : m_delay->Count());
    m_action->IsBuzzer = m_buzzer->isChecked() ? 1 : 0;
}
