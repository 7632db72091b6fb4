/*
 * Converts between page numbers and tab-strip positions, and steps through the positions
 * cyclically.
 */
#include "TabMapping.h"

namespace kivra::studio {

int GetTabIndex(int iArrTab) {
    if (iArrTab == 0)
        return 1;
    if (iArrTab >= 1 && iArrTab <= 7)
        return 9 - iArrTab;
    if (iArrTab == 8)
        return 9;
    return 0;
}

int pageOfTab(int position) {
    if (position == 1)
        return 0;
    // This is the inverse of GetTabIndex: position 2 gives page 7, and position 8 gives page 1.
    if (position >= 2 && position <= 8)
        return 9 - position;
    if (position == 9)
        return 8;
    return -1;
}

int previousTab(int position) {
    return position <= 1 ? kTabCount : position - 1;
}

int nextTab(int position) {
    return position >= kTabCount ? 1 : position + 1;
}

} // namespace kivra::studio
