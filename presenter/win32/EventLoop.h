#pragma once

#include <functional>

namespace kivra::presenter::win32 {

// The player's one event loop: the thread's message loop. Everything waits
// by asking it to call back later; nothing waits in place.

// Calls `call` from the message loop after `ms` (0: as soon as the messages
// already queued are handled).
void runLater(int ms, std::function<void()> call);

// Runs the message loop until quit(); returns the exit code.
int run();
void quit(int exitCode);

} // namespace kivra::presenter::win32
