/*
 * Turns a batch's list of picture uses into shared decodes. The constructor counts how often each
 * path-and-size key is named and gives each key one Entry. picture() decodes an entry on its first
 * request and keeps it, and release() counts a use down and drops the image at zero. A key that
 * was never named is decoded on every request and not kept. runConcurrently hands out job indices
 * from one shared counter to a pool of threads.
 */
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
    // Each worker takes the next index by post-increment, so every index from 0 to count − 1 runs
    // exactly once. With count 3 and two workers, indices 0, 1 and 2 go out, and then both workers
    // see 3 or more and stop.
    std::atomic<int> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                // Only the first failure is kept and later ones are dropped, but the remaining
                // jobs still run.
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    {
        // With 8 cores and 3 jobs this gives 3 workers: two extra threads plus the calling thread.
        // A count of 0 gives one worker, which finds no index.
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
    // The rethrow happens only after every thread has joined, so no job is still running when the
    // caller sees the exception.
    if (failure)
        std::rethrow_exception(failure);
}

QString PictureCache::keyOf(const QString& path, QSize drawn) {
    // A key is the path alone for an invalid size, else the path, a newline and "WxH", as in
    // "a.png\n200x100".
    return drawn.isValid() ? path + QString("\n%1x%2").arg(drawn.width()).arg(drawn.height())
                           : path;
}

PictureCache::PictureCache(const std::vector<PictureUse>& uses, PictureStore* source)
    : source_(source) {
    for (const PictureUse& use : uses) {
        if (use.path.isEmpty())
            continue;
        // Repeated uses of one key share a single entry and add to its count; uses with an empty
        // path are skipped.
        auto& entry = entries_[keyOf(use.path, use.drawn)];
        if (!entry)
            entry = std::make_shared<Entry>();
        ++entry->uses;
    }
}

QImage PictureCache::picture(const QString& path, QSize drawn) const {
    // entries_ is written only in the constructor, so concurrent lookups only read the hash; each
    // entry's own mutex guards its fields.
    const auto found = entries_.constFind(keyOf(path, drawn));
    if (found == entries_.constEnd())
        return decode(path, drawn);
    Entry& entry = **found;
    // Decoding under the lock makes a second job wanting the same picture
    // wait for it rather than decode it again.
    const std::lock_guard lock(entry.mutex);
    if (!entry.decoded) {
        entry.image = decode(path, drawn);
        entry.decoded = true;
    }
    return entry.image;
}

QImage PictureCache::decode(const QString& path, QSize drawn) const {
    if (source_)
        return source_->picture(path, drawn);
    return loadImageFile(path, drawn);
}

void PictureCache::release(const QString& path, QSize drawn) const {
    const auto found = entries_.constFind(keyOf(path, drawn));
    if (found == entries_.constEnd())
        return;
    Entry& entry = **found;
    const std::lock_guard lock(entry.mutex);
    // At the last use the image is dropped and decoded is reset, so a later request decodes it
    // again.
    if (--entry.uses <= 0) {
        entry.image = QImage();
        entry.decoded = false;
    }
}

} // namespace kivra::platform
