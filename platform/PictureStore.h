#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

namespace kivra::platform {

// Decoded pictures kept from one drawing to the next, so that redrawing a
// page (a hover caption, a keystroke) or generating a package does not
// decode the same camera-size photo again. Keyed by path, modification time
// and size: a file changed on disk is decoded anew. Bounded by memory: once
// the pictures held pass the budget, the least recently used go first; a
// picture larger than the whole budget is returned but not kept. Safe from
// any thread; two threads asking for the same picture share one decoding.
class PictureStore {
public:
    static constexpr qint64 kDefaultBudget = qint64(512) * 1024 * 1024;

    explicit PictureStore(qint64 budgetBytes = kDefaultBudget);

    // The decoded picture, or a null image when the file is missing or
    // cannot be decoded (remembered too, until the file changes).
    QImage picture(const QString& path);

    // Bytes of pixels held, and the number of files remembered.
    qint64 bytesHeld() const;
    int count() const;

    void clear();

private:
    struct Stamp {
        std::int64_t modified = 0; // nanoseconds
        std::int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Slot {
        std::mutex decoding;
        Stamp stamp;
        bool decoded = false;
        QImage image;
        qint64 bytes = 0; // accounted in held_, under mutex_
        std::uint64_t lastUse = 0;
    };

    void account(const QString& path, const std::shared_ptr<Slot>& slot, qint64 bytes);

    const qint64 budget_;
    mutable std::mutex mutex_; // guards slots_, held_, clock_ and every slot's bytes/lastUse
    QHash<QString, std::shared_ptr<Slot>> slots_;
    qint64 held_ = 0;
    std::uint64_t clock_ = 0;
};

} // namespace kivra::platform
