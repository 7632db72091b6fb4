#pragma once

#include <QString>
#include <QStringList>

namespace kivra::platform {

// A dialog filter written as pairs "shown|pattern|shown|pattern" (patterns
// separated by ";") as the file dialogs' name filters: "*.kvs|*.kvs|*.*|*.*"
// gives "*.kvs (*.kvs)" and "*.* (*)". A shown text without its pattern is
// dropped.
QStringList dialogNameFilters(const QString& filter);

} // namespace kivra::platform
