#pragma once

#include <QIcon>

namespace kivra::studio {

// The picture of the toolbar button for command code `code`, drawn in the
// studio's own simple line style; a null icon for codes without a button.
QIcon toolbarIcon(int code);

} // namespace kivra::studio
