#pragma once

#include <QString>

namespace kivra::studio {

// Runs the editor window until it closes: the built-in pictures, a private
// temporary folder (removed at the end), the window on a new document or on
// the project `commandLine` names. Returns the program's exit code.
int runStudio(const QString& commandLine);

} // namespace kivra::studio
