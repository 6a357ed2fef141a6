#pragma once
#include <QWidget>

class CVzDoc;
class CVzIoActionList;

// The I/O actions of a page or the project's common ones, edited in place.
class ucIoList : public QWidget {
    Q_OBJECT
public:
    explicit ucIoList(QWidget* parent = nullptr);

    void setDoc(CVzDoc* doc) { m_doc = doc; }
    CVzDoc* doc() const { return m_doc; }
    // The list edited (not owned); nullptr shows nothing.
    void setIoActionList(CVzIoActionList* list);
    CVzIoActionList* IoActionList() const { return m_list; }

private:
    CVzDoc* m_doc = nullptr;
    CVzIoActionList* m_list = nullptr;
};
