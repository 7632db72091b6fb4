#pragma once

#include <QString>
#include <QStringList>

namespace kivra::presenter {

// The package named on the command line: every argument joined by single
// spaces (so a path with spaces needs no quotes), then one trailing and one
// leading double quote removed. Empty when no argument was given.
QString packagePathFromArguments(const QStringList& arguments);

} // namespace kivra::presenter
