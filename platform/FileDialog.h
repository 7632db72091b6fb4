#pragma once

#include <QString>

class QWidget;

namespace kivra::platform {

inline constexpr int kMaxDialogPath = 260;

// Asks for a file to write (`saveMode`) or an existing file to read, with
// the title and the "shown|pattern|…" filter given; returns the chosen full
// path, or an empty string when the user cancels. The dialog is the same on
// every platform; it starts with the focus in the name field, accepts a
// typed absolute path, and never asks about overwriting itself (the caller
// asks once it knows the final name). An initial name longer than the
// classic path limit is refused with a message.
QString FileDialog(QWidget* owner, bool saveMode, const QString& title, const QString& filter,
                   const QString& initialName = {}, const QString& defaultExtension = {},
                   const QString& initialFolder = {});

} // namespace kivra::platform
