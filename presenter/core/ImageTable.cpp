#include "ImageTable.h"

#include "ViewerLayout.h"
#include "package/PackageReader.h"

#include <algorithm>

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

// Built-in pictures are decoded once per process: the photo's fallback and
// the logo share one, and a viewer that fills its table again (or a test
// that fills many) decodes nothing twice.
const Picture& builtIn(int index) {
    static const auto decoded = [] {
        std::array<Picture, kNames.size()> pictures;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i])
                pictures[i] = builtInPicture(kNames[i]);
        return pictures;
    }();
    static const Picture none;
    return index >= 0 && index < int(decoded.size()) ? decoded[std::size_t(index)] : none;
}

// The package's picture at `entry` when it is there and decodes, decoded
// for drawing at most `drawn` large. No window is larger than a canvas: a
// picture beyond that is refused before it is decoded (the built-in one or
// nothing shows instead), so a small file cannot claim gigabytes.
Picture fromPackage(const package::PackageReader& package, int entry, int drawnWidth,
                    int drawnHeight) {
    if (!package.hasEntry(entry))
        return {};
    const auto bytes = package.readEntry(entry);
    return bytes.ok() ? decodePicture(bytes.value(), drawnWidth, drawnHeight) : Picture();
}

void setSized(ImageTable& table, int index, int slot, const Picture& source, int w, int h) {
    table.set(index, slot, sizedPicture(source, w, h));
}

} // namespace

const Picture& ImageTable::at(int index, int slot) const {
    static const Picture none;
    if (index < 0 || index >= 33 || slot < 0 || slot >= 9)
        return none;
    return images_[std::size_t(index)][std::size_t(slot)];
}

void ImageTable::set(int index, int slot, Picture image) {
    if (index >= 0 && index < 33 && slot >= 0 && slot < 9)
        images_[std::size_t(index)][std::size_t(slot)] = std::move(image);
}

void ImageTable::clear() {
    for (auto& row : images_)
        row.fill(Picture());
}

const char* builtInImageName(int index) {
    return index >= 0 && index < int(kNames.size()) ? kNames[std::size_t(index)] : nullptr;
}

void fillPackageImages(ImageTable& table, const package::PackageReader& package,
                       const ViewerLayout& layout) {
    const Picture background =
        fromPackage(package, package::kBackgroundEntry, layout.width, layout.height);
    if (!background.isNull())
        setSized(table, Background, 1, background, layout.width, layout.height);

    Picture photo =
        package.header().directory.entries[package::kPhotoEntry].kind == package::PictureEntry
            ? fromPackage(package, package::kPhotoEntry, 128, 128)
            : Picture();
    if (photo.isNull())
        photo = builtIn(StoppedLogo);
    // Shown inside the round ring: its corners would stick out past it.
    table.set(CentrePicture, 8, roundCut(sizedPicture(photo, 128, 128)));

    const int largestIcon = *std::max_element(layout.iconSizes.begin(), layout.iconSizes.end());
    for (int i = FirstPageIcon; i <= 8; ++i) {
        Picture icon =
            package.header().directory.entries[std::size_t(i)].kind == package::PictureEntry
                ? fromPackage(package, i, largestIcon, largestIcon)
                : Picture();
        if (icon.isNull())
            icon = builtIn(i);
        for (int slot = 1; slot <= 8; ++slot)
            setSized(table, i, slot, icon, layout.iconSizes[std::size_t(slot)],
                     layout.iconSizes[std::size_t(slot)]);
    }
}

void fillBuiltInImages(ImageTable& table, const ViewerLayout& layout) {
    for (int slot = 1; slot <= 8; ++slot)
        setSized(table, IconTile, slot, builtIn(IconTile), layout.iconSizes[std::size_t(slot)],
                 layout.iconSizes[std::size_t(slot)]);

    setSized(table, Ring, 1, builtIn(Ring), 144, 144);
    for (int index : {MinimiseButton, CloseButton}) {
        setSized(table, index, 8, builtIn(index), 32, 32);
        setSized(table, index, 7, builtIn(index), 36, 36);
    }
    for (int index = StartButton; index <= ExitButton; ++index) {
        setSized(table, index, 8, builtIn(index), 48, 48);
        setSized(table, index, 7, builtIn(index), 56, 56);
    }
    setSized(table, StoppedLogo, 8, builtIn(StoppedLogo), 140, 140);
    setSized(table, StoppedLogo, 7, builtIn(StoppedLogo), 280, 280);
    for (int index = StripBackground; index <= StripDark; ++index) {
        table.set(index, 0, builtIn(index));
        setSized(table, index, 8, builtIn(index), layout.width, 64);
    }
}

void fillImageTable(ImageTable& table, const package::PackageReader& package,
                    const ViewerLayout& layout) {
    fillPackageImages(table, package, layout);
    fillBuiltInImages(table, layout);
}

} // namespace kivra::presenter
