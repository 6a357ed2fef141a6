// The utility commands per model group.
#include "transfer/TransferEngine_p.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "media/GAIJI.h"
#include "core/CVzMaintenance.h"
#include "transfer/ScriptChecksum.h"
#include "transfer/SerialFraming.h"
#include "transfer/SerialLink.h"
#include "transfer/TransferText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <exception>
#include <vector>

using SerialFraming::FrameCommand;
namespace Text = TransferText;
using namespace TransferEngineDetail;

// ---------------------------------------------------------------- utilities

bool TransferEngine::canSend() const { return m_link.IsOpen() && !m_busy; }

// The KSV730 takes its old command unframed; the framed-command models (codes 1, 4, 5)
// the framed one; the others take nothing.
bool TransferEngine::sendUtility(const QString& old730, const QString& framed) {
    if (!canSend()) return false;
    const short type = m_doc.KSVTYPE;
    if (type == 0) {
        if (old730.isEmpty()) return false;
        return SendLine(old730);
    }
    if (type == 1 || type == 4 || type == 5) return SendLine(FrameCommand(framed));
    return false;
}

void TransferEngine::GetKsvInfo() {
    m_monitorMode = MonitorMode::TerminalInfo;  // even when nothing can be sent
    if (!canSend()) return;
    const short type = m_doc.KSVTYPE;
    if (type == 0) {
        SendLine(QStringLiteral("V")) && SendLine(QStringLiteral("b"));
    } else if (type == 1 || type == 4 || type == 5) {
        SendLine(FrameCommand(QStringLiteral("UV"))) && SendLine(FrameCommand(QStringLiteral("UB")));
    }
}

void TransferEngine::Calibration() {
    const short type = m_doc.KSVTYPE;
    if (!canSend() || !(type == 0 || type == 1 || type == 4 || type == 5)) return;
    // The terminal answers the calibration with a line that is not for the log.
    m_monitorMode = MonitorMode::Swallow;
    sendUtility(QStringLiteral("Q"), QStringLiteral("UQ"));
}

void TransferEngine::ContrastUp() { sendUtility(QStringLiteral("J1"), QStringLiteral("UJ,1")); }

void TransferEngine::ContrastDown() { sendUtility(QStringLiteral("J0"), QStringLiteral("UJ,0")); }

void TransferEngine::UtiSave() { sendUtility(QString(), QStringLiteral("US")); }
