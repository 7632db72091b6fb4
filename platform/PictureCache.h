#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kivra::platform {

class PictureStore;

// One use of a picture: its file, and how large it is drawn there (an
// invalid size for its own size).
struct PictureUse {
    PictureUse(QString path, QSize drawn = {}) : path(std::move(path)), drawn(drawn) {}
    QString path;
    QSize drawn;
};

// Pictures decoded once for a batch of drawing, such as the pages of one
// package, instead of once per use. The uses are named up front, a path and
// the size it is drawn at once per use (a picture is decoded at about that
// size, see decodeSizeFor); each picture is decoded by the first job that asks for it, so
// jobs running side by side share the decoding, and dropped after its last
// use, so no more pictures stay in memory than the jobs still need.
class PictureCache {
public:
    // Pictures come from `source` when given (which may hold them already
    // and keeps them for later batches), else from their files.
    explicit PictureCache(const std::vector<PictureUse>& uses, PictureStore* source = nullptr);

    // The picture decoded for drawing `drawn` large, or a null image when it
    // cannot be decoded. A use not named up front, or asked for after its
    // last use, is decoded again. Safe from any thread.
    QImage picture(const QString& path, QSize drawn = {}) const;

    // Marks one such use done; after the last one the picture is dropped.
    void release(const QString& path, QSize drawn = {}) const;

private:
    struct Entry {
        std::mutex mutex;
        int uses = 0;
        bool decoded = false;
        QImage image;
    };
    QImage decode(const QString& path, QSize drawn) const;
    static QString keyOf(const QString& path, QSize drawn);

    QHash<QString, std::shared_ptr<Entry>> entries_;
    PictureStore* source_ = nullptr;
};

// Runs `count` independent jobs, job(0) … job(count − 1), on up to as many
// threads as the machine has cores, and returns when all are done. An
// exception thrown by a job is thrown again here, once every job has ended.
void runConcurrently(int count, const std::function<void(int)>& job);

} // namespace kivra::platform
