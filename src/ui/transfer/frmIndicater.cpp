#include "ui/transfer/frmIndicater.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "transfer/TransferText.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <exception>

namespace {
// The bar counts in int; a larger export is shown scaled down.
int barValue(long value) { return int(std::clamp<long>(value, 0, INT_MAX)); }

struct Stopped {};
} // namespace

frmIndicater::frmIndicater(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_bar(new QProgressBar(this)),
      m_abort(new QPushButton(QStringLiteral("中止"), this)), m_barLater(new QTimer(this)) {
    setObjectName(QStringLiteral("frmIndicater"));
    setWindowTitle(tr("スクリプトを出力しています"));
    // A value that came between two turns is shown when the slice is over, even when no
    // further value comes (the bytes of a slow line leave long after they were written).
    m_barLater->setSingleShot(true);
    connect(m_barLater, &QTimer::timeout, this, [this] { m_bar->setValue(m_value); });
    setWindowModality(Qt::ApplicationModal);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(320);
    m_abort->setObjectName(QStringLiteral("cmdAbort"));
    m_abort->setAutoDefault(false);
    connect(m_abort, &QPushButton::clicked, this, [this] { abort(); });

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(m_bar, 1);
    inner->addWidget(m_abort);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedSize(sizeHint());
}

frmIndicater::~frmIndicater() = default;

void frmIndicater::Start(long maximum) {
    m_aborted = false;
    m_abort->setEnabled(true);
    m_bar->setRange(0, std::max(1, barValue(maximum)));
    m_bar->setValue(0);
    m_value = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    Q_EMIT Started(maximum);
    m_turnNow = true;
    turnEvents();
}

// The bar moves at the next turn of the event loop: a bar set on every step would be
// painted again in every wait of the transfer under it.
void frmIndicater::Advance(long value) {
    m_value = std::min(m_bar->maximum(), barValue(value));
    turnEvents();
}

void frmIndicater::Finish() {
    m_barLater->stop();
    m_bar->setValue(m_bar->maximum());
    hide();
}

void frmIndicater::reject() { abort(); }

void frmIndicater::abort() {
    m_aborted = true;
    m_abort->setEnabled(false);
}

// Paints the bar and takes the user's click, but not on every step of a large export.
void frmIndicater::turnEvents() {
    if (!m_turnNow && m_sinceTurn.isValid() && m_sinceTurn.elapsed() < EventSliceMs) {
        if (!m_barLater->isActive()) m_barLater->start(int(EventSliceMs - m_sinceTurn.elapsed()));
        return;
    }
    m_turnNow = false;
    m_barLater->stop();
    m_bar->setValue(m_value);
    QCoreApplication::processEvents();
    m_sinceTurn.start();
}

void frmIndicater::BarSink::SetValue(long v) {
    ProgressSink::SetValue(v);
    m_w.Advance(v);
    if (m_w.Aborted()) throw Stopped();
}

bool frmIndicater::RunExport(ScriptExport::Kind kind, ScriptOut& out, CVzDoc& doc, QWidget* owner) {
    frmIndicater w(owner);
    bool ok = false;
    try {
        w.Start(ScriptExport::Size(doc, kind));
        w.m_sink.SetValue(0);
        ScriptExport::Write(doc, kind, out, w.m_sink);
        ok = true;
    } catch (const Stopped&) {
    } catch (const std::exception&) {
        doc.Ui().Message(TransferText::ExportError());
    } catch (...) {
        doc.Ui().Message(TransferText::ExportError());
    }
    w.Finish();
    return ok;
}

bool frmIndicater::Export730(ScriptOut& out, CVzDoc& doc, QWidget* owner) {
    return RunExport(ScriptExport::Kind::Ksv730, out, doc, owner);
}
bool frmIndicater::Export850(ScriptOut& out, CVzDoc& doc, QWidget* owner) {
    return RunExport(ScriptExport::Kind::Ksv850, out, doc, owner);
}
bool frmIndicater::Export740(ScriptOut& out, CVzDoc& doc, QWidget* owner) {
    return RunExport(ScriptExport::Kind::Ksv740, out, doc, owner);
}
bool frmIndicater::Export850DEMO(ScriptOut& out, CVzDoc& doc, QWidget* owner) {
    return RunExport(ScriptExport::Kind::Ksv850DEMO, out, doc, owner);
}
