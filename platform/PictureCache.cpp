#include "PictureCache.h"

#include "Canvas.h"
#include "PictureStore.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace kivra::platform {

void runConcurrently(int count, const std::function<void(int)>& job) {
    std::atomic<int> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    {
        const int workers = std::clamp(QThread::idealThreadCount(), 1, std::max(count, 1));
        std::vector<std::jthread> threads;
        for (int w = 1; w < workers; ++w) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the others share the jobs
            }
        }
        work();
    } // the threads join here
    if (failure)
        std::rethrow_exception(failure);
}

PictureCache::PictureCache(const QStringList& uses, PictureStore* source) : source_(source) {
    for (const QString& path : uses) {
        if (path.isEmpty())
            continue;
        auto& entry = entries_[path];
        if (!entry)
            entry = std::make_shared<Entry>();
        ++entry->uses;
    }
}

QImage PictureCache::picture(const QString& path) const {
    const auto found = entries_.constFind(path);
    if (found == entries_.constEnd())
        return decode(path);
    Entry& entry = **found;
    // Decoding under the lock makes a second job wanting the same picture
    // wait for it rather than decode it again.
    const std::lock_guard lock(entry.mutex);
    if (!entry.decoded) {
        entry.image = decode(path);
        entry.decoded = true;
    }
    return entry.image;
}

QImage PictureCache::decode(const QString& path) const {
    return source_ ? source_->picture(path) : loadImageFile(path);
}

void PictureCache::release(const QString& path) const {
    const auto found = entries_.constFind(path);
    if (found == entries_.constEnd())
        return;
    Entry& entry = **found;
    const std::lock_guard lock(entry.mutex);
    if (--entry.uses <= 0) {
        entry.image = QImage();
        entry.decoded = false;
    }
}

} // namespace kivra::platform
