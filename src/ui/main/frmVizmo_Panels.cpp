// The windows, dialogs and print commands the main window opens.
#include "core/CVzDoc.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/dialogs/frmViewOption.h"

#include "ui/dialogs/frmAbout.h"
#include "ui/main/Printing.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/frmSelectObj.h"
#include "ui/panels/ucPageView.h"
#include "ui/sim/frmSimPreview.h"

#include <QLabel>
#include <QStatusBar>

void frmVizmo::showStatusPoint(QPointF p) {
    m_statusPoint->setText(QStringLiteral("X=%1  Y=%2").arg(p.x()).arg(p.y()));
}

void frmVizmo::showProperties() {
    toIdle();
    // The property dialog opens only for exactly one selected object; none or several does nothing
    // after the mode is left.
    if (m_doc->GetSelectObj().size() != 1) return;
    m_doc->SetProperty();  // takes its own undo snapshot when the dialog is confirmed
    RedrawPage();
}

void frmVizmo::printPage() {
    // When confirmPrint is set it replaces the print confirmation dialog; a false answer stops
    // before anything is cleared.
    const bool go = confirmPrint ? confirmPrint() : Printing::ConfirmPrint(this, printer(), *m_doc);
    if (!go) return;
    toIdle();
    m_doc->ClearSelect();
    QString why;
    // The redraw and the page overview refresh run whether or not printing succeeded; only then is
    // the failure reported, with the reason PrintAllPages or PrintChosen wrote into why.
    const bool printed = Printing::PrintChosen(*m_doc, printer(), &why);
    RedrawPage();
    m_pageView->CurentPageView();
    if (!printed) m_ui->Message(tr("印刷できませんでした") + QStringLiteral("\n") + why);
}

void frmVizmo::printAll() {
    // Unlike printPage, all pages are printed without a confirmation step.
    toIdle();
    m_doc->ClearSelect();
    QString why;
    const bool printed = Printing::PrintAllPages(*m_doc, printer(), &why);
    RedrawPage();
    m_pageView->CurentPageView();
    if (!printed) m_ui->Message(tr("印刷できませんでした") + QStringLiteral("\n") + why);
}

void frmVizmo::printerSetup() {
    toIdle();
    Printing::PrinterSetup(this, printer());
}
void frmVizmo::showSettings() {
    toIdle();
    frmViewOption::SetForm(this, m_doc.get(), QString(), AutoSaveInterval);
    // The interval is applied again after the dialog, and the grid and snap checks are reset from
    // the document's flags.
    setAutoSaveInterval(AutoSaveInterval);
    SetGridChecks(m_doc->IsViewGride(), m_doc->IsSnap());
    RedrawPage();
    // A model change recolours every page: the overview's cells are drawn again.
    m_pageView->AllPagePaint();
}

void frmVizmo::showPageSettings() {
    toIdle();
    frmPageProperty dialog(this);
    dialog.showform(*m_doc);
    RedrawPage();
}
void frmVizmo::showAbout() {
    toIdle();
    frmAbout about(this);
    about.exec();
}

void frmVizmo::showTree() {
    toIdle();
    // The tree window is made once; later calls only bring it forward, and it follows a replaced
    // document through DocumentReplaced.
    if (m_tree) {
        m_tree->raise();
        return;
    }
    m_tree = new frmSelectObj(this);
    connect(m_tree, &frmSelectObj::RedrawRequested, this, [this] { RedrawPage(); });
    connect(this, &frmVizmo::DocumentReplaced, m_tree, &frmSelectObj::SetDoc);
    m_tree->showform(m_doc.get());
}

void frmVizmo::showMemInfo() {
    // Shown without leaving the current mode, unlike the other windows.
    m_memInfo->show();
    m_memInfo->raise();
}

void frmVizmo::showSimPreview() {
    toIdle();
    // Made on first use and given the current document once; later documents reach it through
    // DocumentReplaced.
    if (!m_simPreview) {
        m_simPreview = new frmSimPreview(this);
        connect(this, &frmVizmo::DocumentReplaced, m_simPreview, &frmSimPreview::SetDoc);
        m_simPreview->SetDoc(m_doc.get());
    }
    m_simPreview->show();
    m_simPreview->raise();
    m_simPreview->activateWindow();
}

void frmVizmo::togglePageView(bool shown) {
    m_pageView->setVisible(shown);
}
