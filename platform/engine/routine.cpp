/*
 * Runs coroutines in reusable slots, each tied to an owning component. start() runs a routine up
 * to its first wait; the awaiters record in its slot when it is due, and resumeDue() resumes it on
 * a later frame. Ending or stopping a routine goes through finish(), which keeps live_ and the
 * owner's count in step and destroys the coroutine.
 */
#include "platform/engine/routine.h"

#include "platform/engine/component.h"
#include "platform/engine/game.h"

namespace gb {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    auto& s = p.scheduler->slots_[p.slot];
    const Time& t = p.scheduler->game_.time();
    s.unscaled = unscaled;
    s.wake = (unscaled ? t.unscaledTime : t.time) + seconds;
    // resumeDue() skips slots stamped with the current frame, so even a zero-second wait lasts
    // until the next one.
    s.frame = t.frameCount;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    auto& s = p.scheduler->slots_[p.slot];
    s.unscaled = false;
    s.wake = -1;  // due next frame
    s.frame = p.scheduler->game_.time().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s.active && s.h) s.h.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint32_t i = slots_.take();
    Slot& s = slots_[i];
    s.h = h;
    s.owner = &owner;
    // A new generation makes ids from the slot's earlier use stale, so stop() ignores them.
    s.gen = s.gen + 1;
    s.active = true;
    s.dead = false;
    s.running = false;
    s.wake = -1;
    s.frame = game_.time().frameCount;
    h.promise().scheduler = this;
    h.promise().slot = i;
    ++live_;
    ++owner.routines_;
    // Built before run(), which may finish the routine or grow slots_ and leave s dangling.
    RoutineId id{i, s.gen};
    run(i);  // up to the first wait
    return id;
}

void RoutineScheduler::run(uint32_t i) {
    slots_[i].running = true;
    Routine::Handle h = slots_[i].h;
    h.resume();
    // `slots_` may have grown while it ran.
    slots_[i].running = false;
    if (h.done() || slots_[i].dead) finish(i);
}

void RoutineScheduler::finish(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.active) return;
    if (s.running) {  // stopped from inside itself: destroyed once it suspends
        s.dead = true;
        return;
    }
    Routine::Handle h = s.h;
    if (s.owner && s.owner->routines_ > 0) --s.owner->routines_;
    s.h = {};
    s.owner = nullptr;
    s.active = false;
    s.dead = false;
    --live_;
    slots_.give(i);
    // Destroyed last: destructors of the coroutine's locals may call back into the scheduler, so
    // the slot is already released and s is no longer used.
    h.destroy();
}

void RoutineScheduler::stop(RoutineId id) {
    if (id.slot < slots_.size() && slots_[id.slot].active && slots_[id.slot].gen == id.gen) finish(id.slot);
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    if (owner.routines_ == 0) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].owner == &owner) finish(i);
}

void RoutineScheduler::clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active) {
            slots_[i].running = false;
            finish(i);
        }
}

void RoutineScheduler::resumeDue() {
    const Time& t = game_.time();
    // Slots appended during the pass lie beyond n; a reused slot is skipped because its frame is
    // the current one.
    const size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.active || s.dead || s.running || s.frame >= t.frameCount) continue;
        double now = s.unscaled ? t.unscaledTime : t.time;
        // A half-second wait begun at time 2.0 has wake 2.5 and is held until now comes within the
        // tolerance of it.
        if (s.wake >= 0 && now + Time::kWakeTolerance < s.wake) continue;
        if (s.wake < 0 && t.timeScale == 0 && !s.unscaled) continue;  // a frame wait needs game time to pass
        run(i);
    }
}

}  // namespace gb
