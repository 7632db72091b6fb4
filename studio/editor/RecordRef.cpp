/*
 * A RecordRef names one record of the document. These functions read a copy of that record, write
 * a replacement back, and tell which page an edit of it is seen on. Page, image and text refs
 * index their vectors with at(), so an index out of range throws std::out_of_range.
 */
#include "RecordRef.h"

namespace kivra::studio {

RecordValue readRecord(const Document& doc, RecordRef ref) {
    switch (ref.kind) {
    case RecordRef::Settings:
        return doc.settings;
    case RecordRef::Personal:
        return doc.personal;
    case RecordRef::Page:
        return doc.pages.at(ref.index);
    case RecordRef::Image:
        return doc.images.at(ref.index);
    case RecordRef::Text:
        return doc.texts.at(ref.index);
    }
    // Reached only for a kind outside the enum; the settings are returned then.
    return doc.settings;
}

void writeRecord(Document& doc, RecordRef ref, const RecordValue& value) {
    switch (ref.kind) {
    case RecordRef::Settings:
        // std::get throws std::bad_variant_access when the value holds another record type, and
        // the record is then left as it was.
        doc.settings = std::get<package::ShowSettings>(value);
        break;
    case RecordRef::Personal:
        doc.personal = std::get<package::PersonalData>(value);
        break;
    case RecordRef::Page:
        doc.pages.at(ref.index) = std::get<PageRecord>(value);
        break;
    case RecordRef::Image:
        doc.images.at(ref.index) = std::get<ImageRecord>(value);
        break;
    case RecordRef::Text:
        doc.texts.at(ref.index) = std::get<TextRecord>(value);
        break;
    }
}

int pageOf(RecordRef ref, const RecordValue& value) {
    switch (ref.kind) {
    case RecordRef::Settings:
        return kSlideShowPage;
    case RecordRef::Personal:
        return 0;
    case RecordRef::Page:
        return ref.index;
    case RecordRef::Image: {
        const auto& image = std::get<ImageRecord>(value);
        // A free slot belongs to no page. An object in use reports the page stored in its own
        // record.
        return inUse(image) ? image.page : -1;
    }
    case RecordRef::Text: {
        const auto& text = std::get<TextRecord>(value);
        return inUse(text) ? text.page : -1;
    }
    }
    // Reached only for a kind outside the enum.
    return -1;
}

} // namespace kivra::studio
