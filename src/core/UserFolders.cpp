#include "core/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kFolderName = QStringLiteral("Vizmo");

QString folderIn(QStandardPaths::StandardLocation base) {
    return QDir(QStandardPaths::writableLocation(base)).filePath(kFolderName);
}

// The file's path in folder; a copy found only in the nested folder of earlier versions
// is copied up first. The old copy stays: an older program still running finds its file.
QString fileIn(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path)) {
        const QString old = QDir(QDir(folder).filePath(kFolderName)).filePath(name);
        if (QFileInfo(old).isFile()) QFile::copy(old, path);
    }
    return path;
}

} // namespace

namespace UserFolders {

QString ConfigFolder() { return folderIn(QStandardPaths::GenericConfigLocation); }
QString DataFolder() { return folderIn(QStandardPaths::GenericDataLocation); }
QString CacheFolder() { return folderIn(QStandardPaths::GenericCacheLocation); }

QString ConfigFile(const QString& name) { return fileIn(ConfigFolder(), name); }
QString DataFile(const QString& name) { return fileIn(DataFolder(), name); }

} // namespace UserFolders
