#pragma once
#include "export/ScriptExport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CVzDoc;
class CVzMaintenance;
class CVzUi;
class ProgressSink;
class ScriptOut;
class SerialLink;

// Where the transfer log goes. The window shows the entries newest first (see
// SerialFraming::LogBoxText); the command-line program prints them as they come.
class TransferLog {
public:
    virtual ~TransferLog() = default;
    // One entry: a sent command with its prefix (">FS"), a marker, or a received line
    // without its line end.
    virtual void AddLog(const QString& entry) = 0;
};

// The progress of a script being written (the progress window's bar).
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void Start(long /*maximum*/) {}
    virtual void Advance(long /*value*/) {}
    virtual void Finish() {}
    // The user asked to stop (the progress window's "中止"). A script going to the port
    // stops at the end of the line it is in and the sequence ends without "Fs", so the
    // terminal keeps what it had saved; a script going to a file leaves the file as it
    // was. Either way the result carries TransferText::Aborted() and no message is shown.
    virtual bool Aborted() const { return false; }
};

// How a sequence ended.
struct TransferResult {
    enum class Checksums { NotChecked, Match, Differ };
    bool ok = false;
    // The text shown at the end: the failure's message, or the closing notice ("" when
    // the sequence ends without one).
    QString message;
    // Why the port failed, when it did ("" otherwise); also in the log.
    QString detail;
    Checksums checksums = Checksums::NotChecked;
    // The user stopped the script (TransferProgress::Aborted).
    bool aborted = false;
};

// The page information: the four result boxes and the size warnings.
struct PageInfo {
    qint32 checksum = 0;
    qint32 bitmapSize = 0;
    qint32 pageSize = 0;
    qint32 gaijiChecksum = 0;
    QString pageSumText;   // low byte as two lower-case hex digits + "H"
    QString pageSizeText;
    QString bmpSizeText;
    QString gaijiSumText;
    bool pageTooLarge = false;
    bool bitmapTooLarge = false;
    bool exportFailed = false;  // the checksum file is incomplete ("エクスポートエラー" was shown)
};

// The data-writer upload's settings (the KSV-DX27 group of the window).
struct Dx27Options {
    bool bitmaps = false;  // "ﾋﾞｯﾄﾏｯﾌﾟを転送する"
    bool gaiji = false;    // "外字転送する"
    QString dataName;      // "DATA名"
    int speedIndex = 0;    // "書込み時の転送速度": 0 38400, 1 19200, 2 9600, 3 4800
};

// The serial exchanges with a KSV terminal and the KSV-DX27 writer, free of widgets: the
// transfer window drives it, and so does the command-line program.
//
// Every sequence owns the port while it runs (the receive monitor and the manual
// commands wait), ends at its first failed step with that step's message through CVzUi,
// and never waits without a limit. Waits keep the event loop turning without user input,
// so the window keeps painting.
class TransferEngine : public QObject {
    Q_OBJECT
public:
    enum class MonitorMode { Normal = 0, Swallow = 1, TerminalInfo = 2 };
    using ScriptWriter = std::function<void(CVzDoc&, ScriptExport::Kind, ScriptOut&, ProgressSink&)>;

    // A loop that reads lines until an expected one gives up after this long in all,
    // even when the other side keeps talking.
    static constexpr int LineLoopLimitMs = 60000;
    static constexpr int EraseLoopLimitMs = 600000;

    TransferEngine(CVzDoc& doc, SerialLink& link, TransferLog& log, QObject* parent = nullptr);
    ~TransferEngine() override;

    // Messages go to this interface (default: the document's).
    void SetUi(CVzUi* ui) { m_ui = ui; }
    void SetProgress(TransferProgress* progress) { m_progress = progress; }
    // What writes the script (default: ScriptExport::Write).
    void SetScriptWriter(ScriptWriter writer);

    CVzDoc& Doc() const { return m_doc; }
    SerialLink& Link() const { return m_link; }

    // ---- the port ----
    // Opens PortNo at ComSpeed unless a healthy port is open; on failure logs the
    // message ("PORT OPEN ERROR", "Set Comm State ERROR", …) with the reason, shows the
    // message unless quiet, and returns false.
    bool OpenPort(bool quiet = false);
    // Changes the bit rate; on failure shows "Set Comm State ERROR" and closes the port.
    bool SetSpeed(qint32 speed);
    void ClosePort();
    bool IsPortOpen() const;
    // The "RTS" box: raises (checked) or clears RTS now when the port is open, and again
    // at every opening. False when the port is closed or has no such line.
    bool SetRts(bool on);
    bool Rts() const { return m_rts; }
    bool IsBusy() const { return m_busy; }

    // ---- lines ----
    // The next line within the limit: the text up to CR (LF dropped) followed by CR LF.
    // Bytes still queued for sending are pushed out first.
    bool ReadLine(double limitSeconds, QString& line);
    // Waits without taking user input.
    void WaitSeconds(double seconds);
    // Sends the text in CP932 followed by CR LF.
    bool SendLine(const QString& text);

