#pragma once

#include <QString>

namespace kivra::platform {

// `value` in upper-case hexadecimal, left-padded with "0" and cut to its last
// `width` characters (at least one). Negative values show their 32-bit
// two's complement, so -1 with width 8 is "FFFFFFFF".
QString HexPad(qint32 value, int width);

} // namespace kivra::platform
