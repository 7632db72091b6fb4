#pragma once

#include "studio/core/Document.h"

#include <variant>

namespace kivra::studio {

// One record of the document: the unit an edit changes and undo restores.
struct RecordRef {
    enum Kind { Settings, Personal, Page, Image, Text };
    Kind kind = Settings;
    int index = 0; // page number or slot; 0 for settings and personal data
    bool operator==(const RecordRef&) const = default;

    static RecordRef page(int page) { return {Page, page}; }
    static RecordRef image(int slot) { return {Image, slot}; }
    static RecordRef text(int slot) { return {Text, slot}; }
    static RecordRef personal() { return {Personal, 0}; }
    static RecordRef settings() { return {Settings, 0}; }
};

using RecordValue =
    std::variant<package::ShowSettings, package::PersonalData, PageRecord, ImageRecord, TextRecord>;

// A copy of the record `ref` names.
RecordValue readRecord(const Document& doc, RecordRef ref);

// Stores `value` as the record `ref` names; the value's type must be the
// record's.
void writeRecord(Document& doc, RecordRef ref, const RecordValue& value);

// The page an edit of `ref` holding `value` is seen on: the page itself,
// the object's page, the first page for personal data, the slide show for
// the settings. -1 for a free object slot.
int pageOf(RecordRef ref, const RecordValue& value);

} // namespace kivra::studio
