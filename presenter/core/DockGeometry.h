#pragma once

#include "Graphics.h"

#include <array>

namespace kivra::presenter {

class ImageTable;
struct ViewerLayout;

// The dock's and the window-button strip's hit tests and pictures, kept
// apart from the windows so that both can be checked without a display.
// Coordinates are the windows' own, which are the screen's: both windows
// cover the whole screen.

// The titles the dock writes under its centre: 0 the owner's name, 1–7 the
// pages, 8 the slide show.
using DockTitles = std::array<Text, 9>;

inline constexpr int kNoDockItem = -1;

// The page icon (1–8) whose normal square holds (x, y), or kNoDockItem. The
// first icon in dock order wins. The square takes its left column but not
// its top row: left ≤ x < left + size, top < y < top + size.
int dockItemAt(const ViewerLayout& layout, int x, int y);

// The window-button strip in the top right corner of a screen `width`
// pixels wide.
enum WindowButton { NoWindowButton = 0, MinimiseWindowButton = 1, CloseWindowButton = 2 };

// Where a button is drawn, normal or enlarged.
Rect windowButtonRect(int screenWidth, int button, bool enlarged);

// The button selected after the pointer moved to (x, y): minimise strictly
// between W − 70 and W − 36, close right of W − 36, both above y = 36;
// anywhere else the selection `current` stays.
int windowButtonAt(int screenWidth, int x, int y, int current);

// Whether the pointer at (x, y) still keeps a highlighted button: the area
// is wider than the buttons (x ≥ W − 70, y < 37), so that a pointer resting
// on a button's edge does not make it flicker.
bool keepsWindowButtonHighlight(int screenWidth, int x, int y);

// The pictures. Each draws over what `canvas` holds; the windows clear
// their canvas first and commit it after.

// The dock at rest: a tile under each page icon, the ring around the centre
// picture, and the owner's name under it.
void drawDockNormal(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                    const DockTitles& titles);

// The dock with icon `hovered` (1–8) enlarged in its place and shown large
// in the centre instead of the centre picture and its ring, with its title
// under it. For any other value, only the icons at their normal size.
void drawDockAction(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                    const DockTitles& titles, int hovered);

// One frame (1–5) of the fly-out: the icons alone, at the frame's places
// and size. Nothing for another frame number.
void drawDockFrame(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                   int frame);

// The minimise and close buttons, the `selected` one (WindowButton)
// enlarged.
void drawWindowButtons(Picture& canvas, const ImageTable& images, int screenWidth, int selected);

} // namespace kivra::presenter
