/*
 * Shows the findings of UploadCheck::Run in a tool window. ObjectChanged from the document marks
 * the list stale and, while the window is visible, (re)starts a single-shot timer, so a burst of
 * edits ends in one Refresh. A hidden window only records staleness, and showEvent runs the check
 * when it is shown. Rows are added in m_findings order, so a row's index is its finding's index,
 * which onActivated relies on.
 */
#include "ui/panels/frmCheck.h"

#include "core/CVzDoc.h"
#include "transfer/UploadCheck.h"
#include "ui/panels/ucMemUses.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// How long the list waits after a change before it checks again.
constexpr int kSettleMs = 400;
} // namespace

frmCheck::frmCheck(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(tr("検証"));
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lstFindings = new QTreeWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setRootIsDecorated(false);
    lstFindings->setUniformRowHeights(true);
    lstFindings->setHeaderLabels({tr("区分"), tr("ページ"), tr("名前"), tr("種類"), tr("内容")});
    lstFindings->header()->setStretchLastSection(true);
    lstFindings->setToolTip(tr("ダブルクリックでそのオブジェクトを選択します"));
    cmdRefresh = new QPushButton(tr("再検証"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(tr("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSummary, 1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstFindings, 1);
    layout->addLayout(buttons);
    resize(720, 360);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSettleMs);
    connect(m_timer, &QTimer::timeout, this, &frmCheck::Refresh);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmCheck::Refresh);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(lstFindings, &QTreeWidget::itemDoubleClicked, this, &frmCheck::onActivated);
}

void frmCheck::SetDoc(CVzDoc* doc) {
    // Drops every connection from the previous document so that its changes no longer reach this
    // window.
    if (m_doc) disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    if (m_doc) {
        connect(m_doc, &CVzDoc::ObjectChanged, this, &frmCheck::changed);
        // The pointer and both lists are emptied when the document dies, so neither Refresh nor
        // onActivated touches a dead document.
        connect(m_doc, &QObject::destroyed, this, [this] {
            m_doc = nullptr;
            m_findings.clear();
            lstFindings->clear();
        });
    }
    // A new document is checked now if the window is visible, otherwise at the next showing.
    m_stale = true;
    if (isVisible()) Refresh();
}

bool frmCheck::RefreshPending() const { return m_timer->isActive(); }

void frmCheck::changed() {
    m_stale = true;
    // start on a running timer restarts it, so only the last change of a burst starts the check.
    if (isVisible()) m_timer->start();
}

void frmCheck::showEvent(QShowEvent* event) {
    // The first showing puts the window over the lower part of the main window; later
    // ones leave it where the user moved it.
    if (!m_placed && parentWidget()) {
        const QRect r = parentWidget()->geometry();
        // A main window at (100, 100) sized 800×600 puts this one at (200, 400).
        move(r.left() + r.width() / 8, r.top() + r.height() / 2);
        m_placed = true;
    }
    QWidget::showEvent(event);
    if (m_stale) Refresh();
}

void frmCheck::Refresh() {
    // A pending timer is stopped, because this run already covers the change that started it.
    m_timer->stop();
    m_stale = false;
    lstFindings->clear();
    m_findings.clear();
    if (!m_doc) return;
    m_findings = UploadCheck::Run(*m_doc);
    QList<QTreeWidgetItem*> rows;
    for (const CheckFinding& f : m_findings) {
        auto* row = new QTreeWidgetItem({f.error ? tr("エラー") : tr("警告"),
                                         f.page > 0 ? QString::number(f.page) : tr("全体"), f.name, f.kind,
                                         f.message});
        if (f.error) row->setForeground(0, QColor(Qt::red));
        rows << row;
    }
    lstFindings->addTopLevelItems(rows);
    // Only the first four columns are sized; the last one stretches.
    for (int c = 0; c < 4; ++c) lstFindings->resizeColumnToContents(c);
    const int errors = ProjectCheck::ErrorCount(m_findings);
    // Warnings are the findings that are not errors: 5 findings with 2 errors read "エラー 2 件、警告 3
    // 件".
    lblSummary->setText(m_findings.empty() ? tr("問題は見つかりませんでした")
                                           : tr("エラー %1 件、警告 %2 件")
                                                 .arg(errors)
                                                 .arg(static_cast<int>(m_findings.size()) - errors));
}

void frmCheck::onActivated(QTreeWidgetItem* item) {
    const int row = lstFindings->indexOfTopLevelItem(item);
    // The bounds check drops items that do not map to a current finding.
    if (!m_doc || row < 0 || row >= static_cast<int>(m_findings.size())) return;
    const CheckFinding& f = m_findings[static_cast<size_t>(row)];
    ucMemUses::GoTo(*m_doc, f.page, f.object);
    Q_EMIT RedrawRequested();
}
