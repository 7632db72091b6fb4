#pragma once

namespace kivra::studio {

// The tab strip lists the pages in an order of its own: position 1 is the
// first page (page 0), positions 2 to 8 are pages 7 down to 1, position 9 is
// the slide show (page 8). Every crossing between the strip and the
// document goes through these.
inline constexpr int kTabCount = 9;

// The tab position (1–9) of page `iArrTab`, or 0 for a number that is no page.
int GetTabIndex(int iArrTab);

// The page (0–8) shown by tab `position`, or -1 for no position.
int pageOfTab(int position);

// The positions before and after `position`, cyclically: before 1 comes 9,
// after 9 comes 1.
int previousTab(int position);
int nextTab(int position);

} // namespace kivra::studio
