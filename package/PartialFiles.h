#pragma once

// Inside the package library: the names of the partial files being written,
// kept where a signal handler can reach them without allocating.

#include "FilePath.h"

namespace kivra::package::partial_files {

// A slot for `path`, or -1 when its name is too long or every slot is taken.
int add(const FilePath& path);
void remove(int slot);
// Calls `unlink` on every registered name; safe in a signal handler when
// `unlink` is.
void forEach(void (*unlink)(const FilePath::value_type* name)) noexcept;

// Deletes the file `path` names, if it can (each system's half).
void deleteFile(const FilePath& path) noexcept;

} // namespace kivra::package::partial_files
