#pragma once

#include "package/FixedText.h"

#include <QString>

namespace kivra::studio {

// A fixed-width field as the user sees it: CutAtNull applied.
template <std::size_t N>
QString fieldText(const package::FixedText<N>& field) {
    return QString::fromStdString(field.text());
}

// A fixed-width field as stored, up to its first NUL: blanks kept.
template <std::size_t N>
QString storedFieldText(const package::FixedText<N>& field) {
    return QString::fromStdString(field.storedText());
}

// Stores `text` in a fixed-width field: Windows-1252, cut at the width,
// padded with spaces.
template <std::size_t N>
void setFieldText(package::FixedText<N>& field, const QString& text) {
    field.assign(text.toStdString());
}

} // namespace kivra::studio
