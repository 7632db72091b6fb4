#pragma once

#include <functional>

namespace kivra::platform {

// Runs `handler` on the event loop when the process gets SIGINT or SIGTERM,
// so that the regular shutdown (which removes the working folder) runs
// instead of the process just ending.
void onTerminationSignals(std::function<void()> handler);

} // namespace kivra::platform
