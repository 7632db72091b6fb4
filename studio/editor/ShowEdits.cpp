/*
 * Typed holding times are checked before they are stored. Every change to the show settings goes
 * through EditorDocument::edit as one undoable step.
 */
#include "ShowEdits.h"

#include "FrameGeometry.h"

namespace kivra::studio {

std::optional<std::int32_t> parseHoldingTime(const QString& text) {
    const auto value = parsePosition(text); // a whole 32-bit number
    // A negative time is refused just like unreadable text, so setHoldingTime stores nothing for
    // it.
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

void editShowSettings(EditorDocument& doc, const QString& what,
                      const std::function<void(package::ShowSettings&)>& change) {
    package::ShowSettings settings = doc.document().settings;
    change(settings);
    doc.edit(RecordRef::settings(), settings, what);
}

bool setHoldingTime(EditorDocument& doc, const QString& text) {
    const auto time = parseHoldingTime(text);
    if (!time)
        return false;
    editShowSettings(doc, QObject::tr("Holding Time"),
                     [&](package::ShowSettings& s) { s.holdingTime = *time; });
    return true;
}

} // namespace kivra::studio
