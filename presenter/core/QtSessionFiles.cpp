/*
 * Platform side of the session files on Qt: each helper forwards to a platform function. The
 * session folder is also registered with its file names as the last-resort folder, so the folder
 * can be removed when the program ends early.
 */
#include "SessionFiles.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/TempFolder.h"
#include "platform/TerminationSignals.h"

#include <QStringList>

namespace kivra::presenter {

Text textFromUtf8(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

package::FilePath filePath(const Text& path) {
    return platform::nativePath(path);
}

Text makeSessionFolder(std::initializer_list<const char*> files) {
    const QString folder = platform::GetTempFolder(platform::TempFolderOwner::Presenter);
    // No folder: nothing is registered and the empty path goes back to the caller.
    if (folder.isEmpty())
        return folder;
    QStringList names;
    for (const char* name : files)
        names << name;
    // Makes sure an early end of the program still removes this folder and the named files.
    platform::setLastResortFolder(folder, names);
    return folder;
}

void removeSessionFolder(const Text& folder) {
    platform::DeleteFolder(folder);
    // The registration is cleared once the folder is gone, so an early end later has no folder to
    // remove.
    platform::setLastResortFolder({}, {});
}

bool endRequested() {
    return platform::terminationRequested();
}

bool writeBuiltInSound(const char* name, const Text& target) {
    return platform::extractResource(name, target);
}

} // namespace kivra::presenter
