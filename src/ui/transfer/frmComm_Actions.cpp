// The transfer window: what its controls do.
#include "ui/transfer/frmComm.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "transfer/QtSerialLink.h"
#include "transfer/SerialFraming.h"
#include "transfer/UploadCheck.h"
#include "ui/main/VizmoIni.h"
#include "ui/transfer/frmIndicater.h"
#include "ui/transfer/frmMaintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSerialPortInfo>
#include <QTimer>

#include <cmath>

void frmComm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activated();
}

bool frmComm::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // Back from a child window (the progress window, a dialog, a message box).
    if (event->type() == QEvent::WindowActivate) activated();
    return handled;
}

void frmComm::activated() {
    if (m_running) return;
    if (!m_monitorStarted) {
        // A failed first opening is reported; the window stays usable and the next
        // command that needs the port tries again.
        if (m_doc.PortNo.isEmpty())
            AddLog(QStringLiteral("!! ") + tr("ポートが選ばれていません"));
        else
            OpenPort();
        m_engine->StartMonitor();
        m_monitorStarted = true;
        return;
    }
    // A healthy port is kept; a lost one is opened again, quietly: the user has already
    // seen why it was lost.
    if (!m_doc.PortNo.isEmpty() && (!m_link->IsOpen() || m_link->IsFailed())) OpenPort(true);
}

void frmComm::reject() {}

bool frmComm::OpenPort(bool quiet) {
    const bool ok = m_engine->OpenPort(quiet);
    if (!ok) m_closedReason = m_link->FailureText().isEmpty() ? tr("開けません") : m_link->FailureText();
    m_cts->setChecked(ok && m_engine->Cts());
    showPortState();
    return ok;
}

void frmComm::showPortState() {
    if (m_link->IsOpen() && !m_link->IsFailed()) {
        m_portState->setText(tr("接続中"));
        m_portState->setToolTip(m_link->PortName());
        m_closedReason.clear();
    } else {
        const QString reason = m_link->IsFailed() ? m_link->FailureText() : m_closedReason;
        const QString text = reason.isEmpty() ? tr("未接続") : tr("未接続 (%1)").arg(reason);
        // A long reason is cut to the label's width (the whole of it is in the tool tip
        // and the log), so that the window does not grow with it.
        m_portState->setText(m_portState->fontMetrics().elidedText(text, Qt::ElideRight, m_portState->maximumWidth()));
        m_portState->setToolTip(reason);
    }
}

// The link failed: a hang-up or a stall. During a sequence the sequence reports it; while
// the window is idle nothing else would, so the log says it now.
void frmComm::linkFailed() {
    m_closedReason = m_link->FailureText();
    if (!m_running) AddLog(QStringLiteral("!! ") + m_closedReason);
    showPortState();
}

QString frmComm::LogText() const { return m_log->toPlainText(); }

void frmComm::AddLog(const QString& entry) {
    // Newest first, the older text cut to its first 3000 characters.
    m_logText = SerialFraming::LogBoxText(m_logText, SerialFraming::ShowControlCodes(entry, m_viewCtl->isChecked()));
    // Each refresh lays the whole box out and paints it again: during a sequence, which
    // logs every answer of the terminal, the box catches up at most every LogRefreshMs.
    if (m_running && m_logShown.isValid() && m_logShown.elapsed() < LogRefreshMs) {
        if (!m_logRefresh->isActive()) m_logRefresh->start(int(LogRefreshMs - m_logShown.elapsed()));
        return;
    }
    showLog();
}

void frmComm::showLog() {
    m_logRefresh->stop();
    m_log->setPlainText(m_logText);
    m_logShown.start();
}

// ---------------------------------------------------------------- port

