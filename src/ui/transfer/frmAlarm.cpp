/*
 * Shows a modal notice with a message, an optional warning picture and a close button that accepts
 * the dialog. SetAlarm sets the text, takes the caption from TransferText by kind, shows or hides
 * the picture and centres the window on the primary screen. The constructor calls it once with
 * empty text, so a fresh window starts as a warning. Each static Show helper builds a window on
 * the stack, sets it and runs it until it is closed; ShowForCaption maps a caption string back to
 * one of the two helpers.
 */
#include "ui/transfer/frmAlarm.h"

#include "transfer/TransferText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// The flags drop the title bar's close box, so the close button is the window's way to close.
frmAlarm::frmAlarm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_message(new QLabel(this)),
      m_picture(new QLabel(this)), m_close(new QPushButton(QStringLiteral("閉じる"), this)) {
    setObjectName(QStringLiteral("frmAlarm"));
    setModal(true);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(240);
    m_picture->setObjectName(QStringLiteral("picWarning"));
    // The picture always comes from the style's standard warning icon at 32 by 32; information
    // mode only hides it.
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(m_picture, 0, Qt::AlignTop);
    row->addWidget(m_message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    SetAlarm(QString(), true);
}

void frmAlarm::SetAlarm(const QString& text, bool warning) {
    m_message->setText(text);
    setWindowTitle(warning ? TransferText::WarningCaption() : TransferText::InformationCaption());
    m_picture->setVisible(warning);
    // The size must be fitted first, because the centring subtracts rect().center() and a longer
    // message gives a larger rect.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAlarm::ShowWarning(const QString& text, QWidget* parent) {
    frmAlarm w(parent);
    w.SetAlarm(text, true);
    w.exec();
}

void frmAlarm::ShowInformation(const QString& text, QWidget* parent) {
    frmAlarm w(parent);
    w.SetAlarm(text, false);
    w.exec();
}

bool frmAlarm::ShowForCaption(const QString& text, const QString& caption, QWidget* parent) {
    if (caption == TransferText::WarningCaption())
        ShowWarning(text, parent);
    else if (caption == TransferText::InformationCaption())
        ShowInformation(text, parent);
    else
        return false;
    return true;
}
