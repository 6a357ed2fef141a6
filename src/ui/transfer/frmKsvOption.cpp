#include "ui/transfer/frmKsvOption.h"

#include "core/CVzDoc.h"

frmKsvOption::frmKsvOption(CVzDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {}

bool frmKsvOption::SetForm(CVzDoc&, const QString&, QWidget*) { return false; }
