#pragma once

#include <QString>

namespace kivra::studio {

// `kivra-studio --generate PROJECT OUT`: opens the project as the studio
// does and writes the package its Generate command would write then,
// overwriting OUT. Returns the process exit code.
int generateHeadless(const QString& project, const QString& target);

} // namespace kivra::studio
