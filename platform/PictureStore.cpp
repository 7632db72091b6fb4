#include "PictureStore.h"

#include "Canvas.h"

#include <QFile>
#include <sys/stat.h>

namespace kivra::platform {

PictureStore::PictureStore(qint64 budgetBytes) : budget_(budgetBytes) {}

QImage PictureStore::picture(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return {};
    const Stamp stamp{std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                      std::int64_t(info.st_size)};

    std::shared_ptr<Slot> slot;
    {
        const std::lock_guard lock(mutex_);
        auto& found = slots_[path];
        if (!found || found->stamp != stamp) {
            if (found)
                held_ -= found->bytes;
            found = std::make_shared<Slot>();
            found->stamp = stamp;
        }
        found->lastUse = ++clock_;
        slot = found;
    }

    QImage image;
    qint64 bytes = -1; // set when this call decoded the picture
    {
        // Decoding under the slot's own lock: a second thread wanting the
        // same picture waits for it instead of decoding it again, while
        // other pictures decode side by side.
        const std::lock_guard lock(slot->decoding);
        if (!slot->decoded) {
            slot->image = loadImageFile(path);
            slot->decoded = true;
            bytes = slot->image.sizeInBytes();
        }
        image = slot->image;
    }
    if (bytes >= 0)
        account(path, slot, bytes);
    return image;
}

void PictureStore::account(const QString& path, const std::shared_ptr<Slot>& slot, qint64 bytes) {
    const std::lock_guard lock(mutex_);
    const auto current = slots_.constFind(path);
    if (current == slots_.constEnd() || *current != slot)
        return; // replaced or cleared meanwhile: nothing of it is held
    if (bytes > budget_) {
        slots_.remove(path);
        return;
    }
    slot->bytes = bytes;
    held_ += bytes;
    while (held_ > budget_) {
        auto oldest = slots_.end();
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
    slots_.clear();
    held_ = 0;
}

} // namespace kivra::platform
