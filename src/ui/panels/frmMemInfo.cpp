#include "ui/panels/frmMemInfo.h"

#include "ui/panels/ucMemView.h"

#include <QPushButton>
#include <QVBoxLayout>

frmMemInfo::frmMemInfo(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(mainWindow) {
    setWindowTitle(QStringLiteral("メモリ情報"));
    auto* column = new QVBoxLayout(this);
    m_view = new ucMemView(this);
    column->addWidget(m_view, 1);
    cmdHide = new QPushButton(QStringLiteral("非表示にする"), this);
    column->addWidget(cmdHide);
    connect(cmdHide, &QPushButton::clicked, this, &QWidget::hide);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void frmMemInfo::SetDoc(CVzDoc* doc) {
    m_view->SetDoc(doc);
    if (m_main) {
        const QRect r = m_main->geometry();
        move(r.left() + r.width() / 2, r.top() + r.height() / 2);
    }
}

void frmMemInfo::showEvent(QShowEvent* event) {
    // The first showing puts the window at two thirds of the main window; later ones
    // leave it where the user moved it.
    if (!m_placed && m_main) {
        const QRect r = m_main->geometry();
        move(r.left() + r.width() * 2 / 3, r.top() + r.height() * 2 / 3);
        m_placed = true;
    }
    QWidget::showEvent(event);
}
