#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kivra::platform {

// The built-in pictures and sounds are compiled into each program under
// ":/kivra/NAME", NAME being the key the programs have always used
// ("LOGO", "WAVE", …).
QString resourcePath(const QString& name);

// The bytes of a built-in resource; empty when there is none of that name.
QByteArray resourceBytes(const QString& name);

// A built-in picture, decoded; a null image when there is none of that name.
QImage resourceImage(const QString& name);

// Writes a built-in resource, byte for byte, to `target`. Returns false, and
// leaves no partial file, when the resource is missing or the write fails.
bool extractResource(const QString& name, const QString& target);

} // namespace kivra::platform
