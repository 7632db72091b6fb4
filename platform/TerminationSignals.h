#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kivra::platform {

// Runs `handler` on the event loop when the process is asked to end by a
// signal (SIGINT, SIGTERM, SIGHUP: a terminal closed or a session ended,
// SIGUSR1, SIGUSR2), so that the regular shutdown, which removes the
// working folder, runs instead of the process just ending. The handler
// stays for the whole shutdown: a second signal removes the last-resort
// folder (below) and ends the process at once.
void onTerminationSignals(std::function<void()> handler);

// Whether such a signal has arrived: for steps that run before the event
// loop does, or long enough that they should stop early.
bool terminationRequested();

// The folder a second signal removes before the process ends, with the
// files that may be in it (names only). An empty folder forgets it.
void setLastResortFolder(const QString& folder, const QStringList& files);

} // namespace kivra::platform
