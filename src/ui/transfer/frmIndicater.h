#pragma once
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "transfer/TransferEngine.h"

#include <QDialog>
#include <QElapsedTimer>

class CVzDoc;
class QProgressBar;
class QTimer;
class QPushButton;

// The small progress window shown while a script is written, with a caption: one bar whose maximum is
// the export's size function and whose value follows the weights the exporters add, and
// "中止" to stop. It is the transfer engine's progress (the engine calls Start, Advance
// and Finish around every script it writes) and, through Sink(), the progress sink of an
// exporter run directly.
//
// While it is up it is application-modal and keeps the event loop turning, so it paints
// and takes the click on "中止", while the windows under it take no input.
class frmIndicater : public QDialog, public TransferProgress {
    Q_OBJECT
public:
    // At most this long between two turns of the event loop while the bar moves.
    static constexpr int EventSliceMs = 30;

    explicit frmIndicater(QWidget* owner = nullptr);
    ~frmIndicater() override;

    // TransferProgress.
    void Start(long maximum) override;
    void Advance(long value) override;
    void Finish() override;
    bool Aborted() const override { return m_aborted; }

    // The progress sink for an exporter: each value it reaches moves the bar.
    ProgressSink& Sink() { return m_sink; }

    // Writes one script through this window: sets the bar's maximum from the document's
    // size function, runs the exporter with the bar as its sink and hides again. The
    // output belongs to the caller. An export that fails shows "エクスポートエラー"
    // through the document's ui; false then, and when the user stopped it.
    static bool Export730(ScriptOut& out, CVzDoc& doc, QWidget* owner);
    static bool Export850(ScriptOut& out, CVzDoc& doc, QWidget* owner);
    static bool Export740(ScriptOut& out, CVzDoc& doc, QWidget* owner);
    static bool Export850DEMO(ScriptOut& out, CVzDoc& doc, QWidget* owner);
    static bool RunExport(ScriptExport::Kind kind, ScriptOut& out, CVzDoc& doc, QWidget* owner);

    QProgressBar* ProgressBar1() const { return m_bar; }
    QPushButton* cmdAbort() const { return m_abort; }

Q_SIGNALS:
    // The window is up and the bar set for a new script.
    void Started(long maximum);

protected:
    // Escape stops the script instead of hiding the window under it.
    void reject() override;

private:
    class BarSink : public ProgressSink {
    public:
        explicit BarSink(frmIndicater& w) : m_w(w) {}
        void SetValue(long v) override;

    private:
        frmIndicater& m_w;
    };

    void abort();
    void turnEvents();

    QProgressBar* m_bar;
    QPushButton* m_abort;
    BarSink m_sink{*this};
    bool m_aborted = false;
    bool m_turnNow = false;
    int m_value = 0;  // where the bar goes at the next turn
    QElapsedTimer m_sinceTurn;
    QTimer* m_barLater;
};
