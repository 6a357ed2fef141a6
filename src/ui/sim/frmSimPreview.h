#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <memory>

class CVzDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class SimTerminal;

// The terminal's screen, enlarged by a whole factor dot for dot. A press and its release
// are handed on in screen dots.
class ucSimScreen : public QWidget {
    Q_OBJECT
public:
    explicit ucSimScreen(QWidget* parent = nullptr);
    void SetImage(const QImage* image);
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }
    // The screen dot under a point of the widget.
    QPoint DotAt(QPoint widgetPoint) const;
    QSize sizeHint() const override;
    // How often the widget has painted itself (for the timing of a touch).
    int PaintCount() const { return m_paints; }

Q_SIGNALS:
    void Pressed(QPoint dot);
    void Released();
    void Painted();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const QImage* m_image = nullptr;
    QSize m_imageSize;
    int m_zoom = 2;
    int m_paints = 0;
    bool m_down = false;
};

// "端末プレビュー": the project's download script run by a simulated terminal of the
// project's model. The script is written in memory from the project and read again
// whenever the project changes; the window shows the screen and takes touches, shows
// and edits the memories, drives the eight inputs and shows the outputs, the buzzer and
// the lines the terminal could not read.
class frmSimPreview : public QWidget {
    Q_OBJECT
public:
    explicit frmSimPreview(QWidget* parent = nullptr);
    ~frmSimPreview() override;

    // Follows a document (the main window's, also after it is replaced); null shows
    // nothing. Loads its script at once.
    void SetDoc(CVzDoc* doc);
    // Writes the project's script and runs it, keeping the page shown when it still
    // exists.
    void Reload();

    SimTerminal* Terminal() const { return m_term.get(); }
    ucSimScreen* ScreenView() const { return m_screen; }
    // How often the script has been read (for the reload after a change).
    int LoadCount() const { return m_loads; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    void fitScreen();
    void changed();
    void refreshPanels();
    void refreshMemory();
    void memoryEdited(QTableWidgetItem* item);
    void pageChosen(int index);
    void scheduleReload();
    void press(QPoint dot);
    void release();
    void tick();

    QPointer<CVzDoc> m_doc;
    std::unique_ptr<SimTerminal> m_term;
    QByteArray m_script;
    int m_loads = 0;
    bool m_exporting = false;
    bool m_updating = false;
    bool m_panelsPending = false;
    int m_beepsSeen = 0;
    qsizetype m_sentSeen = 0;  // lines of the terminal's serial output already logged

    ucSimScreen* m_screen = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSplitter* m_body = nullptr;
    QComboBox* m_pages = nullptr;
    QLabel* m_pageNo = nullptr;
    QComboBox* m_zoom = nullptr;
    QTableWidget* m_memory = nullptr;
    QCheckBox* m_inputs[8] = {};
    QLabel* m_outputs[8] = {};
    QLabel* m_buzzer = nullptr;
    QListWidget* m_errors = nullptr;
    QListWidget* m_sent = nullptr;  // what touches and actions sent to the host
    QTimer* m_reload = nullptr;
    QTimer* m_clock = nullptr;
    QTimer* m_hold = nullptr;
    QTimer* m_buzzerOff = nullptr;
};
