/*
 * Implements the shared part of the graph dialogs. The constructor adds the name and element-count
 * rows. A subclass adds its own rows and then calls addLastRows. LoadGraf fills the fields and
 * keeps the graph in EditGraf. runForm sets the limits and runs the dialog. OK goes through
 * cmdOK_Click, which commits the fields and asks the subclass's CheckValues. Only then does it
 * write the values, call StoreValues and move the graph back onto the page.
 */
#include "ui/dialogs/GrafDialogBase.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzGraf.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

GrafDialogBase::GrafDialogBase(QWidget* parent, const QString& caption, const QString& objectName)
    : BoxDialogBase(parent, caption), m_colum(new ucNumberCounter(this)), m_height(new ucNumberCounter(this)),
      m_name(new QLineEdit(this)), m_color(new ColorSwatch(this)), m_mem(new ucMemRefField(this)) {
    setObjectName(objectName);
    m_name->setObjectName(QStringLiteral("txtName"));
    // The filter lets leaving the name field run the comma check.
    m_name->installEventFilter(this);
    m_colum->setObjectName(QStringLiteral("txtColum"));
    m_colum->setMin(1);
    m_colum->setMax(CVzGraf::MaxColum);
    m_height->setObjectName(QStringLiteral("txtHeight"));
    m_height->setMin(1);
    m_height->setMax(CVzGraf::MaxHeight);
    m_color->setObjectName(QStringLiteral("picColor"));
    m_color->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    // A graph drawn in no colour shows nothing.
    m_color->setAllowTransparent(false);
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setMemType(Vizmo_Define::MemGraf);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);
    m_mem->selectButton()->setText(QStringLiteral("設定"));

    addRow(QStringLiteral("グラフ名称"), m_name);
    addRow(QStringLiteral("要素数"), m_colum);
    // The kind's limits depend on the element count, so each change of count recomputes them.
    connect(m_colum, &ucNumberCounter::CountChanged, this, [this] { UpdateLimits(); });

    // OK runs its checks before the dialog may close.
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

void GrafDialogBase::addRow(const QString& label, QWidget* field) {
    fields()->addWidget(new QLabel(label, this), m_row, 0);
    // Counters and swatches keep their own size at the left, while the name edit and memory field
    // stretch across the column.
    if (qobject_cast<ucNumberCounter*>(field) || qobject_cast<ColorSwatch*>(field))
        fields()->addWidget(field, m_row, 1, Qt::AlignLeft);
    else
        fields()->addWidget(field, m_row, 1);
    // Rows appear in the order of the addRow calls.
    ++m_row;
}

void GrafDialogBase::addLastRows() {
    addRow(QStringLiteral("最大時高さ"), m_height);
    addRow(QStringLiteral("表示色"), m_color);
    addRow(QStringLiteral("データメモリ"), m_mem);
}

void GrafDialogBase::LoadGraf(CVzGraf& graph) {
    EditGraf = &graph;
    m_name->setText(graph.Caption());
    // Stored values outside the counters' range are clamped for display. For example, a Colum of 0
    // shows as 1.
    m_colum->setCount(std::clamp<int>(graph.Colum, 1, CVzGraf::MaxColum));
    m_height->setCount(std::clamp<int>(Vizmo_Define::CLng(graph.height()), 1, CVzGraf::MaxHeight));
    m_color->setDoc(graph.Parent());
    m_color->setColor(graph.Color.RGBColor());
    m_mem->setDoc(graph.Parent());
    m_mem->setReference(Vizmo_Define::MemGraf, graph.memIndex);
}

bool GrafDialogBase::runForm() {
    // Limits are set before the dialog shows, so the counters already hold the page-dependent
    // maxima.
    UpdateLimits();
    return runModal();
}

int GrafDialogBase::pageWidth() const {
    const CVzDoc* doc = EditGraf ? EditGraf->Parent() : nullptr;
    return doc ? doc->DocWidth() : 320;
}

void GrafDialogBase::message(const QString& text) const {
    if (EditGraf && EditGraf->Parent()) EditGraf->Parent()->Ui().Message(text);
}

void GrafDialogBase::LimitTo(ucNumberCounter* counter, int limit, int ceiling) {
    // The limit never drops below the held count. With limit 400, ceiling 300, minimum 1 and count
    // 350: min(400, 300) is 300, and max{300, 1, 350} gives 350. The 350 stays for OK to check.
    counter->setMax(std::max({std::min(limit, ceiling), counter->Min(), counter->Count()}));
}

bool GrafDialogBase::eventFilter(QObject* watched, QEvent* event) {
    // The event is always passed on; the filter never consumes it.
    if (watched == m_name && event->type() == QEvent::FocusOut) checkName();
    return BoxDialogBase::eventFilter(watched, event);
}

bool GrafDialogBase::checkName() {
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    message(QStringLiteral("ｸﾞﾗﾌ名称にｶﾝﾏを含めることは出来ません"));
    // The name goes back to the graph's stored caption, or to empty when no graph is loaded.
    m_name->setText(EditGraf ? EditGraf->Caption() : QString());
    return false;
}

bool GrafDialogBase::cmdOK_Click() {
    // Without a loaded graph, OK does nothing and the dialog stays open.
    if (!EditGraf) return false;
    if (!checkName()) return false;
    // The counters take what was typed before their counts are read below. A memory field that
    // fails to commit keeps the dialog open.
    m_colum->Commit();
    m_height->Commit();
    if (!m_mem->Commit()) return false;
    // The kind checks its widths before anything is written, so a refused graph and a
    // later cancel leave the object as it was.
    if (!CheckValues()) return false;

    CVzGraf& graph = *EditGraf;
    QString name = m_name->text();
    // CR and LF are dropped, so "A\r\nB" is stored as "AB".
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    graph.setCaption(name);
    graph.Colum = static_cast<short>(std::clamp(m_colum->Count(), 1, int(CVzGraf::MaxColum)));
    graph.setHeight(std::clamp(m_height->Count(), 1, int(CVzGraf::MaxHeight)));
    // A negative swatch colour leaves the graph's colour unchanged.
    if (m_color->color() >= 0) graph.Color.setRGBColor(m_color->color());
    // -1 stands for no memory set.
    graph.memIndex = static_cast<short>(m_mem->isSet() ? m_mem->memIndex() : -1);
    StoreValues(graph);
    // Keep the graph on the page: pulled left, then up.
    if (const CVzDoc* doc = graph.Parent()) {
        // With DocWidth 320, left 300 and width 50, overRight is 30 and left becomes 270. A graph
        // wider than the page stops at left 0 and still overruns.
        const double overRight = graph.left() + graph.width() - doc->DocWidth();
        if (overRight > 0) graph.setLeft(std::max(0.0, graph.left() - overRight));
        const double overBottom = graph.top() + graph.height() - doc->DocHeight();
        if (overBottom > 0) graph.setTop(std::max(0.0, graph.top() - overBottom));
    }
    return true;
}
