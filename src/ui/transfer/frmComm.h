#pragma once
#include "transfer/TransferEngine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class CVzDoc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QtSerialLink;
class frmIndicater;

// "通信フォーム": the one window that talks to a terminal. It drives TransferEngine on the
// serial port named by the document's PortNo at its ComSpeed and shows everything sent
// and received in its log, newest first. Messages go through the document's ui.
//
// The port opens on every activation of the window, whenever the port box changes and on
// Enter in it; a sequence that lost the port opens it again when the next command needs
// it. Only the first opening and the user's own choices show a failure in a box; the
// automatic ones write it to the log. The state of the port (open, or closed and why) is
// shown beside the port box, and a hang-up is logged when it happens. The window closes
// only by "閉じる", which stops the receive monitor and closes the port.
class frmComm : public QDialog, private TransferLog {
    Q_OBJECT
public:
    explicit frmComm(CVzDoc& doc, QWidget* parent = nullptr);
    ~frmComm() override;

    // Shows the transfer window for the document, modally, until "閉じる".
    static void OpenForm(CVzDoc& doc, QWidget* parent);

    // Opens the port as the window does on showing (message on failure unless quiet,
    // the reason always in the log).
    bool OpenPort(bool quiet = false);

    TransferEngine& Engine() { return *m_engine; }
    frmIndicater& Indicater() { return *m_indicater; }
    // The log box's whole text (newest entry first).
    QString LogText() const;

    // The repeat-send timer of "連続送信" (running while it repeats).
    QTimer* RepeatTimer() const { return m_repeat; }

    // "描画情報アップロード" checks the project first and, when it finds errors, asks
    // whether to send it anyway. Off, the upload starts at once.
    bool CheckBeforeUpload = true;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // Escape does not close the window: only "閉じる" does.
    void reject() override;

private:
    // TransferLog.
    void AddLog(const QString& entry) override;
    // Puts the log text into the box.
    void showLog();

    void buildInfoGroups(QGroupBox* info, QGroupBox* settings);
    QGroupBox* buildUploadGroup();
    QGroupBox* buildTerminalGroup();
    QGroupBox* buildWriterGroup();
    QPushButton* button(const QString& name, const QString& caption);
    QCheckBox* check(const QString& name, const QString& caption);
    QLineEdit* readOnlyBox(const QString& name);

    void fillPorts();
    void portChosen();
    // Enter in the port box: opens the named port again even when it is the same one.
    void portEntered();
    // The window became active: the port is opened when it is not (the first time with
    // a message on failure, later only in the log).
    void activated();
    void showPortState();
    void linkFailed();
    // Asks before uploading to a terminal whose version answer names another model.
    bool modelAgrees();
    void speedChosen();
    void rememberPortSettings();

    // Runs a command sequence: the other commands wait until it ends. usesPort: the
    // sequence talks to the terminal, and a port it lost is opened again afterwards.
    void runSequence(const std::function<void()>& body, bool usesPort = false);
    void doExport();
    void doFileExport();
    void doGaijiFileExport();
    void doMaintenance();
    void doPageInfo();
    void doSend();
    void doSendFile();
    void startRepeat();
    void repeatTick();
    // The file dialog that names an output file ("" when cancelled).
    QString chooseOutputFile(const QString& caption, bool textFilter);

    CVzDoc& m_doc;
    std::unique_ptr<QtSerialLink> m_link;
    std::unique_ptr<TransferEngine> m_engine;
    frmIndicater* m_indicater;
    QTimer* m_repeat;
    bool m_monitorStarted = false;
    bool m_running = false;
    QString m_logText;
    // While a sequence runs the box follows the log at most every LogRefreshMs.
    static constexpr int LogRefreshMs = 100;
    QElapsedTimer m_logShown;
    QTimer* m_logRefresh;

    QComboBox* m_port = nullptr;
    QLabel* m_portState = nullptr;
    QString m_closedReason;
    QComboBox* m_speed = nullptr;
    QLineEdit* m_ksvVer = nullptr;
    QLineEdit* m_ksvComm = nullptr;
    QLineEdit* m_pageSum = nullptr;
    QLineEdit* m_pageSize = nullptr;
    QLineEdit* m_bmpSize = nullptr;
    QLineEdit* m_gaijiSum = nullptr;
    QCheckBox* m_allUpLoad = nullptr;
    QCheckBox* m_allBitmap = nullptr;
    QCheckBox* m_maintenance = nullptr;
    QLineEdit* m_send = nullptr;
    QCheckBox* m_stx = nullptr;
    QLineEdit* m_repTime = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QCheckBox* m_viewCtl = nullptr;
    QCheckBox* m_rts = nullptr;
    QCheckBox* m_cts = nullptr;
};
