/*
 * Builds the common frame of the small box dialogs. The constructor creates OK and Cancel, wires
 * them to accept and reject, and stacks the field grid that a subclass fills above a right-aligned
 * button row. runModal centres the dialog and runs it. edgeColours makes the two edge swatches in
 * a group of their own, which the caller then places in its grid.
 */
#include "ui/dialogs/BoxDialogBase.h"

#include "ui/dialogs/DialogPlacement.h"
#include "ui/panels/ColorSwatch.h"

#include <QGroupBox>
#include <QLabel>

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The flags keep the title bar but ask for no close button.
BoxDialogBase::BoxDialogBase(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_fields(new QGridLayout),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setWindowTitle(caption);
    setModal(true);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized, so rows added later still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(m_fields);
    layout->addLayout(buttons);
}

bool BoxDialogBase::runModal() {
    // Centring comes before exec so the dialog opens where it stays. CentreOnScreen also adjusts
    // the size first.
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted;
}

QGroupBox* BoxDialogBase::edgeColours(ColorSwatch*& upperLeft, ColorSwatch*& lowerRight) {
    upperLeft = new ColorSwatch(this);
    lowerRight = new ColorSwatch(this);
    upperLeft->setObjectName(QStringLiteral("picUL"));
    lowerRight->setObjectName(QStringLiteral("picBR"));
    // Both edge swatches get the palette tip and lose the transparent choice.
    for (ColorSwatch* s : {upperLeft, lowerRight}) {
        s->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
        s->setAllowTransparent(false);
    }
    auto* colours = new QGroupBox(QStringLiteral("枠の色"), this);
    auto* grid = new QGridLayout(colours);
    grid->addWidget(new QLabel(QStringLiteral("左上辺"), colours), 0, 0);
    grid->addWidget(upperLeft, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("右下辺"), colours), 1, 0);
    grid->addWidget(lowerRight, 1, 1);
    return colours;
}
