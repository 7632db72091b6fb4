#pragma once

#include "Presentation.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace kivra::presenter {

// A paced sequence: a coroutine that starts when called, runs until a wait
// the clock defers, and goes on from the event loop when that wait is over,
// so that no handler stays on the stack while the sequence waits. A sequence
// that awaits another goes on when the other has ended.
//
// Destroying the Task ends the sequence where it stands, with every sequence
// it awaits; the wait it was in then resumes nothing. A Task must not be
// destroyed or replaced from inside its own sequence.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Kept until the Task goes, handing over to the awaiting sequence.
        struct Handover {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<>
            await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                if (const std::coroutine_handle<> next = self.promise().continuation)
                    return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Handover final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    void reset() {
        if (handle_)
            std::exchange(handle_, {}).destroy();
    }

    // co_await: goes on at once when the sequence has already ended.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
    }
    void await_resume() const noexcept {}

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

// One wait of a sequence on a Clock: deferred to the event loop when the
// clock can, else done in place by sleeping and/or running events.
class ClockWait {
public:
    enum class Kind { Sleep, SleepThenEvents, Events };

    ClockWait(Clock& clock, int ms, Kind kind) : clock_(clock), ms_(ms), kind_(kind) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        // Lives in the waiting frame: destroying the frame disarms the resume.
        const std::weak_ptr<const char> alive = alive_;
        if (clock_.resumeLater(ms_, [waiting, alive] {
                if (!alive.expired())
                    waiting.resume();
            }))
            return true;
        if (kind_ != Kind::Events)
            clock_.sleepMs(ms_);
        if (kind_ != Kind::Sleep)
            clock_.processEvents();
        return false;
    }
    void await_resume() const noexcept {}

private:
    Clock& clock_;
    int ms_;
    Kind kind_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

// A place where a sequence waits until something outside it lets it go on:
// the dock waiting for the slide show it started to end. The sequence is
// let go from the event loop when the clock can defer, else at once. The
// WaitPoint must outlive the sequences that wait at it.
class WaitPoint {
public:
    class Waiting {
    public:
        explicit Waiting(WaitPoint& point) : point_(point) {}
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
        // The frame that waits here is gone: nothing to let go any more.
        ~Waiting() {
            if (point_.alive_ == alive_) {
                point_.waiting_ = {};
                point_.alive_.reset();
            }
        }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) {
            point_.waiting_ = waiting;
            point_.alive_ = alive_;
        }
        void await_resume() const noexcept {}

    private:
        WaitPoint& point_;
        std::shared_ptr<const char> alive_ = std::make_shared<const char>();
    };

    Waiting wait() { return Waiting(*this); }
    bool isWaiting() const { return bool(waiting_); }
    // Lets the waiting sequence, if any, go on.
    void release(Clock& clock) {
        const std::coroutine_handle<> waiting = std::exchange(waiting_, {});
        const std::weak_ptr<const char> alive = std::exchange(alive_, {});
        if (!waiting)
            return;
        const auto resume = [waiting, alive] {
            if (!alive.expired())
                waiting.resume();
        };
        if (!clock.resumeLater(0, resume))
            resume();
    }

private:
    std::coroutine_handle<> waiting_;
    std::shared_ptr<const char> alive_;
};

// A frame that stays on screen for `ms`; a clock that cannot defer sleeps.
inline ClockWait holdFrame(Clock& clock, int ms) {
    return {clock, ms, ClockWait::Kind::Sleep};
}
// A wait of `ms` with events handled at its end.
inline ClockWait waitStep(Clock& clock, int ms) {
    return {clock, ms, ClockWait::Kind::SleepThenEvents};
}
// Lets what has queued run (painting, input) before going on.
inline ClockWait letEventsRun(Clock& clock) {
    return {clock, 0, ClockWait::Kind::Events};
}

} // namespace kivra::presenter
