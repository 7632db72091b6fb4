#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace kivra::platform {

// Decoded pictures kept from one drawing to the next, so that redrawing a
// page (a hover caption, a keystroke) or generating a package does not
// decode the same camera-size photo again. A picture is decoded at about
// the size it is drawn (decodeSizeFor), so a camera photo drawn as a small
// object costs a small decode and little memory. Keyed by path, modification
// time and size: a file changed on disk is decoded anew. Bounded by memory: once
// the pictures held pass the budget, the least recently used go first; a
// picture larger than the whole budget is returned but not kept. Safe from
// any thread; two threads asking for the same picture share one decoding.
class PictureStore {
public:
    static constexpr qint64 kDefaultBudget = qint64(512) * 1024 * 1024;

    explicit PictureStore(qint64 budgetBytes = kDefaultBudget);

    // The picture decoded to be drawn `drawn` large (at least that large
    // where the picture is; whole for an invalid size), or a null image when
    // the file is missing or cannot be decoded (remembered too, until the
    // file changes).
    QImage picture(const QString& path, QSize drawn = {});

    // The picture's own pixel size, from its header where it tells (else by
    // decoding it); 0 × 0 when the file is missing or unreadable.
    QSize pictureSize(const QString& path);

    // Bytes of pixels held, and the number of pictures remembered (a file
    // drawn at two sizes may count twice).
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

    struct Header {
        Stamp stamp;
        QSize size; // invalid when the header does not tell
    };
    static std::optional<Stamp> stampOf(const QString& path);
    QSize headerSize(const QString& path, const Stamp& stamp);
    QImage decoded(const QString& path, const Stamp& stamp, QSize size);
    void account(const QString& key, const std::shared_ptr<Slot>& slot, qint64 bytes);

    const qint64 budget_;
    mutable std::mutex mutex_; // guards slots_, held_, clock_ and every slot's bytes/lastUse
    QHash<QString, std::shared_ptr<Slot>> slots_; // by path and decoded size
    QHash<QString, Header> headers_;
    qint64 held_ = 0;
    std::uint64_t clock_ = 0;
};

} // namespace kivra::platform
