#pragma once

#include "Graphics.h"

#include <array>

namespace kivra::package {
class PackageReader;
}

namespace kivra::presenter {

struct ViewerLayout;

// Indexes of the viewer's pictures in the image table.
enum ImageIndex {
    CentrePicture = 0, // the photo, or the built-in logo
    FirstPageIcon = 1, // 1–8: the page icons in dock order
    IconTile = 9,      // under each page icon
    Ring = 10,         // around the centre picture
    MinimiseButton = 11,
    CloseButton = 12,
    StartButton = 13,
    StopButton = 14,
    PauseButton = 15,
    ForwardButton = 16, // slots 7 and 8; slot 1 of the same index is the background
    Background = 16,
    RewindButton = 17,
    ExitButton = 18,
    StoppedLogo = 23,
    StripBackground = 24,
    StripLight = 25,
    StripDark = 26,
};

// The viewer's pictures, each scaled once at start-up to every size the
// windows draw it at (slots 1–8; slot 0 holds an unscaled copy), so that
// animations only copy pixels. 33 indexes by 9 slots.
class ImageTable {
public:
    const Picture& at(int index, int slot) const;
    void set(int index, int slot, Picture image);
    void clear();

private:
    std::array<std::array<Picture, 9>, 33> images_{};
};

// The built-in picture the viewer knows under each index (empty: none).
const char* builtInImageName(int index);

// Fills the table from the package and the built-in pictures. A photo or
// icon the package does not hold, or holds in a form that does not decode,
// is replaced by the built-in picture of its index; the background is drawn
// only when the package has one.
void fillImageTable(ImageTable& table, const package::PackageReader& package,
                    const ViewerLayout& layout);

// The two halves of filling: what the package decides (background, photo,
// page icons) and what is the same for every package (tiles, ring, buttons,
// logo, control strip).
void fillPackageImages(ImageTable& table, const package::PackageReader& package,
                       const ViewerLayout& layout);
void fillBuiltInImages(ImageTable& table, const ViewerLayout& layout);

} // namespace kivra::presenter
