/*
 * Runs the memory replacement dialog. Two text fields hold a source memory or run and a
 * destination, and two radio buttons choose the project or the current page. Every edit re-counts
 * through MemoryUses::Rebind: update keeps m_count, the label and the 置換 button in step with the
 * entries, and replace checks again before handing the change to MemoryUses::Replace.
 */
#include "ui/memory/frmRebind.h"

#include "core/CVzDoc.h"
#include "export/MemoryUses.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRebind::frmRebind(CVzDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setObjectName(QStringLiteral("frmRebind"));
    setWindowTitle(tr("メモリの置換"));
    setModal(true);
    txtFrom = new QLineEdit(this);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtFrom->setPlaceholderText(tr("MS010 または MS010-MS019"));
    txtTo = new QLineEdit(this);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    txtTo->setPlaceholderText(tr("MS110"));
    opProject = new QRadioButton(tr("プロジェクト全体"), this);
    opProject->setObjectName(QStringLiteral("opProject"));
    // The caption shows the page number current when the dialog is built.
    opPage = new QRadioButton(tr("このページ (%1)").arg(doc.GetCurrentPage()), this);
    opPage->setObjectName(QStringLiteral("opPage"));
    opProject->setChecked(true);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdReplace = new QPushButton(tr("置換"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdCancel = new QPushButton(tr("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdReplace->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("置換元"), this), 0, 0);
    grid->addWidget(txtFrom, 0, 1);
    grid->addWidget(new QLabel(tr("置換先"), this), 1, 0);
    grid->addWidget(txtTo, 1, 1);
    auto* scope = new QHBoxLayout;
    scope->addWidget(opProject);
    scope->addWidget(opPage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdReplace);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(scope);
    layout->addWidget(lblCount);
    layout->addLayout(buttons);
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, opProject);
    setTabOrder(opProject, opPage);
    setTabOrder(opPage, cmdReplace);
    setTabOrder(cmdReplace, cmdCancel);

    // The two radio buttons are exclusive, so opProject's toggled signal fires on either choice
    // and one connection covers the scope.
    connect(txtFrom, &QLineEdit::textChanged, this, &frmRebind::update);
    connect(txtTo, &QLineEdit::textChanged, this, &frmRebind::update);
    connect(opProject, &QRadioButton::toggled, this, &frmRebind::update);
    connect(cmdReplace, &QPushButton::clicked, this, &frmRebind::replace);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once so that the label and the disabled 置換 button match the empty fields.
    update();
}

bool frmRebind::OpenForm(CVzDoc& doc, const QString& from, QWidget* parent) {
    frmRebind dialog(doc, parent);
    // Setting the text fires textChanged, so the count is already shown when the dialog opens. The
    // dialog is accepted only after a replace that changed uses.
    dialog.txtFrom->setText(from);
    return dialog.exec() == QDialog::Accepted;
}

// 0 stands for the whole project; otherwise the current page number limits the scope.
int frmRebind::page() const { return opPage->isChecked() ? m_doc.GetCurrentPage() : 0; }

void frmRebind::update() {
    // Starts in the refused state, so every early return below leaves 置換 disabled and m_count at
    // -1. Empty fields clear the message instead of reporting an error.
    m_count = -1;
    cmdReplace->setEnabled(false);
    MemoryUses::MemoryRange from, to;
    if (!MemoryUses::MemoryRange::Parse(txtFrom->text(), from)) {
        lblCount->setText(txtFrom->text().trimmed().isEmpty() ? QString() : tr("置換元のメモリが読めません"));
        return;
    }
    if (!MemoryUses::MemoryRange::Parse(txtTo->text(), to)) {
        lblCount->setText(txtTo->text().trimmed().isEmpty() ? QString() : tr("置換先のメモリが読めません"));
        return;
    }
    // A single destination accepts a run of any length. For example, MS010-MS019 onto MS110 is
    // accepted, while MS010-MS019 onto MS110-MS114 is refused.
    if (to.count != 1 && to.count != from.count) {
        lblCount->setText(tr("置換元と置換先の長さが違います"));
        return;
    }
    QString why;
    // Counts the uses that would move. A negative result is a refusal, and why holds the reason
    // that is shown.
    m_count = MemoryUses::Rebind(m_doc, from, to.first, page(), false, &why);
    if (m_count < 0) {
        lblCount->setText(why);
        return;
    }
    // The label shows the destination as a run with the source's length; for example, MS010-MS019
    // onto MS110 reads as the ten memories starting at MS110.
    MemoryUses::MemoryRange target = from;
    target.first = to.first;
    lblCount->setText(tr("%1 → %2: %3箇所が変わります").arg(from.Text(), target.Text()).arg(m_count));
    cmdReplace->setEnabled(m_count > 0);
}

void frmRebind::replace() {
    // Re-counts against the document as it is now. The parses below cannot fail once update has
    // succeeded, so their results are not checked.
    update();
    if (m_count <= 0) return;
    MemoryUses::MemoryRange from, to;
    MemoryUses::MemoryRange::Parse(txtFrom->text(), from);
    MemoryUses::MemoryRange::Parse(txtTo->text(), to);
    // The dialog stays open when nothing was replaced.
    if (MemoryUses::Replace(m_doc, from, to.first, page()) > 0) accept();
}
