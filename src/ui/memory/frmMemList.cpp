#include "ui/memory/frmMemList.h"

#include "core/CVzDoc.h"

frmMemList::frmMemList(CVzDoc& doc, Mode mode, QWidget* parent) : QDialog(parent), m_doc(doc), m_mode(mode) {}

void frmMemList::OpenListMode(CVzDoc&, QWidget*) {}

bool frmMemList::showform(CVzDoc&, const QString&, int&, int&, bool&, int&, int&, QWidget*) { return false; }

int frmMemList::GetIndex(CVzDoc&, int, QWidget*) { return -1; }

void frmMemList::LonSettingMode(CVzDoc&, QWidget*) {}
