#pragma once

#include "Graphics.h"
#include "package/FilePath.h"

#include <string>

namespace kivra::presenter {

// What a package session needs of the platform's files, for each platform
// its own.

// A path or words the package library gives (UTF-8) and takes back.
Text textFromUtf8(const std::string& utf8);
package::FilePath filePath(const Text& path);

// Makes the viewer's private folder (its path ending in a separator; empty
// when it cannot be made). Should the program be ended before its regular
// shutdown, the folder and `files` in it still go with it.
Text makeSessionFolder(std::initializer_list<const char*> files);
void removeSessionFolder(const Text& folder);

// An end of the program has been asked for (a long copy stops early).
bool endRequested();

// Writes the built-in sound `name` to `target`.
bool writeBuiltInSound(const char* name, const Text& target);

} // namespace kivra::presenter
