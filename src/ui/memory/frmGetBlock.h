#pragma once
#include <QDialog>

class CVzDoc;

// "間接指定インデックス・オフセットの設定": the index counter and offset of an indirect
// memory reference.
class frmGetBlock : public QDialog {
    Q_OBJECT
public:
    explicit frmGetBlock(CVzDoc& doc, int memType, QWidget* parent = nullptr);

    // Opens on refIndex/offset (refIndex -1: none yet); true and both values on OK.
    static bool OpenForm(CVzDoc& doc, int memType, int& refIndex, int& offset, QWidget* parent = nullptr);

private:
    CVzDoc& m_doc;
    int m_memType;
};
