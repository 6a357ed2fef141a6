#include "ui/main/AutoSave.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/UserFolders.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace {

// How often a waiting backup looks again whether the mouse operation has ended.
constexpr int kBusyPollMs = 20;

QString inFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

} // namespace

AutoSave::AutoSave(QObject* parent) : QObject(parent), m_timer(this) {
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &AutoSave::Tick);
}

void AutoSave::setDocument(CVzDoc* doc) { m_doc = doc; }

void AutoSave::setFile(const QString& folder, const QString& fileName) {
    m_folder = folder;
    m_fileName = fileName;
}

void AutoSave::setInterval(int minutes) {
    m_interval = minutes > 0 ? minutes : 0;
    if (m_interval != 0)
        m_timer.start();
    else
        m_timer.stop();
}

void AutoSave::Tick() {
    if (m_interval == 0 || m_inTick) return;
    ++m_count;
    if (m_count < m_interval) return;
    m_inTick = true;
    m_timer.stop();
    // Wait for the drag to end, letting the window handle its events meanwhile. This
    // object or the document may go away while events run.
    QPointer<AutoSave> self(this);
    while (m_busy && m_busy()) {
        QEventLoop loop;
        QTimer::singleShot(kBusyPollMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (!self) return;
    }
    WriteBackup();
    m_count = 0;
    m_inTick = false;
    if (m_interval != 0) m_timer.start();
}

bool AutoSave::WriteBackup() {
    if (!m_doc) return false;
    Q_EMIT StatusText(QStringLiteral("自動ﾊﾞｯｸｱｯﾌﾟ中です"));
    bool ok = true;
    try {
        // A backup is not the project file: the unsaved work stays unsaved.
        m_doc->SaveEvzFile(BackupPath(m_folder, m_fileName), false);
    } catch (const EvzError&) {
        // A failed backup is not worth interrupting the user for; the next one tries again.
        ok = false;
    }
    Q_EMIT StatusText(QString());
    return ok;
}

void AutoSave::RemoveBackups() {
    if (!m_fileName.isEmpty()) QFile::remove(BackupPath(m_folder, m_fileName));
    QFile::remove(BackupPath(QString(), QString()));
}

QString AutoSave::BackupPath(const QString& folder, const QString& fileName) {
    if (fileName.isEmpty()) {
        return UserFolders::DataFile(QStringLiteral("~$temp.evz"));
    }
    return inFolder(folder, QStringLiteral("~$") + fileName);
}

QString AutoSave::SaveCopyPath(const QString& folder, const QString& fileName) {
    return inFolder(folder, QStringLiteral("$") + fileName);
}

bool AutoSave::MakeSaveCopy(const QString& folder, const QString& fileName) {
    if (fileName.isEmpty()) return true;
    const QString source = inFolder(folder, fileName);
    if (!QFileInfo(source).isFile()) return true;
    const QString copy = SaveCopyPath(folder, fileName);
    QFile::remove(copy);
    return QFile::copy(source, copy);
}

void AutoSave::RemoveSaveCopy(const QString& folder, const QString& fileName) {
    if (!fileName.isEmpty()) QFile::remove(SaveCopyPath(folder, fileName));
}

QString AutoSave::FindRecovery(const QString& folder, const QString& fileName) {
    const QString backup = BackupPath(folder, fileName);
    const QFileInfo b(backup);
    if (!b.isFile()) return QString();
    if (fileName.isEmpty()) return backup;
    const QFileInfo project(inFolder(folder, fileName));
    if (!project.isFile() || b.lastModified() > project.lastModified()) return backup;
    return QString();
}
