#pragma once

#include "Graphics.h"

namespace kivra::presenter {

// The panel F1 brings up over any scene: the keys the viewer answers
// (keyCommand), in the middle of a `width` × `height` canvas.
void drawKeysPanel(Picture& canvas, int width, int height);

} // namespace kivra::presenter
