#include "ui/memory/ucIoList.h"

#include "memory/CVzIoActionList.h"

ucIoList::ucIoList(QWidget* parent) : QWidget(parent) {}

void ucIoList::setIoActionList(CVzIoActionList* list) { m_list = list; }
