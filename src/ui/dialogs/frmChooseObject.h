#pragma once
#include <QDialog>

#include <vector>

class CVzObject;
class QListWidget;
class QPushButton;

// Where several objects lie under the pointer, lets the user pick one of them: a list,
// front-most first, of each object's kind, caption and position.
class frmChooseObject : public QDialog {
    Q_OBJECT
public:
    frmChooseObject(QWidget* parent, const std::vector<CVzObject*>& objects);

    // Shows the chooser modally; the object picked, or nullptr when cancelled.
    static CVzObject* Choose(QWidget* parent, const std::vector<CVzObject*>& objects);

    // The object of the selected row (nullptr when none is selected).
    CVzObject* Chosen() const;
    // The text of an object's row.
    static QString RowText(const CVzObject& object);

    QListWidget* lstObjects = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::vector<CVzObject*> m_objects;
};
