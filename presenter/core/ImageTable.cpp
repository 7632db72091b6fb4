#include "ImageTable.h"

#include "ViewerLayout.h"
#include "package/PackageReader.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"

namespace kivra::presenter {

namespace {

constexpr std::array<const char*, 33> kNames = {
    "LOGO",        "OVERVIEW",     "AWARDS",        "EDUCATION",       "EXPERIENCE", "SKILLS",
    "OBJECTIVE",   "PERSONAL",     "FILMSTRIP",     "BACKGROUNDCOLOR", "BORDER",     "MINSIZE",
    "CANCEL",      "START",        "STOP",          "PAUSE",           "FWD",        "REW",
    "EXIT",        nullptr,        nullptr,         nullptr,           nullptr,      "LOGO",
    "BUTTONCOLOR", "BACKCOLOR220", "BACKCOLORDARK", nullptr,           nullptr,      nullptr,
    nullptr,       nullptr,        nullptr,
};

QImage builtIn(int index) {
    const char* name = builtInImageName(index);
    return name ? platform::resourceImage(name) : QImage();
}

// The package's picture at `entry` when it is there and decodes.
QImage fromPackage(const package::PackageReader& package, int entry) {
    if (!package.hasEntry(entry))
        return {};
    const auto bytes = package.readEntry(entry);
    return bytes.ok() ? platform::loadImageBytes(bytes.value()) : QImage();
}

} // namespace

const QImage& ImageTable::at(int index, int slot) const {
    static const QImage none;
    if (index < 0 || index >= 33 || slot < 0 || slot >= 9)
        return none;
    return images_[std::size_t(index)][std::size_t(slot)];
}

void ImageTable::set(int index, int slot, QImage image) {
    if (index >= 0 && index < 33 && slot >= 0 && slot < 9)
        images_[std::size_t(index)][std::size_t(slot)] = std::move(image);
}

void ImageTable::clear() {
    for (auto& row : images_)
        row.fill(QImage());
}

const char* builtInImageName(int index) {
    return index >= 0 && index < int(kNames.size()) ? kNames[std::size_t(index)] : nullptr;
}

void fillImageTable(ImageTable& table, const package::PackageReader& package,
                    const ViewerLayout& layout) {
    auto sized = [&](int index, int slot, const QImage& source, int w, int h) {
        table.set(index, slot, platform::MakeSizedImage(source, w, h));
    };

    const QImage background = fromPackage(package, package::kBackgroundEntry);
    if (!background.isNull())
        sized(Background, 1, background, layout.width, layout.height);

    QImage photo =
        package.header().directory.entries[package::kPhotoEntry].kind == package::PictureEntry
            ? fromPackage(package, package::kPhotoEntry)
            : QImage();
    if (photo.isNull())
        photo = builtIn(StoppedLogo);
    sized(CentrePicture, 8, photo, 128, 128);

    for (int i = FirstPageIcon; i <= 8; ++i) {
        QImage icon =
            package.header().directory.entries[std::size_t(i)].kind == package::PictureEntry
                ? fromPackage(package, i)
                : QImage();
        if (icon.isNull())
            icon = builtIn(i);
        for (int slot = 1; slot <= 8; ++slot)
            sized(i, slot, icon, layout.iconSizes[std::size_t(slot)],
                  layout.iconSizes[std::size_t(slot)]);
    }
    const QImage tile = builtIn(IconTile);
    for (int slot = 1; slot <= 8; ++slot)
        sized(IconTile, slot, tile, layout.iconSizes[std::size_t(slot)],
              layout.iconSizes[std::size_t(slot)]);

    sized(Ring, 1, builtIn(Ring), 144, 144);
    for (int index : {MinimiseButton, CloseButton}) {
        const QImage button = builtIn(index);
        sized(index, 8, button, 32, 32);
        sized(index, 7, button, 36, 36);
    }
    for (int index = StartButton; index <= ExitButton; ++index) {
        const QImage button = builtIn(index);
        sized(index, 8, button, 48, 48);
        sized(index, 7, button, 56, 56);
    }
    const QImage logo = builtIn(StoppedLogo);
    sized(StoppedLogo, 8, logo, 140, 140);
    sized(StoppedLogo, 7, logo, 280, 280);
    for (int index = StripBackground; index <= StripDark; ++index) {
        const QImage strip = builtIn(index);
        table.set(index, 0, strip);
        sized(index, 8, strip, layout.width, 64);
    }
}

} // namespace kivra::presenter
