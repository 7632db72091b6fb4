#pragma once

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
};

// How the presentation waits: sleeping in short steps and letting events
// run in between. Tests replace it to run a whole show in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleepMs(int ms) = 0;
    virtual void processEvents() = 0;
};

// The real thing: the thread sleeps, then the event loop runs what queued.
class EventLoopClock : public Clock {
public:
    void sleepMs(int ms) override;
    void processEvents() override;
};

} // namespace kivra::presenter
