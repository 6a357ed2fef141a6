#pragma once
#include <QDialog>
#include <QString>

class CVzDoc;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ucIoList;
class ucNumberCounter;

// "KSV850機体設定": start page, auto-repeat, common I/O watch and contrast of the project.
// The I/O list edits the document's common I/O actions directly; everything else is
// stored only by "閉じる".
class frmKsvOption : public QDialog {
    Q_OBJECT
public:
    // Builds the tabs (without "IO" for the KSV740) and takes the auto-repeat values and
    // the contrast flag from the document.
    explicit frmKsvOption(CVzDoc& doc, QWidget* parent = nullptr);

    // Fills the dialog from the document, selects the tab with the key ("START",
    // "AUTOREPEAT", "IO", "CONTRAST"; empty: the first) and shows it modally. True when
    // "閉じる" stored the values.
    static bool SetForm(CVzDoc& doc, const QString& tabKey = QString(), QWidget* parent = nullptr);

    // Checks "自動起動する" when the document has a start page and shows that page.
    void LoadStartPage();
    // Shows the tab with the key; an empty or unknown key shows the first tab.
    void SelectTab(const QString& key);
    // The key of the tab shown.
    QString CurrentTabKey() const;
    // Stores the values into the document as "閉じる" does; sets the document's change
    // flag and returns true when a value changed.
    bool StoreTo();

    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* chkAutoStart() const { return m_autoStart; }
    QLabel* lblStartPage() const { return m_startLabel; }
    ucNumberCounter* txtStartPage() const { return m_startPage; }
    ucNumberCounter* txtARStart() const { return m_arStart; }
    ucNumberCounter* txtARCycle() const { return m_arCycle; }
    ucNumberCounter* txtARChange() const { return m_arChange; }
    ucIoList* ioList() const { return m_ioList; }
    QCheckBox* chkWideContrast() const { return m_contrast; }
    QPushButton* cmdClose() const { return m_close; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    QWidget* startPanel();
    QWidget* autoRepeatPanel();
    QWidget* ioPanel();
    QWidget* contrastPanel();
    void showStartPage(bool on);

    CVzDoc& m_doc;
    QTabWidget* m_tabs;
    QCheckBox* m_autoStart = nullptr;
    QLabel* m_startLabel = nullptr;
    ucNumberCounter* m_startPage = nullptr;
    ucNumberCounter* m_arStart = nullptr;
    ucNumberCounter* m_arCycle = nullptr;
    ucNumberCounter* m_arChange = nullptr;
    ucIoList* m_ioList = nullptr;
    QCheckBox* m_contrast = nullptr;
    QPushButton* m_close;
    QPushButton* m_cancel;
};
