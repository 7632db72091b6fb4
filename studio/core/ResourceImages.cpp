#include "ResourceImages.h"

#include "platform/Canvas.h"
#include "platform/Resources.h"

namespace kivra::studio {

void ResourceImages::LoadResourceImages() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (!kNames[i])
            continue;
        const QByteArray bytes = platform::resourceBytes(kNames[i]);
        images_[i] = platform::loadImageBytes(std::span(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    }
}

void ResourceImages::ReleaseResourceImages() {
    images_.fill(QImage());
}

const QImage& ResourceImages::image(int index) const {
    static const QImage none;
    return index >= 0 && index < int(images_.size()) ? images_[std::size_t(index)] : none;
}

} // namespace kivra::studio
