#pragma once

#include "ObjectRecords.h"
#include "package/Records.h"

#include <array>
#include <string>
#include <vector>

namespace kivra::studio {

inline constexpr int kPageCount = 9;   // page 0 title, 1–7 content, 8 slide show
inline constexpr int kImageSlots = 33; // slot 0 is the image template
inline constexpr int kTextSlots = 129; // slot 0 is the text template
inline constexpr int kSlideShowPage = 8;

// What is selected, or what kind of object is meant.
enum ObjectKind : int {
    PageObject = 0,
    ImageObject = 1,
    TextObject = 2,
    TitlePageObject = 3,
    SlideShowObject = 4,
};

// The one résumé the studio edits: records exactly as the project file holds
// them. A plain value: copy it, compare it. Where the editor stands (page,
// selection, file) is the editor's, not the document's.
struct Document {
    package::ShowSettings settings;
    package::PersonalData personal;
    std::array<PageRecord, kPageCount> pages{};
    // Slots 0 to 32 and 0 to 128; slot 0 of each is the template new
    // objects are copied from. Kept on the heap: texts alone are half a megabyte.
    std::vector<ImageRecord> images = std::vector<ImageRecord>(kImageSlots);
    std::vector<TextRecord> texts = std::vector<TextRecord>(kTextSlots);

    bool operator==(const Document&) const = default;
};

// Pages may be 1 to 16384 pixels a side and no larger in all than the
// largest canvas (16 M pixels); anything else is refused when typed or read.
bool isValidPageSize(int width, int height);
// The rule above in words, for messages.
std::string pageSizeLimitsText();

// An object slot holds an object when its page is 1 or more; any other
// value marks it free. Counting, saving and slot search all ask this.
template <class ObjectRecord>
constexpr bool inUse(const ObjectRecord& record) {
    return record.page >= 1;
}

// The lowest free slot from 1 up for an image (`iType` 1) or a text
// (`iType` 2), or 0 when every slot is in use.
int GetArrNo(const Document& doc, int iType);

// Adds an image or text object on `page` (1 to 7), copied from its template
// and named "image N" / "text N" after its slot. Returns the slot, or 0 when
// the page holds no objects or every slot is taken.
int createObject(Document& doc, ObjectKind kind, int page);

// Frees the slot of an image or text object.
void deleteObject(Document& doc, ObjectKind kind, int slot);

// Gives page `page` the template's picture and the built-in icon again.
void resetPage(Document& doc, int page);

// Moves image or text `slot` of page `page` above (`toTop`) or below all
// other objects of its kind on that page by rotating the page's records of
// that kind between the slot and the last (first) one; drawing follows slot
// order. Returns the slot the object ends in (unchanged when it is alone,
// or for any other kind).
int ZOrderArr(Document& doc, ObjectKind kind, int slot, int page, bool toTop);

// Objects in use, as the project file counts them.
int textsInUse(const Document& doc);
int imagesInUse(const Document& doc);

} // namespace kivra::studio
