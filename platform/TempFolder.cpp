#include "TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kivra::platform {

QString GetTempFolder(TempFolderOwner owner) {
    const QString prefix = owner == TempFolderOwner::Studio ? "Ruriz-" : "kivra-";
    QTemporaryDir folder(QDir::tempPath() + '/' + prefix + "XXXXXX");
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);
    return folder.path() + '/';
}

bool DeleteFolder(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || info.isSymLink())
        return false;
    return QDir(path).removeRecursively();
}

} // namespace kivra::platform
