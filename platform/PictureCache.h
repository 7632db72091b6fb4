#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <functional>

namespace kivra::platform {

// Pictures decoded once for a batch of drawing, such as the pages of one
// package, instead of once per use. Reading from several threads at once
// is safe once load() has returned.
class PictureCache {
public:
    // Decodes every distinct path, several at a time.
    void load(const QStringList& paths);

    // The decoded picture, or a null image when it could not be decoded. A
    // path that was not loaded is decoded now and not kept.
    QImage picture(const QString& path) const;

private:
    QHash<QString, QImage> pictures_;
};

// Runs `count` independent jobs, job(0) … job(count − 1), on up to as many
// threads as the machine has cores, and returns when all are done.
void runConcurrently(int count, const std::function<void(int)>& job);

} // namespace kivra::platform
