/*
 * The list dialog of a counter handler. setEditObj binds the ucCounterHandler list to the handler
 * and its Parent document, and the list applies its edits to the handler directly. showform
 * centres the dialog on the primary screen and returns whether it closed with OK.
 */
#include "ui/dialogs/frmIfs.h"

#include "ui/memory/ucCounterHandler.h"
#include "widgets/CVzIfs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmIfs::frmIfs(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_list(new ucCounterHandler(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmIfs"));
    setWindowTitle(QStringLiteral("ｶｳﾝﾀﾊﾝﾄﾞﾗの設定"));
    setModal(true);
    m_list->setObjectName(QStringLiteral("ucCounterHandler"));
    // New conditions are inserted after the selected line rather than before it.
    m_list->setInsertAfter(true);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(480, 360);
    // OK runs no checks of its own: the list has already changed the handler, and the caller
    // decides what to do with its copy.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmIfs::setEditObj(CVzIfs& obj) {
    m_obj = &obj;
    m_list->setDoc(obj.Parent());
    m_list->setEditObj(&obj);
}

bool frmIfs::showform(CVzIfs& obj) {
    setEditObj(obj);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    return exec() == QDialog::Accepted;
}
