/*
 * Reads built-in resources from the Qt resource system under ":/kivra/". It hands their bytes to
 * the image decoder or writes them out through package::AtomicFile.
 */
#include "Resources.h"

#include "Canvas.h"
#include "Files.h"
#include "package/AtomicFile.h"

#include <QFile>

namespace kivra::platform {

QString resourcePath(const QString& name) {
    return ":/kivra/" + name;
}

QByteArray resourceBytes(const QString& name) {
    QFile file(resourcePath(name));
    // A resource that does not exist fails to open and gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage resourceImage(const QString& name) {
    const QByteArray bytes = resourceBytes(name);
    return loadImageBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
}

bool extractResource(const QString& name, const QString& target) {
    QFile source(resourcePath(name));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    auto out = package::AtomicFile::create(nativePath(target));
    if (!out.ok())
        return false;
    const QByteArray bytes = source.readAll();
    // The && short-circuits, so commit runs only when the whole write succeeded; otherwise the
    // result is false and the file is never committed.
    return out->write(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))).ok() &&
           out->commit().ok();
}

} // namespace kivra::platform
