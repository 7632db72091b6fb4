/*
 * Keeps the fixed object slots of a document: finding, counting, filling and freeing slots, with
 * slot 0 of each kind kept as the template. It also reorders a page's objects, whose drawing order
 * is their slot order.
 */
#include "Document.h"

#include "platform/Canvas.h"

namespace kivra::studio {
namespace {

// The search starts at 1 so the template is never handed out, which leaves 0 free to mean "no
// slot".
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

template <class Slots>
int rotateOnPage(Slots& records, int slot, int page, bool toTop) {
    // A slot out of range, the template, or a slot not on this page is returned untouched.
    if (slot < 1 || slot >= static_cast<int>(records.size()) || records[slot].page != page)
        return slot;
    std::vector<int> run; // the page's slots from the selected one outwards
    if (toTop) {
        for (int i = slot; i < static_cast<int>(records.size()); ++i)
            if (records[i].page == page)
                run.push_back(i);
    } else {
        for (int i = slot; i >= 1; --i)
            if (records[i].page == page)
                run.push_back(i);
    }
    if (run.size() < 2)
        return slot;
    // Each record moves one place towards the selected slot; the selected
    // record goes to the far end of the run.
    auto moved = records[run.front()];
    for (std::size_t k = 0; k + 1 < run.size(); ++k)
        records[run[k]] = records[run[k + 1]];
    records[run.back()] = moved;
    return run.back();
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
    // Only the content pages take objects; a 0 from GetArrNo means every slot is full.
    if (page < 1 || page > 7)
        return 0;
    const int slot = GetArrNo(doc, kind);
    if (slot == 0)
        return 0;
    const std::string name = std::to_string(slot);
    if (kind == ImageObject) {
        doc.images[slot] = doc.images[0];
        // Setting the page after the copy is what marks the slot in use; slot 4 is named "image
        // 4".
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
    // The slot is overwritten with its template, which frees it only if the template's page is
    // below 1; out-of-range slots, the template and other kinds are left alone.
    if (kind == ImageObject && slot >= 1 && slot < kImageSlots)
        doc.images[slot] = doc.images[0];
    else if (kind == TextObject && slot >= 1 && slot < kTextSlots)
        doc.texts[slot] = doc.texts[0];
}

void resetPage(Document& doc, int page) {
    if (page < 0 || page >= kPageCount)
        return;
    // The image template's record becomes the page picture, and an empty icon path stands for the
    // built-in icon.
    doc.pages[page].picture = doc.images[0];
    doc.pages[page].iconFile.assign("");
}

int ZOrderArr(Document& doc, ObjectKind kind, int slot, int page, bool toTop) {
    if (kind == ImageObject)
        return rotateOnPage(doc.images, slot, page, toTop);
    if (kind == TextObject)
        return rotateOnPage(doc.texts, slot, page, toTop);
    return slot;
}

int textsInUse(const Document& doc) {
    return slotsInUse(doc.texts);
}

int imagesInUse(const Document& doc) {
    return slotsInUse(doc.images);
}

} // namespace kivra::studio
