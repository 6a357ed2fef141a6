/*
 * Holds the other document for the dialog's lifetime and computes the difference against the
 * edited document once, in the constructor, listing one row per change. Choosing a row about a
 * page or an object redraws that page of the edited document with the changes marked. ShowPage
 * then receives the edited page's indexes of the objects changed on it.
 */
#include "ui/dialogs/frmCompare.h"

#include "core/CVzDoc.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

frmCompare::frmCompare(std::unique_ptr<CVzDoc> other, const QString& otherName, CVzDoc& edited, QWidget* parent)
    : QDialog(parent),
      m_other(std::move(other)),
      m_edited(edited),
      m_result(ProjectDiff::Compare(*m_other, edited)),
      m_list(new QListWidget(this)),
      m_picture(new QLabel(this)) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("比較: %1 → 編集中のプロジェクト").arg(otherName));
    m_list->setObjectName(QStringLiteral("lstChanges"));
    m_picture->setObjectName(QStringLiteral("picPage"));
    m_picture->setAlignment(Qt::AlignCenter);
    // Leaves room for the whole edited page plus two pixels in each direction.
    m_picture->setMinimumSize(m_edited.DocWidth() + 2, m_edited.DocHeight() + 2);

    if (m_result.Same()) {
        m_list->addItem(tr("違いはありません"));
        // Appears only when nothing differs; with no item flags this note row cannot be selected.
        m_list->item(0)->setFlags(Qt::NoItemFlags);
    }
    for (const ProjectDiff::Change& c : m_result.changes) m_list->addItem(c.Text());
    connect(m_list, &QListWidget::currentRowChanged, this, &frmCompare::choose);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addWidget(m_picture);
    auto* layout = new QVBoxLayout(this);
    // %n picks the plural form for the change count.
    layout->addWidget(new QLabel(tr("%n 件の違い", nullptr, int(m_result.changes.size())), this));
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(900, 420);
}

frmCompare::~frmCompare() = default;

void frmCompare::choose(int row) {
    // Rows map one to one onto changes: the note row exists only when there are none, so it never
    // shifts the indexes.
    if (row < 0 || size_t(row) >= m_result.changes.size()) return;
    const ProjectDiff::Change& chosen = m_result.changes[size_t(row)];
    // Changes of other scopes have no page to draw and leave the current preview as it is.
    if (chosen.scope != ProjectDiff::Change::Page && chosen.scope != ProjectDiff::Change::Object) return;
    const int page = chosen.page;
    m_preview = ProjectDiff::MarkedPage(m_edited, page, m_result);
    m_picture->setPixmap(QPixmap::fromImage(m_preview));
    QList<int> objects;
    const CVzPageCollection* shown = m_edited.GetPage(page);
    // Keeps only object changes on this page whose B index lies inside the edited page's PageDATA.
    for (const ProjectDiff::Change& c : m_result.changes)
        if (c.scope == ProjectDiff::Change::Object && c.page == page && c.indexB >= 0 && shown &&
            size_t(c.indexB) < shown->PageDATA.size())
            objects << c.indexB;
    // ShowPage is optional; without it, or without that page, only the preview changes.
    if (ShowPage && shown) ShowPage(page, objects);
}
