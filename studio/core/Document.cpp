#include "Document.h"

#include "platform/Canvas.h"

namespace kivra::studio {
namespace {

template <class Slots>
int lowestFreeSlot(const Slots& records) {
    for (int i = 1; i < static_cast<int>(records.size()); ++i)
        if (!inUse(records[i]))
            return i;
    return 0;
}

template <class Slots>
int slotsInUse(const Slots& records) {
    int count = 0;
    for (std::size_t i = 1; i < records.size(); ++i)
        if (inUse(records[i]))
            ++count;
    return count;
}

} // namespace

bool isValidPageSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= platform::kLargestCanvasSide &&
           height <= platform::kLargestCanvasSide &&
           qint64(width) * height <= platform::kLargestCanvasArea;
}

std::string pageSizeLimitsText() {
    return "each side 1 to " + std::to_string(platform::kLargestCanvasSide) + " pixels, at most " +
           std::to_string(platform::kLargestCanvasArea) + " pixels in all";
}

int GetArrNo(const Document& doc, int iType) {
    if (iType == ImageObject)
        return lowestFreeSlot(doc.images);
    if (iType == TextObject)
        return lowestFreeSlot(doc.texts);
    return 0;
}

int createObject(Document& doc, ObjectKind kind, int page) {
    if (page < 1 || page > 7)
        return 0;
    const int slot = GetArrNo(doc, kind);
    if (slot == 0)
        return 0;
    const std::string name = std::to_string(slot);
    if (kind == ImageObject) {
        doc.images[slot] = doc.images[0];
        doc.images[slot].page = page;
        doc.images[slot].name.assign("image " + name);
    } else {
        doc.texts[slot] = doc.texts[0];
        doc.texts[slot].page = page;
        doc.texts[slot].name.assign("text " + name);
    }
    return slot;
}

void deleteObject(Document& doc, ObjectKind kind, int slot) {
    if (kind == ImageObject && slot >= 1 && slot < kImageSlots)
        doc.images[slot] = doc.images[0];
    else if (kind == TextObject && slot >= 1 && slot < kTextSlots)
        doc.texts[slot] = doc.texts[0];
}

void resetPage(Document& doc, int page) {
    if (page < 0 || page >= kPageCount)
        return;
    doc.pages[page].picture = doc.images[0];
    doc.pages[page].iconFile.assign("");
}

int textsInUse(const Document& doc) {
    return slotsInUse(doc.texts);
}

int imagesInUse(const Document& doc) {
    return slotsInUse(doc.images);
}

} // namespace kivra::studio
