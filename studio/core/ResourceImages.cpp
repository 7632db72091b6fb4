/*
 * Holds the decoded built-in pictures by index. Loading fills the entries that have a resource
 * name, and releasing empties them all.
 */
#include "ResourceImages.h"

#include "platform/Resources.h"

namespace kivra::studio {

void ResourceImages::LoadResourceImages() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Indexes without a resource name (nullptr) remain null images.
        if (!kNames[i])
            continue;
        images_[i] = platform::resourceImage(kNames[i]);
    }
}

void ResourceImages::ReleaseResourceImages() {
    images_.fill(QImage());
}

const QImage& ResourceImages::image(int index) const {
    static const QImage none;
    // An out-of-range index returns a shared static null image instead of indexing the array.
    return index >= 0 && index < int(images_.size()) ? images_[std::size_t(index)] : none;
}

} // namespace kivra::studio
