/*
 * Formats a 32-bit value as fixed-width upper-case hexadecimal.
 */
#include "HexPad.h"

#include <algorithm>

namespace kivra::platform {

QString HexPad(qint32 value, int width) {
    const int w = std::max(width, 1);
    const QString digits = QString::number(static_cast<quint32>(value), 16).toUpper();
    // 255 with width 4 becomes "0000FF" and is cut to "00FF".
    return (QString(w, '0') + digits).right(w);
}

} // namespace kivra::platform
