#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class CVzDoc;

// The automatic backup: a one-minute tick counts minutes, and every `interval` minutes
// the open project is written to its autosave file ("~$" + the project's name beside
// it, or "~$temp.evz" in the per-user data folder for a project without a name). The
// project's change flag is left as it was: a backup is not a save.
// Also the file helpers around saving: the "$" copy kept while a project file is being
// overwritten, and finding an autosave file worth recovering at start-up.
class AutoSave : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 60000;

    explicit AutoSave(QObject* parent = nullptr);

    // The document to back up (not owned; may be replaced or cleared at any time).
    void setDocument(CVzDoc* doc);
    // The project's folder and file name (both empty for a project never saved).
    void setFile(const QString& folder, const QString& fileName);
    QString folder() const { return m_folder; }
    QString fileName() const { return m_fileName; }
    // Minutes between backups; 0 switches the backup off. A non-zero interval starts the
    // timer, 0 stops it. Negative values count as 0.
    void setInterval(int minutes);
    int interval() const { return m_interval; }
    // Minutes counted since the last backup.
    int count() const { return m_count; }
    void setCount(int minutes) { m_count = minutes; }
    bool isRunning() const { return m_timer.isActive(); }
    QTimer& timer() { return m_timer; }
    // True while a mouse operation of the window is in progress; a due backup waits
    // (letting other events run) until it is false, so it never writes a half-done drag.
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }

    // One minute has passed: counts it, and writes the backup when the interval is reached.
    void Tick();
    // Writes the backup now. False when there is no document or writing failed.
    bool WriteBackup();
    // Deletes the autosave files (the project's and "~$temp.evz"); called at exit.
    void RemoveBackups();

    // folder + "~$" + fileName, or "~$temp.evz" in the per-user data folder (created
    // when missing) for an empty name.
    static QString BackupPath(const QString& folder, const QString& fileName);
    // folder + "$" + fileName: the copy of a project file kept while it is overwritten.
    static QString SaveCopyPath(const QString& folder, const QString& fileName);
    // Copies an existing project file to its "$" copy (replacing an old copy). True when
    // the copy was made or there was no file to copy.
    static bool MakeSaveCopy(const QString& folder, const QString& fileName);
    // Deletes the "$" copy after the project file was written.
    static void RemoveSaveCopy(const QString& folder, const QString& fileName);
    // The autosave file of a project when it is worth offering for recovery: it exists
    // and is newer than the project file (or the project file is gone); for an empty
    // name, "~$temp.evz" when it exists. Empty otherwise.
    static QString FindRecovery(const QString& folder, const QString& fileName);

Q_SIGNALS:
    // "自動ﾊﾞｯｸｱｯﾌﾟ中です" while the backup is written, then an empty text.
    void StatusText(const QString& text);

private:
    QPointer<CVzDoc> m_doc;
    QString m_folder;
    QString m_fileName;
    int m_interval = 0;
    int m_count = 0;
    bool m_inTick = false;
    std::function<bool()> m_busy;
    QTimer m_timer;
};
