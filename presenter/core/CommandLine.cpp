/*
 * Rebuilds one path from the split arguments and drops the quotes around it.
 */
#include "CommandLine.h"

namespace kivra::presenter {

QString packagePathFromArguments(const QStringList& arguments) {
    QString path = arguments.join(' ');
    if (path.endsWith('"'))
        path.chop(1);
    if (path.startsWith('"'))
        path.remove(0, 1);
    return path;
}

} // namespace kivra::presenter
