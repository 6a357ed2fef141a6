/*
 * The page settings dialog edits the document's current page. LoadFrom shows the page, or defaults
 * when the slot holds none. It copies the memory actions into m_memActions and points the I/O list
 * and counter handler at the page's own lists, or at the spare lists for an empty slot. showform
 * centres the dialog, runs it, and calls StoreTo on accept. StoreTo compares every field with the
 * old values, creates a page for an empty slot only when something differs, writes the fields and
 * raises MemChanged. I/O and counter edits mark the document changed while the dialog is still
 * open, through listEdited.
 */
#include "ui/dialogs/frmPageProperty.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucCounterHandler.h"
#include "ui/memory/ucIoList.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/transfer/frmKsvOption.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Two action lists hold the same actions when every record line matches.
bool sameActions(const CVzMemActionList& a, const CVzMemActionList& b) {
    // Lists of different length differ at once; otherwise the record lines are compared position
    // by position, so the same actions in another order count as a change.
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (a.GetMemActionlist()[at]->RecordLine(true) != b.GetMemActionlist()[at]->RecordLine(true)) return false;
    }
    return true;
}
} // namespace

frmPageProperty::frmPageProperty(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_title(new QLineEdit(this)),
      m_back(new ColorSwatch(this)), m_export(new QCheckBox(QStringLiteral("このページをエキスポートしない"), this)),
      m_tabs(new QTabWidget(this)), m_macro(new QPushButton(QStringLiteral("マクロ"), this)),
      m_ok(new QPushButton(QStringLiteral("Ok"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)),
      m_memList(new ucMemActionList), m_ioList(new ucIoList),
      m_unUseCommonIo(new QCheckBox(QStringLiteral("このページでは共通IO設定を使用しない"))),
      m_commonIo(new QPushButton(QStringLiteral("共通IO設定画面を表示"))), m_handler(new ucCounterHandler) {
    setObjectName(QStringLiteral("frmPageProperty"));
    setWindowTitle(QStringLiteral("ページ設定"));
    setModal(true);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_back->setObjectName(QStringLiteral("picBackColor"));
    m_back->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    // A framed colour sample of fixed size with a margin of the dialog's face, so that a white
    // page does not read as an empty text field.
    m_back->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_back->setLineWidth(1);
    m_back->setContentsMargins(2, 2, 2, 2);
    {
        // The swatch is sized from the font; for example, a font height of 16 gives a 48×24
        // sample.
        const int h = fontMetrics().height() + 8;
        m_back->setFixedSize(h * 2, h);
    }
    m_export->setObjectName(QStringLiteral("chkIsExport"));
    m_macro->setObjectName(QStringLiteral("cmdMacro"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    m_memList->setObjectName(QStringLiteral("ucMemActions"));
    m_memList->setOkButton(m_ok);
    m_ioList->setObjectName(QStringLiteral("ucIoList"));
    m_unUseCommonIo->setObjectName(QStringLiteral("chkUnUseCommonIo"));
    m_commonIo->setObjectName(QStringLiteral("cmdCommonIo"));
    // Without this, the button would become the default while focused, and Enter would open the
    // common I/O screen instead of pressing OK.
    m_commonIo->setAutoDefault(false);
    m_handler->setObjectName(QStringLiteral("ucCounterHandler"));

    auto* load = new QWidget(m_tabs);
    load->setObjectName(QStringLiteral("PAGE_LOAD"));
    load->setToolTip(QStringLiteral("このﾍﾟｰｼﾞを表示開始する時に実行するﾒﾓﾘｱｸｼｮﾝを設定します。"));
    auto* loadGroup = new QGroupBox(QStringLiteral("ﾍﾟｰｼﾞに埋め込まれるﾒﾓﾘｱｸｼｮﾝ"), load);
    (new QVBoxLayout(loadGroup))->addWidget(m_memList);
    (new QVBoxLayout(load))->addWidget(loadGroup);
    m_tabs->addTab(load, QStringLiteral("ﾍﾟｰｼﾞ表示時"));

    // The I/O tab is kept in a member so that LoadFrom can remove it and insert it again for each
    // document type.
    m_ioTab = new QWidget(m_tabs);
    m_ioTab->setObjectName(QStringLiteral("IO"));
    auto* ioGroup = new QGroupBox(QStringLiteral("IO状態の監視"), m_ioTab);
    (new QVBoxLayout(ioGroup))->addWidget(m_ioList);
    auto* ioOptions = new QHBoxLayout;
    ioOptions->addWidget(m_unUseCommonIo);
    ioOptions->addStretch(1);
    ioOptions->addWidget(m_commonIo);
    auto* ioLayout = new QVBoxLayout(m_ioTab);
    ioLayout->addWidget(ioGroup, 1);
    ioLayout->addLayout(ioOptions);
    m_tabs->addTab(m_ioTab, QStringLiteral("IO端子"));

    auto* counter = new QWidget(m_tabs);
    counter->setObjectName(QStringLiteral("COUNTER"));
    (new QVBoxLayout(counter))->addWidget(m_handler);
    m_tabs->addTab(counter, QStringLiteral("ｶｳﾝﾀﾒﾓﾘ"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("ページタイトル"), this), 0, 0);
    top->addWidget(m_title, 0, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("背景色"), this), 1, 0);
    top->addWidget(m_back, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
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
    resize(560, 440);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ioList, &ucIoList::Changed, this, &frmPageProperty::listEdited);
    connect(m_handler, &ucCounterHandler::Changed, this, &frmPageProperty::listEdited);
    connect(m_commonIo, &QPushButton::clicked, this, [this] {
        if (m_doc) frmKsvOption::SetForm(*m_doc, QStringLiteral("IO"), this);
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { if (m_doc) m_doc->Ui().Message(m); });
}

void frmPageProperty::listEdited() {
    // These lists are the page's own: the project changed already, "キャンセル" or not.
    if (!m_doc || !m_doc->GetPage(m_doc->GetCurrentPage())) return;
    m_doc->MemChanged();
}

void frmPageProperty::LoadFrom(CVzDoc& doc) {
    const int n = doc.GetCurrentPage();
    CVzPageCollection* page = doc.GetPage(n);
    // An empty slot shows "ページ" followed by its number, the same default StoreTo compares against.
    m_title->setText(page ? page->title : QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n));
    m_back->setDoc(&doc);
    m_back->setColor(page ? page->BackColor.RGBColor() : 0xffffff);
    m_export->setChecked(page && page->IsExport);
    m_unUseCommonIo->setChecked(page && page->IsUnUseCommonIo);

    m_doc = &doc;
    // The actions are copied so that Cancel leaves the page's list untouched; the copy's memory
    // lists are pointed at this document.
    m_memActions = page ? page->MemActions : CVzMemActionList();
    m_memActions.SetMemLists(&doc.MemLists);
    m_memList->setDoc(&doc);
    m_memList->SetMemAction(&m_memActions);
    // The spare lists are reset on every load, so entries from an earlier session with an empty
    // slot do not carry over.
    m_spareIo = CVzIoActionList();
    m_spareIo.SetMemLists(&doc.MemLists);
    m_spareIfs = CVzIfs();
    m_spareIfs.setParent(&doc);
    m_ioList->setDoc(&doc);
    m_ioList->setIoActionList(page ? &page->IoActions : &m_spareIo);
    m_handler->setDoc(&doc);
    m_handler->setEditObj(page ? &page->Ifs : &m_spareIfs);

    // The KSV740 has no page I/O; the macro belongs to the demonstration variant (it
    // has no editor yet, so the button does nothing).
    const int io = m_tabs->indexOf(m_ioTab);
    // Removal and reinsertion both depend on whether the tab is currently present, so repeated
    // loads with either type leave at most one I/O tab, at position 1.
    if (doc.KSVTYPE == 2 && io >= 0)
        m_tabs->removeTab(io);
    else if (doc.KSVTYPE != 2 && io < 0)
        m_tabs->insertTab(1, m_ioTab, QStringLiteral("IO端子"));
    m_macro->setVisible(doc.KSVTYPE == 3);
}

bool frmPageProperty::StoreTo(CVzDoc& doc) {
    const int n = doc.GetCurrentPage();
    CVzPageCollection* page = doc.GetPage(n);
    // The old values use the same defaults as LoadFrom. For example, an untouched empty slot 3
    // with title "ページ3", white background, no actions and empty spares yields changed == false,
    // and no page is created.
    const QString oldTitle = page ? page->title : QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n);
    const qint32 oldBack = page ? page->BackColor.RGBColor() : 0xffffff;
    const bool oldExport = page && page->IsExport;
    const bool oldUnUseCommonIo = page && page->IsUnUseCommonIo;
    // The title is one line of the project file: line ends are dropped.
    QString title = m_title->text();
    title.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // For an empty slot there is nothing to compare against, so the actions count as unchanged
    // only while the working list is empty.
    const bool sameMemActions = page ? sameActions(page->MemActions, m_memActions) : m_memActions.isEmpty();
    const bool changed = title != oldTitle || m_back->color() != oldBack || m_export->isChecked() != oldExport ||
                         m_unUseCommonIo->isChecked() != oldUnUseCommonIo || !sameMemActions ||
                         (!page && (!m_spareIo.isEmpty() || !m_spareIfs.isEmpty()));
    if (!changed) return false;
    if (!page) {
        auto fresh = std::make_unique<CVzPageCollection>();
        // Whatever the view shows for the empty slot becomes the new page's content.
        fresh->PageDATA = std::move(doc.GetCurrentPageCol());
        fresh->IoActions = std::move(m_spareIo);
        fresh->Ifs = std::move(m_spareIfs);
        page = fresh.get();
        // Only the unique_ptr moves, so page still points at the object the document now holds.
        doc.SetPage(n, std::move(fresh));
        // The lists moved into the page: the controls follow them there.
        m_ioList->setIoActionList(&page->IoActions);
        m_handler->setEditObj(&page->Ifs);
    }
    page->title = title;
    page->BackColor.setRGBColor(m_back->color());
    page->IsExport = m_export->isChecked();
    page->IsUnUseCommonIo = m_unUseCommonIo->isChecked();
    if (!sameMemActions) {
        // Assigning copies the working list; its memory lists are then pointed at the document
        // again for the page's own copy.
        page->MemActions = m_memActions;
        page->MemActions.SetMemLists(&doc.MemLists);
    }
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
    // StoreTo's result is not used: any accepted dialog returns true, even when nothing changed.
    if (exec() != QDialog::Accepted) return false;
    StoreTo(doc);
    return true;
}
