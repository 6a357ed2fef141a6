#include "ui/memory/frmSelectAction.h"

#include "core/CVzDoc.h"
#include "memory/CVzMemAction.h"

frmSelectAction::frmSelectAction(CVzDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {}

std::unique_ptr<CVzMemAction> frmSelectAction::NewAction(CVzDoc&, int, QWidget*) { return nullptr; }

std::unique_ptr<CVzMemAction> frmSelectAction::EditAction(CVzDoc&, const CVzMemAction&, int, QWidget*) {
    return nullptr;
}
