/*
 * Shows the keys overlay: the panel is drawn on the cleared canvas and committed, then the window
 * is shown and raised.
 */
#include "FrmKeys.h"

#include "core/KeysPanel.h"

namespace kivra::presenter {

FrmKeys::FrmKeys(const QRect& screen) : LayeredWindow(nullptr) {
    IniForm(screen);
    CreateGraphic();
}

void FrmKeys::showKeys() {
    RestoreGDIPlus();
    drawKeysPanel(canvas(), width(), height());
    CommitLayer();
    show();
    raise();
}

} // namespace kivra::presenter
