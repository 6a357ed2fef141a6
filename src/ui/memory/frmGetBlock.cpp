#include "ui/memory/frmGetBlock.h"

#include "core/CVzDoc.h"

frmGetBlock::frmGetBlock(CVzDoc& doc, int memType, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_memType(memType) {}

bool frmGetBlock::OpenForm(CVzDoc&, int, int&, int&, QWidget*) { return false; }
