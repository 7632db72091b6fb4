#include "DialogFilter.h"

namespace kivra::platform {

QStringList dialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // "*.*" means every file, with or without a dot in its name.
        for (QString& p : patterns)
            if (p.trimmed() == "*.*")
                p = "*";
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return filters;
}

} // namespace kivra::platform
