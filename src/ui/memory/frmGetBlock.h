#pragma once
#include <QDialog>

class CVzDoc;
class QLineEdit;
class QPushButton;

// "間接指定インデックス・オフセットの設定": the index counter and offset of an indirect
// memory reference. The index counter is chosen from the counter memories; the offset is
// typed (0..256) or chosen from the memories of the reference's kind.
class frmGetBlock : public QDialog {
    Q_OBJECT
public:
    explicit frmGetBlock(CVzDoc& doc, int memType, QWidget* parent = nullptr);

    // Opens on refIndex/offset (refIndex -1: none yet); true and both values on OK.
    static bool OpenForm(CVzDoc& doc, int memType, int& refIndex, int& offset, QWidget* parent = nullptr);

    // Shows the values the dialog opens with (refIndex -1: none, and no offset).
    void Prepare(int refIndex, int offset);
    // Checks the fields as OK does; the refusals are shown through the document's ui.
    bool Check();
    int refIndex() const { return m_refIndex; }
    // The offset typed or chosen; -1 while the field is empty.
    int offset() const;

    QLineEdit* txtIndex() const { return m_index; }
    QLineEdit* txtOffset() const { return m_offset; }
    QPushButton* cmdIndex() const { return m_chooseIndex; }
    QPushButton* cmdOffset() const { return m_chooseOffset; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    void showIndex();
    void leaveOffset();

    CVzDoc& m_doc;
    int m_memType;
    int m_refIndex = -1;
    QLineEdit* m_index;
    QLineEdit* m_offset;
    QPushButton* m_chooseIndex;
    QPushButton* m_chooseOffset;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
