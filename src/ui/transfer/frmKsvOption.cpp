/*
 * Edits the document's terminal settings in a modal, four-tab dialog: the start page, the
 * auto-repeat timings, the wide contrast switch and the I/O actions shared by all pages. SetForm
 * builds it, has LoadStartPage fill the start page from the document and SelectTab pick the tab by
 * key, then runs it. "閉じる" calls StoreTo and then accepts; "キャンセル" rejects without calling
 * StoreTo. The I/O list gets a pointer to the document's CommonIoActions, which StoreTo never
 * reads.
 */
#include "ui/transfer/frmKsvOption.h"

#include "core/CVzDoc.h"
#include "ui/memory/ucIoList.h"
#include "ui/panels/ucNumberCounter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Each key is a panel's object name, so SelectTab and CurrentTabKey match tabs on these strings.
const QString kStart = QStringLiteral("START");
const QString kAutoRepeat = QStringLiteral("AUTOREPEAT");
const QString kIo = QStringLiteral("IO");
const QString kContrast = QStringLiteral("CONTRAST");

// Builds a counter limited to min..max; StoreTo later clamps each value to these same bounds.
ucNumberCounter* counter(QWidget* parent, const QString& name, int min, int max) {
    auto* c = new ucNumberCounter(parent);
    c->setObjectName(name);
    c->setMin(min);
    c->setMax(max);
    return c;
}
} // namespace

// The auto-repeat counters and the contrast box take the document's values here. The start page is
// left at 1 with its box unticked until LoadStartPage runs.
frmKsvOption::frmKsvOption(CVzDoc& doc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc),
      m_tabs(new QTabWidget(this)), m_close(new QPushButton(QStringLiteral("閉じる"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmKsvOption"));
    setWindowTitle(QStringLiteral("KSV850機体設定"));
    setModal(true);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    // All four tabs stay in sight: the dialog is at least as wide as the tab row.
    m_tabs->setUsesScrollButtons(false);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_close->setDefault(true);

    m_tabs->addTab(startPanel(), QStringLiteral("ｽﾀｰﾄﾍﾟｰｼﾞ"));
    m_tabs->addTab(autoRepeatPanel(), QStringLiteral("ｵｰﾄﾘﾋﾟｰﾄ"));
    QWidget* io = ioPanel();
    m_tabs->addTab(io, QStringLiteral("IO"));
    m_tabs->addTab(contrastPanel(), QStringLiteral("ｺﾝﾄﾗｽﾄ"));
    // The KSV740 has no I/O terminals to watch. The panel stays a hidden child.
    if (doc.KSVTYPE == 2) m_tabs->removeTab(m_tabs->indexOf(io));

    // Placeholder only: LoadStartPage, called after construction, sets the real start page.
    m_startPage->setCount(1);
    m_arStart->setCount(doc.AR_START);
    m_arCycle->setCount(doc.AR_CYCLE);
    m_arChange->setCount(doc.AR_CHANGE);
    m_contrast->setChecked(doc.IsUseWideContrast);
    // The box is still unticked at this point, so the start page label and counter begin hidden.
    showStartPage(m_autoStart->isChecked());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(460, 320);  // room for the I/O list

    connect(m_autoStart, &QCheckBox::toggled, this, &frmKsvOption::showStartPage);
    // Store comes before accept, so the document is updated before exec returns. SetForm returns
    // true even when StoreTo found nothing changed.
    connect(m_close, &QPushButton::clicked, this, [this] {
        StoreTo();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* frmKsvOption::startPanel() {
    auto* panel = new QWidget(m_tabs);
    panel->setObjectName(kStart);
    m_autoStart = new QCheckBox(QStringLiteral("自動起動する"), panel);
    m_autoStart->setObjectName(QStringLiteral("chkAutoStart"));
    m_startLabel = new QLabel(QStringLiteral("スタートページ"), panel);
    m_startLabel->setObjectName(QStringLiteral("lblStartPage"));
    // A stored StartPage of 0 means no automatic start, so the counter itself begins at 1.
    m_startPage = counter(panel, QStringLiteral("txtStartPage"), 1, 255);

    auto* page = new QHBoxLayout;
    page->addWidget(m_startLabel);
    page->addWidget(m_startPage);
    page->addStretch(1);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_autoStart);
    layout->addLayout(page);
    layout->addStretch(1);
    return panel;
}

QWidget* frmKsvOption::autoRepeatPanel() {
    auto* panel = new QWidget(m_tabs);
    panel->setObjectName(kAutoRepeat);
    // Each auto-repeat value runs from 0 to 10, in the units given in the rows below.
    m_arStart = counter(panel, QStringLiteral("txtARStart"), 0, 10);
    m_arCycle = counter(panel, QStringLiteral("txtARCycle"), 0, 10);
    m_arChange = counter(panel, QStringLiteral("txtARChange"), 0, 10);

    auto* grid = new QGridLayout;
    const struct {
        const char* name;
        ucNumberCounter* field;
        const char* unit;
    } rows[] = {
        {"開始迄の時間", m_arStart, "秒"},
        {"間隔", m_arCycle, "100ﾐﾘ秒"},
        {"第二値切替時間", m_arChange, "秒"},
    };
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.name), panel), row, 0);
        grid->addWidget(r.field, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit), panel), row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("オートリピート設定"), panel));
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("※ｲﾝｸﾘﾒﾝﾄ・ﾃﾞｸﾘﾒﾝﾄのみ"), panel));
    layout->addStretch(1);
    return panel;
}

