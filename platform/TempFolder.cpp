#include "TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kivra::platform {

QString GetTempFolder(TempFolderOwner owner) {
    // The studio's folder has always been called "Ruriz"; the suffix makes it
    // unique per run.
    const QString prefix = owner == TempFolderOwner::Studio ? "Ruriz-" : "kivra-";
    QTemporaryDir folder(QDir::tempPath() + '/' + prefix + "XXXXXX");
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);
    return folder.path() + '/';
}

bool DeleteFolder(const QString& path) {
    // Look at the folder itself, not through it: with a trailing separator
    // a link would be followed and its target emptied.
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    const QFileInfo info(folder);
    if (folder.isEmpty() || info.isSymLink() || !info.isDir())
        return false;
    return QDir(folder).removeRecursively();
}

} // namespace kivra::platform
