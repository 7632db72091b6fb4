#pragma once

#include <QString>

namespace kivra::platform {

enum class TempFolderOwner {
    Studio,    // "Ruriz-…"
    Presenter, // viewer and player: "kivra-…"
};

// Creates a new private working folder below the user's temporary directory
// and returns its path ending in "/", or an empty string when it cannot be
// created. The name is unique and the folder is made in one step with mode
// 0700, so two running programs never share a folder and no other user can
// plant files in it.
QString GetTempFolder(TempFolderOwner owner);

// Deletes a folder with everything in it, without following links out of it.
// Returns false when the folder does not exist or cannot be removed entirely.
bool DeleteFolder(const QString& path);

} // namespace kivra::platform