QWidget* frmKsvOption::ioPanel() {
    auto* panel = new QWidget(m_tabs);
    panel->setObjectName(kIo);
    m_ioList = new ucIoList(panel);
    m_ioList->setObjectName(QStringLiteral("ucIoList"));
    // The list is handed the document's own list, so its edits are not part of StoreTo's
    // comparison.
    m_ioList->setDoc(&m_doc);
    m_ioList->setIoActionList(&m_doc.CommonIoActions);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("全ページ共通のIO監視の設定"), panel));
    layout->addWidget(m_ioList, 1);
    return panel;
}

QWidget* frmKsvOption::contrastPanel() {
    auto* panel = new QWidget(m_tabs);
    panel->setObjectName(kContrast);
    m_contrast = new QCheckBox(QStringLiteral("コントラスト調整幅を拡大する"), panel);
    m_contrast->setObjectName(QStringLiteral("chkWideContrast"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_contrast);
    layout->addStretch(1);
    return panel;
}

void frmKsvOption::showStartPage(bool on) {
    m_startLabel->setVisible(on);
    m_startPage->setVisible(on);
}

void frmKsvOption::LoadStartPage() {
    // A StartPage of 0 leaves the box unticked and the counter at 1, hidden. A StartPage of 12
    // ticks the box and shows 12.
    const bool on = m_doc.StartPage > 0;
    m_autoStart->setChecked(on);
    if (on) m_startPage->setCount(m_doc.StartPage);
    showStartPage(on);
}

// An empty or unknown key falls back to the first tab. One example is "IO" on a KSVTYPE 2
// document, whose I/O tab was removed.
void frmKsvOption::SelectTab(const QString& key) {
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (!key.isEmpty() && m_tabs->widget(i)->objectName() == key) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    m_tabs->setCurrentIndex(0);
}

// Returns the key that SelectTab accepts, so a caller can reopen the dialog on the same tab.
QString frmKsvOption::CurrentTabKey() const {
    const QWidget* w = m_tabs->currentWidget();
    return w ? w->objectName() : QString();
}

// Returns true only when at least one value differs from the document. In that case it writes all
// five values and calls MemChanged once.
bool frmKsvOption::StoreTo() {
    // Text typed into a counter counts even when "閉じる" is pressed without leaving it.
    for (ucNumberCounter* c : {m_startPage, m_arStart, m_arCycle, m_arChange})
        c->Commit();
    auto value = [](const ucNumberCounter* c) {
        // Clamps to the counter's range before narrowing to short. For example, a start page count
        // of 300 becomes 255.
        return static_cast<short>(qBound(c->Min(), c->Count(), c->Max()));
    };
    // An unticked box stores 0 whatever the counter shows.
    const short startPage = m_autoStart->isChecked() ? value(m_startPage) : short(0);
    const short arStart = value(m_arStart);
    const short arCycle = value(m_arCycle);
    const short arChange = value(m_arChange);
    const bool wide = m_contrast->isChecked();

    const bool changed = startPage != m_doc.StartPage || arStart != m_doc.AR_START || arCycle != m_doc.AR_CYCLE ||
                         arChange != m_doc.AR_CHANGE || wide != m_doc.IsUseWideContrast;
    if (!changed) return false;
    m_doc.StartPage = startPage;
    m_doc.AR_CHANGE = arChange;
    m_doc.AR_START = arStart;
    m_doc.AR_CYCLE = arCycle;
    m_doc.IsUseWideContrast = wide;
    m_doc.MemChanged();
    return true;
}

// The dialog is centred on the primary screen's available area. The result is true only when it
// closed by "閉じる"; Cancel or Escape return false.
bool frmKsvOption::SetForm(CVzDoc& doc, const QString& tabKey, QWidget* parent) {
    frmKsvOption dlg(doc, parent);
    dlg.LoadStartPage();
    dlg.SelectTab(tabKey);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = dlg.rect();
        r.moveCenter(screen->availableGeometry().center());
        dlg.move(r.topLeft());
    }
    return dlg.exec() == QDialog::Accepted;
}
