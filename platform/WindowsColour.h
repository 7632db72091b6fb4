#pragma once

#include <QColor>
#include <QtGlobal>

namespace kivra::platform {

// Colours in our files are Windows colour values, 0x00BBGGRR: red in the
// lowest byte. These two are the only crossing to Qt's colours.

inline QColor fromWindowsColour(quint32 colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline quint32 toWindowsColour(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

} // namespace kivra::platform
