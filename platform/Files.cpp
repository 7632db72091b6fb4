/*
 * Checks whether a path names a regular file, and converts Qt paths to std::filesystem paths
 * through Qt's local file-name encoding.
 */
#include "Files.h"

#include <QFile>
#include <QFileInfo>

namespace kivra::platform {

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace kivra::platform
