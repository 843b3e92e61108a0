// platform/engine/routine.h — timed routines as C++20 coroutines.
//
//     Routine GamePlayScript::countIn() {
//         starttext->setText("3");
//         co_await seconds(1.0);        // game time: stands still at time scale 0
//         co_await nextFrame();
//     }
//     start(countIn());                 // from a component: runs at once up to the first wait
//
// A routine is owned by the component that started it and ends where it stands when that component's object
// is deactivated or destroyed, or its scene is unloaded. Waits resume in the frame loop's routine phase
// (after the updates) and never in the same frame in which they began.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/slot_pool.h"

namespace gb {

class Component;
class Game;
class RoutineScheduler;

// Identifies a started routine, for Component::stop. Zero is "none".
struct RoutineId {
    uint32_t slot = 0, gen = 0;
    explicit operator bool() const { return gen != 0; }
    bool operator==(const RoutineId&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // the game's logic throws nothing
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// co_await seconds(s): resume once `s` seconds of game time have passed (at least one frame later).
struct WaitSeconds {
    double seconds;
    bool unscaled = false;  // count real time instead of game time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds seconds(double s) {
    return {s, false};
}
inline WaitSeconds realSeconds(double s) {
    return {s, true};
}

// co_await nextFrame(): resume in the next frame's routine phase.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() {
    return {};
}

// The running game's routines (one per Game).
class RoutineScheduler {
public:
    explicit RoutineScheduler(Game& game) : game_(game) {}
    ~RoutineScheduler();

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAllOf(const Component& owner);
    void clear();  // ends every routine (the game is shutting down)
    // Resumes every routine that is due (deterministic order).
    void resumeDue();
    size_t running() const { return live_; }
    void reserve(size_t n) { slots_.reserve(n); }

private:
    friend struct WaitSeconds;
    friend struct WaitFrame;
    struct Slot {
        Routine::Handle h;
        Component* owner = nullptr;
        uint32_t gen = 0;
        double wake = 0;     // in game time (or real time when `unscaled`)
        uint64_t frame = 0;  // the frame it last suspended in; never resumed in that frame
        bool unscaled = false;
        bool active = false;   // holds a routine
        bool running = false;  // being resumed right now
        bool dead = false;     // stopped; destroyed once it is not running
    };
    void run(uint32_t slot);
    void finish(uint32_t slot);
    Game& game_;
    SlotPool<Slot> slots_;
    size_t live_ = 0;
};

}  // namespace gb
