#pragma once

// The media player the show drives (`ModuleMPEG`): Qt Multimedia for
// kivra-view and the Linux player, MCI and PlaySound for the Windows player.
// Both take the same calls and give the same "Success" or error text.
#if defined(KIVRA_WIN32)
#include "presenter/win32/ModuleMPEG.h"
#else
#include "presenter/media/ModuleMPEG.h"
#endif
