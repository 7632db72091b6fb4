#pragma once

#include "core/Generate.h"

#include <QByteArray>
#include <QString>

namespace kivra::studio {

// The player program the studio carries for Linux (resource "RES") or for
// Windows ("RESWIN"), 524288 bytes; empty when this build has no Windows
// player.
QByteArray playerImage(PlayerSystem system = PlayerSystem::Linux);

// `kivra-studio --generate PROJECT OUT` (or `--selfrun [--windows] PROJECT
// OUT`): opens the project as the studio does and writes the package (or
// the self-running résumé) its Generate command would write then,
// overwriting OUT. Returns the process exit code.
int generateHeadless(const QString& project, const QString& target, bool selfRunning = false,
                     PlayerSystem system = PlayerSystem::Linux);

// `kivra-studio --pdf PROJECT OUT`: opens the project as the studio does and
// writes its PDF to OUT, overwriting it. Returns the process exit code.
int exportPdfHeadless(const QString& project, const QString& target);

// `kivra-studio --import-json RESUME OUT`: turns the JSON Resume file into a
// project saved as OUT, printing what did not come across as it stood.
// Returns the process exit code.
int importJsonHeadless(const QString& resume, const QString& target);

} // namespace kivra::studio
