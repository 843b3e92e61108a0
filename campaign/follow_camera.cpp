/*
 * Keeps a camera behind and above its target, with both callbacks going through place(): Start
 * jumps straight there with a blend of 1, and LateUpdate closes part of the remaining gap each
 * frame.
 */
#include "campaign/follow_camera.h"

#include <cmath>

#include "core/driven_vehicle.h"

namespace gb {

void FollowCamera::describe(ClassInfo& c) {
    c.field("distance", &FollowCamera::distance);
    c.field("height", &FollowCamera::height);
}

void FollowCamera::Start() {
    place(1);
}

void FollowCamera::LateUpdate() {
    const float dt = game().time().unscaledDeltaTime;
    // The share closed depends on elapsed time, not on frame count: stiffness 6 over 1/60 s gives
    // 1 - e^-0.1, about 9.5% of the gap.
    place(1 - std::exp(-stiffness * dt));
}

void FollowCamera::place(float blend) {
    Object* t = target.get();
    if (!t) t = drivenVehicle(game());
    if (!t) return;
    Vec3 f = t->forward();
    f.y = 0;
    // A target pointing straight up or down has no horizontal heading to normalise, so world
    // forward stands in.
    f = f.lengthSq() > 1e-6f ? f.normalized() : Vec3::forward();
    const Vec3 want = t->position() - f * distance + Vec3{0, height, 0};
    Object& me = object();
    const Vec3 pos = lerp(me.position(), want, blend);
    const Vec3 look = t->position() + f * lookAhead + Vec3{0, 1, 0};
    me.setPose(pos, Quat::lookRotation(look - pos));
}

}  // namespace gb