void frmComm::fillPorts() {
    m_port->clear();
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) ports << info.systemLocation();
    m_port->addItems(ports);
    // A saved port that this machine does not have gives way to the first one it lists
    // (or to none): the window does not start with an error for a port from elsewhere.
    // The settings file keeps its port until the user chooses another.
    const QString saved = m_doc.PortNo;
    const QString device = saved.contains(QLatin1Char('/')) ? saved : QStringLiteral("/dev/") + saved;
    if (!saved.isEmpty() && !ports.contains(saved) && !QFileInfo::exists(device)) {
        m_doc.PortNo = ports.isEmpty() ? QString() : ports.constFirst();
        AddLog(ports.isEmpty() ? tr("ポート %1 はありません。使えるポートもありません").arg(saved)
                               : tr("ポート %1 はありません。%2 を選びました").arg(saved, m_doc.PortNo));
    }
    // The project's port stays the choice even when it is not plugged in now.
    if (!m_doc.PortNo.isEmpty() && m_port->findText(m_doc.PortNo) < 0) m_port->addItem(m_doc.PortNo);
    m_port->setCurrentText(m_doc.PortNo);
    int speed = m_speed->findData(m_doc.ComSpeed);
    if (speed < 0) {
        m_speed->addItem(QString::number(m_doc.ComSpeed), m_doc.ComSpeed);
        speed = m_speed->count() - 1;
    }
    m_speed->setCurrentIndex(speed);
}

void frmComm::portChosen() {
    const QString name = m_port->currentText().trimmed();
    if (name.isEmpty() || name == m_doc.PortNo || m_running) return;
    m_doc.PortNo = name;
    rememberPortSettings();
    m_engine->ClosePort();
    OpenPort();
}

void frmComm::portEntered() {
    const QString name = m_port->currentText().trimmed();
    if (name.isEmpty() || m_running) return;
    if (name != m_doc.PortNo) {
        portChosen();
        return;
    }
    m_engine->ClosePort();
    m_closedReason.clear();
    OpenPort();
}

void frmComm::speedChosen() {
    const qint32 speed = m_speed->currentData().toInt();
    if (speed <= 0 || speed == m_doc.ComSpeed || m_running) return;
    m_doc.ComSpeed = speed;
    rememberPortSettings();
    if (m_engine->IsPortOpen()) m_engine->SetSpeed(speed);
}

// The settings file keeps the port and speed for the next start; everything else in it
// stays as it is.
void frmComm::rememberPortSettings() {
    const QString path = VizmoIni::DefaultPath();
    CVzDoc settings;
    int autoSave = 0;
    const QVector<VizmoIni::BandLayout> bands = VizmoIni::Read(path, settings, autoSave);
    settings.PortNo = m_doc.PortNo;
    settings.ComSpeed = m_doc.ComSpeed;
    VizmoIni::Write(path, bands, settings, autoSave);
}

// ---------------------------------------------------------------- commands

void frmComm::runSequence(const std::function<void()>& body, bool usesPort) {
    if (m_running || m_engine->IsBusy()) return;
    m_running = true;
    const auto done = qScopeGuard([this] {
        m_running = false;
        if (m_logRefresh->isActive()) showLog();
    });
    const bool wasOpen = m_link->IsOpen();
    body();
    // Back from the progress window: a port that the sequence lost is opened again, so
    // the typed commands and the next upload find it. The sequence has shown its own
    // message: a failure here only goes to the log.
    if (usesPort && wasOpen && (!m_link->IsOpen() || m_link->IsFailed())) OpenPort(true);
    showPortState();
}

bool frmComm::modelAgrees() {
    const QString named = TransferEngine::ModelInAnswer(m_ksvVer->text());
    const QStringList ours = TransferEngine::ModelNames(m_doc.KSVTYPE);
    // A terminal that gave no recognisable answer is not refused.
    if (named.isEmpty() || ours.contains(named)) return true;
    const QString text = tr("端末は %1 です（%2）。\nこのプロジェクトは %3 用です。\nアップロードを続けますか？")
                             .arg(named, m_ksvVer->text(), ours.join(QLatin1Char('/')));
    const bool go = m_doc.Ui().Question(text, false) == CVzUi::Answer::Yes;
    if (!go) AddLog(QStringLiteral("!! ") + tr("機種が違うため中止しました"));
    return go;
}

