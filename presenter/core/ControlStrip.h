#pragma once

#include "ImageTable.h"
#include "Presentation.h"
#include "ViewerLayout.h"

#include <array>
#include <functional>

namespace kivra::presenter {

// The control strip at the bottom of the page scene: during the slide show
// play/pause, stop and exit; in page view previous, next and close.

// The button (1–3) whose normal square strictly contains (x, y), or −1: a
// pointer on any edge of a button is not on it.
int controlButtonAt(const ViewerLayout& layout, int x, int y);

// The image-table index of each button's picture for the current state
// ([1]–[3]; −1 draws nothing there).
std::array<int, 4> controlButtonImages(const PresentationState& state);

// Draws the strip on a clear canvas: its background, then the three buttons,
// `enlarged` (1–3, or 0 for none) at its larger size.
void drawControlStrip(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                      const PresentationState& state, int enlarged);

// What a click on button `button` asks for beyond the state it changes.
enum class StripAction { None, ShowPage, ClosePageView };

// Applies a click on the strip to the state: play/pause, stop and exit set
// PlayState and StopRequest (the running show reacts at its next wait);
// previous and next change CurrentPage (next lowers it: the pages run
// against the document's order), 1–7 round.
StripAction clickControlButton(PresentationState& state, int button);

// A press on button `button` as the strip's window takes it: the click
// applied, then the page it asks for shown through `showPage`, or the page
// view closed through `closePageView`. False when the page view closed: the
// strip is gone and draws nothing more.
bool pressControlButton(PresentationState& state, int button,
                        const std::function<void(int page)>& showPage,
                        const std::function<void()>& closePageView);

} // namespace kivra::presenter
