#pragma once

// The pictures, words and drawing the shared presenter logic works with.
// The logic (layout, dock geometry, control strip, image table, the show)
// is plain C++ written against these names; each platform supplies them:
//
// - `Picture`: a picture, null by default (isNull, width, height); a canvas
//   is a Picture drawn on;
// - `Text`: words (isEmpty, trimmed, left, +);
// - `Rect` (x, y, width, height; left, top) and `TextBox` (the same in
//   fractions) for places;
// - `Colour`: 0xAARRGGBB;
// - `TextStyle`: how viewer text looks (font, size, style bits, alignments,
//   colour, shadow);
// - `kAntiAliasHint`: the rendering hint of anti-aliased text;
// - `MediaWindow`: where a video's pictures would go;
// - `CanvasPainter`: draws on one canvas while it lives: drawPicture (at its
//   own size), drawCaption (the windows' captions), drawText (viewer text,
//   trimmed at both ends, wrapped and aligned in a box), fillRoundedRect;
// - `sizedPicture`, `roundCut`, `decodePicture` (package bytes decoded for
//   drawing at most a given size, nothing larger than a canvas) and
//   `builtInPicture` (a picture the program carries, by name).
//
// Qt gives them to kivra-view and the Linux player; the Windows player's
// come from GDI+.
#if defined(KIVRA_WIN32)
#include "presenter/win32/Win32Graphics.h"
#else
#include "QtGraphics.h"
#endif
