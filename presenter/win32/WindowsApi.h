#pragma once

// The system headers the Windows player uses, in the order they need:
// windows.h first; GDI+ wants min and max, which NOMINMAX keeps out of it.
// clang-format off
#include <windows.h>
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>
#include <mmsystem.h>
#include <shlwapi.h>
// clang-format on
