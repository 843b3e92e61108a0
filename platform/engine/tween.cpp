/*
 * Runs value and rotation tweens out of one table of reused slots. The value() and rotate() calls
 * fill a Slot and pass it to alloc(), which returns an id made of index and generation; advance()
 * then moves each active slot on by the frame's step and releases it when it ends or its owner or
 * target is gone. Callbacks run in the middle of that walk and may start or cancel tweens, so
 * advance() looks its slot up again after an update and frees it before a completion.
 */
#include "platform/engine/tween.h"

#include <cmath>

#include "platform/engine/game.h"

namespace gb {

namespace {
// Four parabolas with the same steepness. Each later branch first shifts f to the middle of its
// own arc, then lifts the arc so that it meets its neighbours. For f = 0.5 the second branch
// applies: 0.5 - 0.5455 = -0.0455, squared and scaled 0.0156, plus 0.75 gives about 0.766.
float outBounce(float f) {
    const float n = 7.5625f, d = 2.75f;
    if (f < 1 / d) return n * f * f;
    if (f < 2 / d) return f -= 1.5f / d, n * f * f + 0.75f;
    if (f < 2.5f / d) return f -= 2.25f / d, n * f * f + 0.9375f;
    return f -= 2.625f / d, n * f * f + 0.984375f;
}
}  // namespace

float ease(Ease e, float f) {
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear:
            return f;
        case Ease::InQuad:
            return f * f;
        case Ease::OutQuad:
            return 1 - (1 - f) * (1 - f);
        // The InOut curves built from powers play the in-curve at double speed and half height,
        // then its mirror image. At f = 0.75 this one gives 1 - 0.5 * 0.5 / 2 = 0.875.
        case Ease::InOutQuad:
            return f < 0.5f ? 2 * f * f : 1 - std::pow(-2 * f + 2, 2.f) / 2;
        case Ease::InCubic:
            return f * f * f;
        case Ease::OutCubic:
            return 1 - std::pow(1 - f, 3.f);
        case Ease::InOutCubic:
            return f < 0.5f ? 4 * f * f * f : 1 - std::pow(-2 * f + 2, 3.f) / 2;
        case Ease::InQuart:
            return f * f * f * f;
        case Ease::OutQuart:
            return 1 - std::pow(1 - f, 4.f);
        case Ease::InOutQuart:
            return f < 0.5f ? 8 * f * f * f * f : 1 - std::pow(-2 * f + 2, 4.f) / 2;
        case Ease::InQuint:
            return f * f * f * f * f;
        case Ease::OutQuint:
            return 1 - std::pow(1 - f, 5.f);
        case Ease::InOutQuint:
            return f < 0.5f ? 16 * std::pow(f, 5.f) : 1 - std::pow(-2 * f + 2, 5.f) / 2;
        case Ease::InSine:
            return 1 - std::cos(f * kPi / 2);
        case Ease::OutSine:
            return std::sin(f * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * f) - 1) / 2;
        case Ease::InExpo:
            // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
            return f == 0 ? 0 : std::pow(2.f, 10 * f - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * f);
        case Ease::InOutExpo:
            if (f == 0 || f == 1) return f;
            return f < 0.5f ? std::pow(2.f, 20 * f - 10) / 2 : (2 - std::pow(2.f, -20 * f + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - f * f);
        case Ease::OutCirc:
            return std::sqrt(1 - (f - 1) * (f - 1));
        case Ease::InOutCirc:
            return f < 0.5f ? (1 - std::sqrt(1 - 4 * f * f)) / 2
                            : (std::sqrt(1 - std::pow(-2 * f + 2, 2.f)) + 1) / 2;
        case Ease::InBack:
            // The back curves leave the range 0 to 1 on purpose of their shape: at f = 0.5 this is
            // 0.338 - 0.425, about -0.088. Receivers of the value must cope with that.
            return c3 * f * f * f - c1 * f * f;
        case Ease::OutBack:
            return 1 + c3 * std::pow(f - 1, 3.f) + c1 * std::pow(f - 1, 2.f);
        case Ease::InOutBack:
            return f < 0.5f ? (std::pow(2 * f, 2.f) * ((c2 + 1) * 2 * f - c2)) / 2
                            : (std::pow(2 * f - 2, 2.f) * ((c2 + 1) * (f * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (f == 0 || f == 1) return f;
            return -std::pow(2.f, 10 * f - 10) * std::sin((f * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (f == 0 || f == 1) return f;
            return std::pow(2.f, -10 * f) * std::sin((f * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (f == 0 || f == 1) return f;
            return f < 0.5f ? -(std::pow(2.f, 20 * f - 10) * std::sin((20 * f - 11.125f) * c5)) / 2
                            : (std::pow(2.f, -20 * f + 10) * std::sin((20 * f - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // An in-bounce is the out-bounce reversed in time and turned upside down.
            return 1 - outBounce(1 - f);
        case Ease::OutBounce:
            return outBounce(f);
        case Ease::InOutBounce:
            return f < 0.5f ? (1 - outBounce(1 - 2 * f)) / 2 : (1 + outBounce(2 * f - 1)) / 2;
    }
    return f;
}

// The old generation is read before the slot is overwritten and raised by one, so ids of the
// slot's earlier tweens no longer match. A new slot's first tween gets generation 1, which keeps 0
// free for "no tween". Taking a slot can grow the table, so pointers to slots held across this
// call may dangle.
TweenId TweenSystem::alloc(Slot s) {
    uint32_t i = slots_.take();
    uint32_t gen = slots_[i].gen + 1;
    slots_[i] = std::move(s);
    slots_[i].gen = gen;
    slots_[i].active = true;
    ++live_;
    return {i, gen};
}

// The active test keeps an index from entering the free list twice. Clearing the functions frees
// what they captured now rather than at the slot's next use; the generation stays for alloc() to
// count on from.
void TweenSystem::release(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.active) return;
    s.active = false;
    s.update = nullptr;
    s.complete = nullptr;
    --live_;
    slots_.give(i);
}

TweenSystem::Slot TweenSystem::valueSlot(Component& owner, const ValueTween& t) {
    Slot s;
    s.owner = Handle<Component>(&owner);
    s.from = t.from;
    s.to = t.to;
    s.duration = t.duration;
    s.delay = t.delay;
    s.ease = t.ease;
    return s;
}

// An empty name means no call. A name the owner's class lacks is only logged: the tween still
// starts and runs its full time.
TweenId TweenSystem::value(Component& owner, const ValueTween& t) {
    Slot s = valueSlot(owner, t);
    s.onUpdate = t.onUpdate.empty() ? Name{} : intern(t.onUpdate);
    s.onComplete = t.onComplete.empty() ? Name{} : intern(t.onComplete);
    const ClassInfo& ci = owner.classInfo();
    for (Name n : {s.onUpdate, s.onComplete})
        if (n && !ci.findOp(n))
            game_.log().f("tween: %s has no operation %s", ci.name().c_str(), text(n).c_str());
    return alloc(std::move(s));
}

TweenId TweenSystem::value(Component& owner, const ValueTween& t, std::function<void(float)> update,
                           std::function<void()> complete) {
    Slot s = valueSlot(owner, t);
    s.update = std::move(update);
    s.complete = std::move(complete);
    return alloc(std::move(s));
}

// The start rotation is kept as `base`, and each step is computed from it rather than added to the
// last one. Rounding does not build up, but other changes to the object's local rotation are
// overwritten while it turns.
TweenId TweenSystem::rotate(Object& target, const RotationTween& t) {
    Slot s;
    s.rotation = true;
    s.target = target.ref();
    s.axis = t.axis;
    s.angle = t.angle;
    s.duration = t.duration;
    s.ease = t.ease;
    s.loop = t.loop;
    s.delay = t.delay;
    s.base = target.localRotation();
    return alloc(std::move(s));
}

void TweenSystem::cancel(TweenId id) {
    if (id.slot < slots_.size() && slots_[id.slot].active && slots_[id.slot].gen == id.gen) release(id.slot);
}

// Rotation tweens have no owner component and are passed over here; cancelAllOn() ends those by
// their target.
void TweenSystem::cancelAllOf(const Component& owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && !slots_[i].rotation && slots_[i].owner.get() == &owner) release(i);
}

void TweenSystem::cancelAllOn(const Object& target) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].rotation && slots_[i].target.get() == &target) release(i);
}

bool TweenSystem::running(TweenId id) const {
    return id.slot < slots_.size() && slots_[id.slot].active && slots_[id.slot].gen == id.gen;
}

void TweenSystem::advance(float dt) {
    if (dt <= 0) return;
    // The count is fixed before any callback runs. A tween started in a newly added slot waits for
    // the next call, while one placed in a reused slot further along is still advanced in this
    // one.
    const size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        if (!slots_[i].active) continue;
        Slot* s = &slots_[i];
        float step = dt;
        if (s->delay > 0) {
            s->delay -= step;
            if (s->delay > 0) continue;
            // With 0.010 s of delay left and a step of 0.016 s, the delay becomes -0.006 and the
            // tween moves on by 0.006 s.
            step = -s->delay;  // the rest of this frame counts
            s->delay = 0;
        }
        s->elapsed += step;
        if (s->rotation) {
            Object* o = s->target.get();
            if (!o) {
                release(i);
                continue;
            }
            // Keeps the division below defined for a zero duration.
            float cycle = s->duration > 0 ? s->duration : 1e-6f;
            bool done = false;
            // Takes off whole cycles and carries the remainder over, so loops keep time on long
            // frames. With a cycle of 1 s, an elapsed 2.25 s becomes 0.25 s, and ping-pong flips
            // twice and is going forwards again.
            while (s->elapsed + float(Time::kWakeTolerance) >= cycle) {
                if (s->loop == Loop::None) {
                    s->elapsed = cycle;
                    done = true;
                    break;
                }
                s->elapsed -= cycle;
                if (s->loop == Loop::PingPong) s->backwards = !s->backwards;
            }
            float f = s->elapsed / cycle;
            // Time is mirrored before easing, so the way back retraces the way out.
            if (s->backwards) f = 1 - f;
            o->setLocalRotation(s->base * Quat::angleAxis(s->angle * ease(s->ease, f), s->axis));
            if (done) release(i);
            continue;
        }
        Handle<Component> ownerRef = s->owner;
        Component* owner = ownerRef.get();
        if (!owner) {
            release(i);
            continue;
        }
        bool last = s->duration <= 0 || s->elapsed + float(Time::kWakeTolerance) >= s->duration;
        // The last value is `to` itself, since a curve such as OutExpo stops near 0.999. It also
        // avoids dividing by a zero duration.
        float v = last ? s->to : ease(s->ease, s->from, s->to, s->elapsed / s->duration);
        uint32_t gen = s->gen;
        if (s->update)
            s->update(v);
        else if (s->onUpdate)
            owner->callOp(s->onUpdate, v);
        s = &slots_[i];  // the callback may have started tweens
        // The generation tells this tween from another that took over its slot after the update
        // cancelled it.
        if (!s->active || s->gen != gen || !last) continue;
        // The completion is moved out and the slot freed first, so the callback can start a tween
        // in this very slot. A named completion resolves the owner again, because the update may
        // have destroyed it.
        auto complete = std::move(s->complete);
        Name onComplete = s->onComplete;
        release(i);
        if (complete)
            complete();
        else if (onComplete && (owner = ownerRef.get()))
            owner->callOp(onComplete);
    }
}

}  // namespace gb
