/*
 * Shows one row per font set of the document: a radio button and a label holding a strip painted
 * from the document's bitmap fonts. A press on a strip selects its row. A double click also calls
 * setFont on that set and redraws all strips when it reports success. "削除" erases the selected
 * set, marks the document changed and redraws. Ok closes only when PictureFull accepts the
 * selection. showform returns the selected index, or -1 on cancel.
 */
#include "ui/dialogs/frmSelectBmpFontSet.h"

#include "ui/dialogs/DialogPlacement.h"
#include "core/CVzDoc.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Size of one glyph's cell in a row.
constexpr int CellWidth = 32;
// A strip is CellHeight tall and CellWidth wide for each glyph of the set.
constexpr int CellHeight = 32;
} // namespace

frmSelectBmpFontSet::frmSelectBmpFontSet(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_group(new QButtonGroup(this)), m_ok(new QPushButton(QStringLiteral("Ok"), this)),
      m_cancel(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)), m_delete(new QPushButton(QStringLiteral("削除"), this)) {
    setObjectName(QStringLiteral("frmSelectBmpFontSet"));
    setWindowTitle(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄの選択"));
    setModal(true);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    // Ok is the only default button, so Enter runs tryAccept and never Cancel or Delete.
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);
    m_delete->setAutoDefault(false);

    // Indexed by n, so the loop below needs CVzFontSets::Sets to be at most three.
    const QString digits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    auto* rows = new QGridLayout;
    for (int n = 0; n < CVzFontSets::Sets; ++n) {
        auto* option = new QRadioButton(QStringLiteral("フォント　セット") + digits[n], this);
        option->setObjectName(QStringLiteral("optSet%1").arg(n));
        // The button id is the set index, so checkedId() gives the set directly, or -1 when
        // nothing is checked.
        m_group->addButton(option, n);
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picSet%1").arg(n));
        picture->setFixedSize(CellWidth * CVzFontSet::Glyphs, CellHeight);
        picture->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで画像登録します"));
        // Labels have no click signal; this filter turns presses and double clicks on the strips
        // into selection.
        picture->installEventFilter(this);
        rows->addWidget(option, n, 0);
        rows->addWidget(picture, n, 1);
        m_options[static_cast<size_t>(n)] = option;
        m_pictures[static_cast<size_t>(n)] = picture;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &frmSelectBmpFontSet::tryAccept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &frmSelectBmpFontSet::eraseSelected);
    refresh();
}

int frmSelectBmpFontSet::selected() const { return m_group->checkedId(); }

void frmSelectBmpFontSet::setSelected(int n) {
    if (n >= 0 && n < CVzFontSets::Sets) {
        m_options[static_cast<size_t>(n)]->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it for a moment.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void frmSelectBmpFontSet::refresh() {
    for (int n = 0; n < CVzFontSets::Sets; ++n) {
        QLabel* picture = m_pictures[static_cast<size_t>(n)];
        // Each strip is repainted from scratch at the label's size on a white background. The
        // painter is ended before the pixmap is handed to the label.
        QPixmap strip(picture->size());
        strip.fill(Qt::white);
        QPainter p(&strip);
        m_doc.vzBmpFont.PaintAllFont(n, p, 0, 0, 0, strip.width(), strip.height());
        p.end();
        picture->setPixmap(strip);
    }
}

bool frmSelectBmpFontSet::eventFilter(QObject* watched, QEvent* event) {
    for (int n = 0; n < CVzFontSets::Sets; ++n) {
        if (watched != m_pictures[static_cast<size_t>(n)]) continue;
        if (event->type() == QEvent::MouseButtonPress) {
            setSelected(n);
            // The press is consumed so the label does no further handling of it.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            setSelected(n);
            // Only a successful setFont triggers the redraw.
            if (m_doc.vzBmpFont.setFont(n)) refresh();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectBmpFontSet::eraseSelected() {
    const int n = selected();
    // With nothing selected, Delete does nothing.
    if (n < 0) return;
    m_doc.vzBmpFont.EraseFont(n);
    m_doc.MemChanged();
    refresh();
}

void frmSelectBmpFontSet::tryAccept() {
    // selected() is -1 when nothing is checked. When PictureFull refuses, a message is shown and
    // the dialog stays open.
    if (!m_doc.vzBmpFont.PictureFull(selected())) {
        m_doc.Ui().Message(QStringLiteral("有効なフォントセットが選択されていません"));
        return;
    }
    accept();
}

int frmSelectBmpFontSet::showform(CVzDoc& doc, int n, QWidget* parent) {
    frmSelectBmpFontSet dialog(doc, parent);
    dialog.setSelected(n);
    CentreOnScreen(dialog);
    // A cancelled dialog returns -1 whatever row was selected.
    return dialog.exec() == QDialog::Accepted ? dialog.selected() : -1;
}
