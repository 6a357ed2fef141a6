#pragma once
#include <QString>

// The per-user folders that the editor and vizmo-cli share, whatever names the running
// program gives itself: the configuration folder (~/.config/Vizmo: Vizmo.ini, gaiji.bdf)
// and the data folder (~/.local/share/Vizmo: automatic backups, the gaiji log), plus a
// cache folder for scratch files.
//
// Earlier versions of the editor kept their files one level deeper (~/.config/Vizmo/Vizmo
// and ~/.local/share/Vizmo/Vizmo). A file asked for by name that exists only there is
// copied to the shared folder the first time it is asked for, and read from there on.
namespace UserFolders {

QString ConfigFolder();
QString DataFolder();
QString CacheFolder();

// The path of a file in the folder (the folder is made when missing), after moving an
// earlier version's copy of it into place.
QString ConfigFile(const QString& name);
QString DataFile(const QString& name);

} // namespace UserFolders
