// platform/engine/tween.h — value tweens and rotation tweens with Penner's easing functions.
//
// A value tween animates a number from `from` to `to` over `duration` seconds of game time, calls the
// owner's named update operation with each value (the last call gets exactly `to`), then its named
// completion operation. A rotation tween turns an object about a local axis by an angle, optionally looping
// (restart or ping-pong) and after a start delay. Tweens stand still at time scale 0 and end with their
// owner.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/names.h"
#include "platform/engine/slot_pool.h"

namespace gb {

class Game;
class Component;
class Object;

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
// Eased fraction for f in [0, 1] (0 → 0; 1 → 1 up to rounding, except that OutExpo is 1 − 2^(−10 f)).
float ease(Ease e, float f);
// A + (B − A)·ease(f).
inline float ease(Ease e, float a, float b, float f) {
    return a + (b - a) * ease(e, f);
}

enum class Loop : uint8_t { None, Restart, PingPong };

struct TweenId {
    uint32_t slot = 0, gen = 0;
    explicit operator bool() const { return gen != 0; }
};

struct ValueTween {
    float from = 0, to = 1;
    float duration = 1;  // seconds of game time
    Ease ease = Ease::OutExpo;
    std::string_view onUpdate;    // owner's operation taking a float, called every frame with the value
    std::string_view onComplete;  // owner's operation without argument, called once at the end (optional)
    float delay = 0;              // seconds before the first update
};

struct RotationTween {
    Vec3 axis = Vec3::up();  // local axis
    float angle = 360;       // degrees turned over one cycle
    float duration = 1;      // seconds per cycle
    Ease ease = Ease::Linear;
    Loop loop = Loop::None;
    float delay = 0;  // seconds before it starts turning
};

class TweenSystem {
public:
    explicit TweenSystem(Game& game) : game_(game) {}

    // A value tween reporting to `owner`'s named operations.
    TweenId value(Component& owner, const ValueTween& t);
    // A value tween reporting to a function (platform use); `owner` still bounds its life.
    TweenId value(Component& owner, const ValueTween& t, std::function<void(float)> update,
                  std::function<void()> complete = {});
    // Turns `target` from its current local rotation.
    TweenId rotate(Object& target, const RotationTween& t);
    void cancel(TweenId id);
    void cancelAllOf(const Component& owner);
    void cancelAllOn(const Object& target);
    bool running(TweenId id) const;
    size_t count() const { return live_; }
    void reserve(size_t n) { slots_.reserve(n); }

    // Advances every tween by `dt` seconds of game time (the frame loop's tween phase).
    void advance(float dt);

private:
    struct Slot {
        uint32_t gen = 0;
        bool active = false;
        bool rotation = false;
        Handle<Component> owner;
        Handle<Object> target;
        float from = 0, to = 0, duration = 1, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        Name onUpdate, onComplete;
        std::function<void(float)> update;
        std::function<void()> complete;
        Vec3 axis;
        float angle = 0;
        Loop loop = Loop::None;
        bool backwards = false;
        Quat base;
    };
    static Slot valueSlot(Component& owner, const ValueTween& t);
    TweenId alloc(Slot s);
    void release(uint32_t i);
    Game& game_;
    SlotPool<Slot> slots_;
    size_t live_ = 0;
};

}  // namespace gb
