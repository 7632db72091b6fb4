#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

namespace kivra::platform {

// Pictures decoded once for a batch of drawing, such as the pages of one
// package, instead of once per use. The paths are named up front; each is
// decoded by the first thread that asks for it, so drawing jobs running side
// by side share the decoding without waiting for all of it.
class PictureCache {
public:
    explicit PictureCache(const QStringList& paths);

    // The decoded picture, or a null image when it cannot be decoded. A path
    // not named up front is decoded now and not kept. Safe from any thread.
    QImage picture(const QString& path) const;

private:
    struct Entry {
        std::once_flag decoded;
        QImage image;
    };
    QHash<QString, std::shared_ptr<Entry>> entries_;
};

// Runs `count` independent jobs, job(0) … job(count − 1), on up to as many
// threads as the machine has cores, and returns when all are done.
void runConcurrently(int count, const std::function<void(int)>& job);

} // namespace kivra::platform
