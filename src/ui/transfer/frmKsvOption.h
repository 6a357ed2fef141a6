#pragma once
#include <QDialog>
#include <QString>

class CVzDoc;

// "KSV850機体設定": start page, auto-repeat, common I/O watch and contrast of the project.
class frmKsvOption : public QDialog {
    Q_OBJECT
public:
    explicit frmKsvOption(CVzDoc& doc, QWidget* parent = nullptr);

    // Fills the dialog from the document, selects the tab with the key ("START",
    // "AUTOREPEAT", "IO", "CONTRAST"; empty: the first) and shows it modally. True when
    // "閉じる" stored the values.
    static bool SetForm(CVzDoc& doc, const QString& tabKey = QString(), QWidget* parent = nullptr);

private:
    CVzDoc& m_doc;
};
