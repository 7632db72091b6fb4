#include "PictureCache.h"

#include "Canvas.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kivra::platform {

void runConcurrently(int count, const std::function<void(int)>& job) {
    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::max(count, 1));
    std::atomic<int> next = 0;
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

PictureCache::PictureCache(const QStringList& paths) {
    for (const QString& path : paths)
        if (!path.isEmpty() && !entries_.contains(path))
            entries_.insert(path, std::make_shared<Entry>());
}

QImage PictureCache::picture(const QString& path) const {
    const auto found = entries_.constFind(path);
    if (found == entries_.constEnd())
        return loadImageFile(path);
    Entry& entry = **found;
    std::call_once(entry.decoded, [&] { entry.image = loadImageFile(path); });
    return entry.image;
}

} // namespace kivra::platform
