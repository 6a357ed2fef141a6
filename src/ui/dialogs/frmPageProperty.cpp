#include "ui/dialogs/frmPageProperty.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "ui/panels/ColorSwatch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A tab whose editor this build does not have yet: says so, greyed out.
QWidget* placeholderTab(QWidget* parent, const QString& name) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(name);
    auto* layout = new QVBoxLayout(tab);
    auto* note = new QLabel(QStringLiteral("この設定はまだ編集できません。"), tab);
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note);
    tab->setEnabled(false);
    return tab;
}
} // namespace

frmPageProperty::frmPageProperty(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_title(new QLineEdit(this)),
      m_back(new ColorSwatch(this)), m_export(new QCheckBox(QStringLiteral("このページをエキスポートしない"), this)),
      m_tabs(new QTabWidget(this)), m_macro(new QPushButton(QStringLiteral("マクロ"), this)),
      m_ok(new QPushButton(QStringLiteral("Ok"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmPageProperty"));
    setWindowTitle(QStringLiteral("ページ設定"));
    setModal(true);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_back->setObjectName(QStringLiteral("picBackColor"));
    m_back->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    m_back->setMinimumSize(40, 20);
    m_export->setObjectName(QStringLiteral("chkIsExport"));
    m_macro->setObjectName(QStringLiteral("cmdMacro"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    QWidget* load = placeholderTab(m_tabs, QStringLiteral("PAGE_LOAD"));
    load->setToolTip(QStringLiteral("このﾍﾟｰｼﾞを表示開始する時に実行するﾒﾓﾘｱｸｼｮﾝを設定します。"));
    m_tabs->addTab(load, QStringLiteral("ﾍﾟｰｼﾞ表示時"));
    m_ioTab = placeholderTab(m_tabs, QStringLiteral("IO"));
    m_tabs->addTab(m_ioTab, QStringLiteral("IO端子"));
    m_tabs->addTab(placeholderTab(m_tabs, QStringLiteral("COUNTER")), QStringLiteral("ｶｳﾝﾀﾒﾓﾘ"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ページタイトル"), this), 0, 0);
    top->addWidget(m_title, 0, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("背景色"), this), 1, 0);
    top->addWidget(m_back, 1, 1);
    top->addWidget(m_export, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_macro);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPageProperty::LoadFrom(CVzDoc& doc) {
    const int n = doc.GetCurrentPage();
    const CVzPageCollection* page = doc.GetPage(n);
    m_title->setText(page ? page->title : QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n));
    m_back->setDoc(&doc);
    m_back->setColor(page ? page->BackColor.RGBColor() : 0xffffff);
    m_export->setChecked(page && page->IsExport);

    // The KSV740 has no page I/O; the macro belongs to the demonstration variant (it
    // has no editor yet, so the button does nothing).
    const int io = m_tabs->indexOf(m_ioTab);
    if (doc.KSVTYPE == 2 && io >= 0)
        m_tabs->removeTab(io);
    else if (doc.KSVTYPE != 2 && io < 0)
        m_tabs->insertTab(1, m_ioTab, QStringLiteral("IO端子"));
    m_macro->setVisible(doc.KSVTYPE == 3);
}

bool frmPageProperty::StoreTo(CVzDoc& doc) {
    const int n = doc.GetCurrentPage();
    CVzPageCollection* page = doc.GetPage(n);
    const QString oldTitle = page ? page->title : QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n);
    const qint32 oldBack = page ? page->BackColor.RGBColor() : 0xffffff;
    const bool oldExport = page && page->IsExport;
    // The title is one line of the project file: line ends are dropped.
    QString title = m_title->text();
    title.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const bool changed = title != oldTitle || m_back->color() != oldBack || m_export->isChecked() != oldExport;
    if (!changed) return false;
    if (!page) {
        auto fresh = std::make_unique<CVzPageCollection>();
        // Whatever the view shows for the empty slot becomes the new page's content.
        fresh->PageDATA = std::move(doc.GetCurrentPageCol());
        page = fresh.get();
        doc.SetPage(n, std::move(fresh));
    }
    page->title = title;
    page->BackColor.setRGBColor(m_back->color());
    page->IsExport = m_export->isChecked();
    doc.SetIsChanged(true);
    doc.MemChanged();  // raises ObjectChanged: views redraw the page and its thumbnail
    return true;
}

bool frmPageProperty::showform(CVzDoc& doc) {
    LoadFrom(doc);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    if (exec() != QDialog::Accepted) return false;
    StoreTo(doc);
    return true;
}
