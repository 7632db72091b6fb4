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

void PictureCache::load(const QStringList& paths) {
    QStringList missing;
    for (const QString& path : paths)
        if (!path.isEmpty() && !pictures_.contains(path) && !missing.contains(path))
            missing << path;
    std::vector<QImage> decoded(std::size_t(missing.size()));
    runConcurrently(int(missing.size()),
                    [&](int i) { decoded[std::size_t(i)] = loadImageFile(missing[i]); });
    for (int i = 0; i < missing.size(); ++i)
        pictures_.insert(missing[i], decoded[std::size_t(i)]);
}

QImage PictureCache::picture(const QString& path) const {
    const auto found = pictures_.constFind(path);
    return found != pictures_.constEnd() ? *found : loadImageFile(path);
}

} // namespace kivra::platform