    // ---- sequences ----
    // "描画情報アップロード": the script inside the upload handshake; with verify
    // ("一括転送後ｻﾑﾁｪｯｸ") the gaiji upload and the checksum comparison follow; the
    // maintenance line goes when the project enables it. The bitmap area is erased when
    // the script carries the bitmaps (IsExportBitmap). A script that cannot be made
    // whole is found before anything is erased: "Uc" ends upload mode and the sequence
    // ends with "エクスポートエラー".
    TransferResult Upload(bool verify);
    // "外字ﾃﾞｰﾀｰを出力".
    TransferResult UploadGaiji();
    // "ﾍﾟｰｼﾞ情報の取得" (needs no port); also part of a verified upload. Either way
    // PageInfoComputed follows.
    PageInfo GetPageInfo();

    // The terminal model a version answer names ("KSV850 Ver1.20" names KSV850), or ""
    // when it names none.
    static QString ModelInAnswer(const QString& answer);
    // The names a terminal of the model code answers with.
    static QStringList ModelNames(short ksvType);
    // "描画情報転送", "内容ｸﾘｱ", "登録内容の確認" of the KSV-DX27 group.
    TransferResult Dx27Write(const Dx27Options& options);
    TransferResult Dx27Erase();
    TransferResult Dx27List();

    // ---- terminal utilities (what each sends depends on the model) ----
    void GetKsvInfo();
    void Calibration();
    void ContrastUp();
    void ContrastDown();
    void UtiSave();

    // ---- manual terminal (nothing while the port is closed or a sequence runs) ----
    // Sends the text (framed when asked) with CR LF and logs prefix + what was sent.
    void Send(const QString& text, bool framed, const QString& prefix = QStringLiteral(">"));
    void SendAck();
    void SendNak();
    void SendFileLines(const QStringList& lines, bool framed);
    void SendPageSelect(int page);

    // ---- files ----
    // "ファイルに出力": the model's script, plus the maintenance line when enabled.
    // False when the file cannot be created (error says why), the export failed or the
    // user stopped it (error is TransferText::Aborted()).
    bool ExportScriptFile(const QString& path, QString* error = nullptr);
    // "外字ﾃﾞｰﾀｰﾌｧｲﾙ出力": the 188 gaiji records.
    bool ExportGaijiFile(const QString& path, QString* error = nullptr);
    // Where the page information writes "SUMTEMP.tmp" (the per-user cache folder).
    static QString SumTempPath();

    // ---- receive monitor ----
    void StartMonitor();
    void StopMonitor();
    bool IsMonitorRunning() const { return m_monitorOn; }
    MonitorMode GetMonitorMode() const { return m_monitorMode; }
    void SetMonitorMode(MonitorMode mode) { m_monitorMode = mode; }
    // The CTS box: true while the modem status is non-zero.
    bool Cts();

Q_SIGNALS:
    // Terminal information: the version box and the communication-settings box.
    void KsvVersion(const QString& text);
    void KsvComm(const QString& text);
    void CtsChanged(bool on);
    // The page information was computed (the four result boxes).
    void PageInfoComputed(const PageInfo& info);

private:
    class WriterSpeed;
    struct Recorded;
    class SequenceGuard;

    CVzUi& ui() const;
    void log(const QString& entry);
    void logReceived(const QString& line);
    TransferResult fail(const QString& message);
    TransferResult failLink(const QString& message);
    TransferResult exportFailed(const Recorded& rec);
    bool preparePort(TransferResult& result);
    bool exchange(const QString& marker, const QString& command, double limit, QString& line);
    bool readUntil(double limit, int overallMs, const std::function<bool(const QString&)>& done, bool logLines);
    TransferResult gaijiSequence();
    bool sendGaijiRecords(bool waitForAnswers);
    void recordScript(ScriptExport::Kind kind, Recorded& rec);
    bool playScript(const Recorded& rec, TransferResult& result);
    bool runFileExport(const QString& path, ScriptExport::Kind kind, bool withMaintenance, QString* detail);
    const CVzMaintenance& maintenance() const;
    bool canSend() const;
    bool aborted() const { return m_progress && m_progress->Aborted(); }
    bool sendUtility(const QString& old730, const QString& framed);
    // Waits until deadlineMs on the link's clock.
    void waitUntil(qint64 deadlineMs);
    void onMonitorData();
    void monitorLine(const QByteArray& bytes);
    void resumeMonitor();

    CVzDoc& m_doc;
    SerialLink& m_link;
    TransferLog& m_log;
    CVzUi* m_ui = nullptr;
    TransferProgress* m_progress = nullptr;
    ScriptWriter m_writer;
    bool m_busy = false;
    QString m_openMessage;
    bool m_rts = false;

    bool m_monitorOn = false;
    MonitorMode m_monitorMode = MonitorMode::Normal;
    bool m_awaitingComm = false;
    // Counts the waits for the communication settings; a wait that ended or was replaced
    // no longer matches.
    quint64 m_commWait = 0;
    QByteArray m_monitorLine;
};
