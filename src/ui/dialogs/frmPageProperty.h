#pragma once
#include <QDialog>

class CVzDoc;
class ColorSwatch;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "ページ設定": title, background colour and export flag of the current page, with the
// tabs for the page's memory actions, I/O actions and counter handlers.
class frmPageProperty : public QDialog {
    Q_OBJECT
public:
    explicit frmPageProperty(QWidget* parent = nullptr);

    // Edits the document's current page; true after "Ok". An empty page slot gets a
    // page only when "Ok" changed something.
    bool showform(CVzDoc& doc);

    // Fills the fields from the document's current page (done by showform).
    void LoadFrom(CVzDoc& doc);
    // Stores the fields into the current page, as "Ok" does; true when something changed.
    bool StoreTo(CVzDoc& doc);

    QLineEdit* txtTitle() const { return m_title; }
    ColorSwatch* picBackColor() const { return m_back; }
    QCheckBox* chkIsExport() const { return m_export; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* cmdMacro() const { return m_macro; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_title;
    ColorSwatch* m_back;
    QCheckBox* m_export;
    QTabWidget* m_tabs;
    QWidget* m_ioTab = nullptr;
    QPushButton* m_macro;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
