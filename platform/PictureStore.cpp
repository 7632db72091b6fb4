/*
 * Identifies each file by a stamp of its modification time and size taken from stat. headerSize
 * remembers a file's header size per stamp, and when the stamp changes it purges every decoded
 * slot of that path. picture() turns the drawn size into a decode size, and decoded() finds or
 * replaces the slot under mutex_ and then decodes under the slot's own lock. account() then
 * charges the decoded bytes and evicts the least recently used slots until the total is back
 * within the budget. The two locks are never held at once.
 */
#include "PictureStore.h"

#include "Canvas.h"

#include <QFile>
#include <sys/stat.h>

namespace kivra::platform {

PictureStore::PictureStore(qint64 budgetBytes) : budget_(budgetBytes) {}

std::optional<PictureStore::Stamp> PictureStore::stampOf(const QString& path) {
    struct stat info {};
    // Only regular files get a stamp: an empty path, a missing file or a directory yields nullopt,
    // which callers turn into a null image or 0 × 0.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    // For example, a modification time of 10 s and 5 ns becomes 10'000'000'005.
    return Stamp{std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                 std::int64_t(info.st_size)};
}

QSize PictureStore::headerSize(const QString& path, const Stamp& stamp) {
    {
        const std::lock_guard lock(mutex_);
        const auto found = headers_.constFind(path);
        if (found != headers_.constEnd() && found->stamp == stamp)
            return found->size;
    }
    // The header is read outside mutex_ so that other lookups are not blocked; two threads may
    // both read it, and the second insert just overwrites the first.
    const QSize size = imageFileSize(path);
    const std::lock_guard lock(mutex_);
    const auto old = headers_.constFind(path);
    if (old != headers_.constEnd() && old->stamp != stamp) {
        // The file changed: whatever was decoded of it, at any size, is stale.
        const QString sized = path + '\n';
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (it.key() == path || it.key().startsWith(sized)) {
                held_ -= it.value()->bytes;
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
    }
    headers_.insert(path, {stamp, size});
    return size;
}

QImage PictureStore::picture(const QString& path, QSize drawn) {
    const auto stamp = stampOf(path);
    if (!stamp)
        return {};
    return decoded(path, *stamp, decodeSizeFor(headerSize(path, *stamp), drawn));
}

QSize PictureStore::pictureSize(const QString& path) {
    const auto stamp = stampOf(path);
    if (!stamp)
        return {0, 0};
    const QSize header = headerSize(path, *stamp);
    if (header.isValid())
        return header;
    // The header does not tell: the picture decoded whole does.
    return decoded(path, *stamp, {}).size();
}

QImage PictureStore::decoded(const QString& path, const Stamp& stamp, QSize size) {
    const QString key =
        size.isValid() ? path + QString("\n%1x%2").arg(size.width()).arg(size.height()) : path;
    std::shared_ptr<Slot> slot;
    {
        const std::lock_guard lock(mutex_);
        auto& found = slots_[key];
        // A slot with a stale stamp is replaced, and its bytes leave held_; a thread still
        // decoding the old slot keeps its own pointer to it.
        if (!found || found->stamp != stamp) {
            if (found)
                held_ -= found->bytes;
            found = std::make_shared<Slot>();
            found->stamp = stamp;
        }
        // clock_ rises on every request, so lastUse orders the slots by their most recent request.
        found->lastUse = ++clock_;
        slot = found;
    }

    QImage image;
    // An unreadable file decodes to a null image of 0 bytes; it stays marked decoded and is
    // accounted at 0.
    qint64 bytes = -1; // set when this call decoded the picture
    {
        // Decoding under the slot's own lock: a second thread wanting the
        // same picture waits for it instead of decoding it again, while
        // other pictures decode side by side.
        const std::lock_guard lock(slot->decoding);
        if (!slot->decoded) {
            slot->image = loadImageFile(path, size);
            slot->decoded = true;
            bytes = slot->image.sizeInBytes();
        }
        image = slot->image;
    }
    if (bytes >= 0)
        account(key, slot, bytes);
    return image;
}

void PictureStore::account(const QString& key, const std::shared_ptr<Slot>& slot, qint64 bytes) {
    const std::lock_guard lock(mutex_);
    const auto current = slots_.constFind(key);
    // A slot replaced or cleared while it was decoding is not charged, since the map no longer
    // holds it.
    if (current == slots_.constEnd() || *current != slot)
        return; // replaced or cleared meanwhile: nothing of it is held
    // A picture over the whole budget is removed from the map, but the caller still gets the image
    // from decoded().
    if (bytes > budget_) {
        slots_.remove(key);
        return;
    }
    slot->bytes = bytes;
    held_ += bytes;
    while (held_ > budget_) {
        auto oldest = slots_.end();
        // Eviction skips the slot just charged and any slot holding 0 bytes. With a budget of 100,
        // 80 held and a new 40 (120), an oldest slot of 30 goes and 90 remains.
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it.value() != slot && it.value()->bytes > 0 &&
                (oldest == slots_.end() || it.value()->lastUse < oldest.value()->lastUse))
                oldest = it;
        if (oldest == slots_.end())
            break;
        held_ -= oldest.value()->bytes;
        slots_.erase(oldest);
    }
}

qint64 PictureStore::bytesHeld() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

int PictureStore::count() const {
    const std::lock_guard lock(mutex_);
    return int(slots_.size());
}

void PictureStore::clear() {
    const std::lock_guard lock(mutex_);
    // Threads still decoding keep their slots; account() then finds them gone and charges nothing.
    slots_.clear();
    headers_.clear();
    held_ = 0;
}

} // namespace kivra::platform
