#pragma once

#include <functional>

namespace kivra::presenter {

// What the viewer is doing, shared by the dock, the page window and the
// strips. Everything runs on one thread; the strips change only these
// values, and the running show reacts to them at its next wait step.
enum ShowMode { MenuMode = 0, SlideShowMode = 1, PageViewMode = 2 };
enum PlayState { PageWindowUnloaded = 0, Running = 1, Paused = 2 };
enum StopRequest { NoStop = 0, StopShow = 1, ExitShow = 2 };

struct PresentationState {
    int showMode = MenuMode;
    int playState = PageWindowUnloaded;
    int stopRequest = NoStop;
    int currentPage = 1; // 1–7, the page shown in page view
    // The show ends the page it holds now (a key asked for the next one).
    bool skipPage = false;
};

// How the presentation waits. The real clock hands each wait to the event
// loop (resumeLater) and the sequence goes on from a timer. Tests replace it
// with one that defers nothing, so a wait is done in place: a sleep that only
// moves a virtual time on and a run of scripted events, and a whole show
// takes milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    // Calls `resume` from the event loop after `ms` and returns true; or
    // returns false having done nothing, and the caller waits in place
    // with the two below.
    virtual bool resumeLater(int ms, std::function<void()> resume);
    virtual void sleepMs(int ms) = 0;
    virtual void processEvents() = 0;
};

// The real thing: every wait is a single-shot timer of the event loop, and
// nothing is ever waited for in place.
class EventLoopClock : public Clock {
public:
    bool resumeLater(int ms, std::function<void()> resume) override;

private:
    void sleepMs(int) override {}
    void processEvents() override {}
};

} // namespace kivra::presenter
