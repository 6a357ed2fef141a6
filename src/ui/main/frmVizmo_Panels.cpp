// The windows, dialogs and print commands the main window opens.
#include "core/CVzDoc.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/dialogs/frmViewOption.h"

#include <QLabel>
#include <QStatusBar>

void frmVizmo::showStatusPoint(QPointF p) {
    m_statusPoint->setText(QStringLiteral("X=%1  Y=%2").arg(p.x()).arg(p.y()));
}

void frmVizmo::showProperties() {
    toIdle();
    if (m_doc->GetSelectObj().size() != 1) return;
    m_doc->PushBuffer();
    m_doc->SetProperty();
    RedrawPage();
}

void frmVizmo::printPage() {}
void frmVizmo::printAll() {}
void frmVizmo::printerSetup() {}
void frmVizmo::showSettings() {
    toIdle();
    frmViewOption::SetForm(this, m_doc.get(), QString(), AutoSaveInterval);
    SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
    RedrawPage();
}

void frmVizmo::showPageSettings() {
    toIdle();
    frmPageProperty dialog(this);
    dialog.showform(*m_doc);
    RedrawPage();
}
void frmVizmo::showAbout() {}
void frmVizmo::showTree() {}
void frmVizmo::showMemInfo() {}
void frmVizmo::togglePageView(bool) {}