void frmComm::doExport() {
    if (m_running || m_engine->IsBusy() || !modelAgrees()) return;
    // The project is checked first; with errors the user decides whether it still goes.
    const std::vector<CheckFinding> findings = CheckBeforeUpload ? UploadCheck::Run(m_doc) : std::vector<CheckFinding>();
    if (const int errors = ProjectCheck::ErrorCount(findings); errors > 0) {
        QStringList lines;
        for (const CheckFinding& f : findings) {
            if (!f.error) continue;
            if (lines.size() == 10) {
                lines << tr("…");
                break;
            }
            lines << tr("ページ%1: %2: %3").arg(f.page).arg(f.name, f.message);
        }
        const QString text = tr("検証で%1件のエラーが見つかりました。\n%2\n\nこのまま送信しますか？")
                                 .arg(errors)
                                 .arg(lines.join(QLatin1Char('\n')));
        if (m_doc.Ui().Question(text) != CVzUi::Answer::Yes) return;
    }
    runSequence([this] { m_engine->Upload(m_allUpLoad->isChecked()); }, true);
}

QString frmComm::chooseOutputFile(const QString& caption, bool textFilter) {
    QFileDialog dialog(this, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (textFilter) {
        dialog.setNameFilter(QStringLiteral("テキストファイル(*.txt)"));
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

void frmComm::doFileExport() {
    runSequence([this] {
        const QString path = chooseOutputFile(QStringLiteral("ファイルに出力"), true);
        if (path.isEmpty()) return;
        m_engine->ExportScriptFile(path);
    });
}

void frmComm::doGaijiFileExport() {
    runSequence([this] {
        const QString path = chooseOutputFile(QStringLiteral("外字ﾃﾞｰﾀｰﾌｧｲﾙ出力"), false);
        if (path.isEmpty()) return;
        m_engine->ExportGaijiFile(path);
    });
}

void frmComm::doMaintenance() {
    if (m_running) return;
    frmMaintenance::showform(m_doc.Maintenance, this);
}

void frmComm::doPageInfo() {
    runSequence([this] {
        const PageInfo info = m_engine->GetPageInfo();
        m_pageSum->setText(info.pageSumText);
        m_pageSize->setText(info.pageSizeText);
        m_bmpSize->setText(info.bmpSizeText);
        m_gaijiSum->setText(info.gaijiSumText);
    });
}

void frmComm::doSend() {
    if (m_running) return;
    // A lost port is opened again first; when that fails, the message says why nothing went.
    if ((!m_link->IsOpen() || m_link->IsFailed()) && !OpenPort()) return;
    m_engine->Send(m_send->text(), m_stx->isChecked());
}

void frmComm::doSendFile() {
    if (m_running || !m_engine->IsPortOpen()) return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("テキストファイル送信"), QString(), QString(),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QStringList lines;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines << SerialFraming::DecodeReceived(line);
    }
    // The text after the last line end is a line only when it holds something.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    m_engine->SendFileLines(lines, m_stx->isChecked());
}

// The interval box counts in tenths of a second of the old timer: "0.1" repeats every
// 10 ms. A period the timer cannot take (under 1 ms or over 65535 ms) repeats nothing.
void frmComm::startRepeat() {
    if (!m_engine->IsPortOpen()) return;
    bool ok = false;
    const double number = m_repTime->text().trimmed().toDouble(&ok);
    const double period = std::round(number * 100.0);
    if (!ok || !(period >= 1 && period <= 65535)) return;
    m_repeat->start(int(period));
}

void frmComm::repeatTick() {
    if (m_running) return;
    m_engine->Send(m_send->text(), m_stx->isChecked(), QStringLiteral(":"));
}
