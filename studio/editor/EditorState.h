#pragma once

#include "studio/core/Document.h"

namespace kivra::studio {

// What is selected: a page itself (number 0) or an image or text object
// (number = its slot).
struct Selection {
    int kind = TitlePageObject; // ObjectKind
    int number = 0;
    bool operator==(const Selection&) const = default;

    bool isObject() const { return kind == ImageObject || kind == TextObject; }
};

// The selection that stands for page `page` itself.
inline Selection pageItself(int page) {
    if (page == 0)
        return {TitlePageObject, 0};
    if (page == kSlideShowPage)
        return {SlideShowObject, 0};
    return {PageObject, 0};
}

// Where the editor stands in the document; never saved.
struct EditorState {
    int currentPage = 0;
    Selection selected;
    int hovered = 0; // the first page's icon under the mouse, 0 for none
};

} // namespace kivra::studio
