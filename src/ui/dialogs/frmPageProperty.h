#pragma once
#include "memory/CVzIoActionList.h"
#include "memory/CVzMemActionList.h"
#include "widgets/CVzIfs.h"

#include <QDialog>

class CVzDoc;
class ColorSwatch;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ucCounterHandler;
class ucIoList;
class ucMemActionList;

// "ページ設定": title, background colour and export flag of the current page, with the
// tabs for the page's memory actions, I/O actions and counter handlers. The memory
// actions are edited on a copy stored by "Ok"; the I/O and counter-handler lists edit the
// page's own lists at once (the change flag is set as they change), as they did always.
class frmPageProperty : public QDialog {
    Q_OBJECT
public:
    explicit frmPageProperty(QWidget* parent = nullptr);

    // Edits the document's current page; true after "Ok". An empty page slot gets a
    // page only when "Ok" changed something.
    bool showform(CVzDoc& doc);

    // Fills the fields from the document's current page (done by showform).
    void LoadFrom(CVzDoc& doc);
    // Stores the fields into the current page, as "Ok" does; true when something changed
    // (for an empty slot: also when its I/O or counter-handler lists got entries).
    bool StoreTo(CVzDoc& doc);

    QLineEdit* txtTitle() const { return m_title; }
    ColorSwatch* picBackColor() const { return m_back; }
    QCheckBox* chkIsExport() const { return m_export; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* cmdMacro() const { return m_macro; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    ucMemActionList* memActionList() const { return m_memList; }
    ucIoList* ioList() const { return m_ioList; }
    QCheckBox* chkUnUseCommonIo() const { return m_unUseCommonIo; }
    QPushButton* cmdCommonIo() const { return m_commonIo; }
    ucCounterHandler* counterHandler() const { return m_handler; }

private:
    void listEdited();

    CVzDoc* m_doc = nullptr;
    // The working copy of the page's memory actions.
    CVzMemActionList m_memActions;
    // The lists edited while the current slot holds no page; "Ok" moves them into the
    // page it creates.
    CVzIoActionList m_spareIo;
    CVzIfs m_spareIfs;
    QLineEdit* m_title;
    ColorSwatch* m_back;
    QCheckBox* m_export;
    QTabWidget* m_tabs;
    QWidget* m_ioTab = nullptr;
    QPushButton* m_macro;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ucMemActionList* m_memList;
    ucIoList* m_ioList;
    QCheckBox* m_unUseCommonIo;
    QPushButton* m_commonIo;
    ucCounterHandler* m_handler;
};
