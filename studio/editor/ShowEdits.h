#pragma once

#include "EditorDocument.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kivra::studio {

// A holding time typed in milliseconds: a whole number from 0 up that fits
// 32 bits, blanks around it allowed; nothing for anything else.
std::optional<std::int32_t> parseHoldingTime(const QString& text);

// Changes the show settings with `change` as one undoable step named `what`.
void editShowSettings(EditorDocument& doc, const QString& what,
                      const std::function<void(package::ShowSettings&)>& change);

// Stores a typed holding time; false (nothing stored) when it is no
// holding time, so that the field can show the stored one again.
bool setHoldingTime(EditorDocument& doc, const QString& text);

} // namespace kivra::studio
