#pragma once

#include <QImage>
#include <array>

namespace kivra::studio {

// The studio's built-in pictures, by index: 1–8 the default icons of pages
// 1–8, 9 the ring around the photo, 10 the default photo, 11 the stamp on
// the last page of a package. Index 0 and 12 stay empty.
class ResourceImages {
public:
    static constexpr int kRing = 9;
    static constexpr int kDefaultPhoto = 10;
    static constexpr int kHired = 11;
    static constexpr std::array<const char*, 13> kNames = {
        nullptr,    "OVERVIEW",  "AWARDS", "EDUCATION", "EXPERIENCE", "SKILLS", "OBJECTIVE",
        "PERSONAL", "FILMSTRIP", "BORDER", "LOGO",      "HIRED",      nullptr,
    };

    // Decodes every built-in picture; one that is missing stays a null image
    // and draws nothing.
    void LoadResourceImages();
    void ReleaseResourceImages();

    // A null image for an index outside 0–12.
    const QImage& image(int index) const;

private:
    std::array<QImage, 13> images_{};
};

} // namespace kivra::studio
