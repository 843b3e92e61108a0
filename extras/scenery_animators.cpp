/*
 * Animates scenery in two ways: some components set an offset, timer or rotation in every Update,
 * while the tween ones hand a rotation to the engine once in Start. The scrollers compute their
 * offset from total game time, so changing scrollSpeed midway makes the texture jump;
 * SetScrollSpeed and Rotate add up frame steps and carry on smoothly.
 */
#include "extras/scenery_animators.h"

#include <cmath>

#include "platform/scene/mesh.h"

namespace gb {

float wrapOffset(double v) {
    // Taking the floor wraps negative values upwards: −0.25 becomes 0.75, so WaterMove's backward
    // scroll stays continuous.
    const float f = static_cast<float>(v - std::floor(v));
    return f >= 0 && f < 1 ? f : 0;  // just below 1 rounds up to 1 as a float; a non-finite input gives 0
}

void WaterMove::describe(ClassInfo& c) {
    c.field("scrollSpeed", &WaterMove::scrollSpeed);
}

void WaterMove::Start() {
    rend = get<MeshRenderer>();
}

void WaterMove::Update() {
    if (MeshRenderer* r = rend.get())
        r->material().setTextureOffset("_MainTex", {wrapOffset(-game().time().time * scrollSpeed), 0});
}

void boosScroolUv::describe(ClassInfo& c) {
    c.field("scrollSpeed", &boosScroolUv::scrollSpeed);
}

void boosScroolUv::Update() {
    if (rend) rend->setTextureOffset("_MainTex", {0, wrapOffset(game().time().time * scrollSpeed)});
}

void CurveScrool::describe(ClassInfo& c) {
    c.field("scrollSpeed", &CurveScrool::scrollSpeed);
}

void CurveScrool::Update() {
    if (rend) rend->setTextureOffset("_MainTex", {wrapOffset(game().time().time * scrollSpeed), 0});
}

void SetScrollSpeed::describe(ClassInfo& c) {
    c.field("flipDirection", &SetScrollSpeed::flipDirection);
    c.field("speed", &SetScrollSpeed::speed);
    c.reading<SetScrollSpeed>("timer", [](const SetScrollSpeed& s) { return Value::of(s.timer); });
}

void SetScrollSpeed::Update() {
    const double next = timer + double(game().time().deltaTime) * (flipDirection ? -speed : speed);
    // Wrapping is done in whole periods, so a flipped timer that passes below 0 continues from
    // just under kEnvTimerPeriod.
    timer = wrapOffset(next / kEnvTimerPeriod) * kEnvTimerPeriod;
    if (auto* r = get<MeshRenderer>()) r->material().setFloat("_EnvTimer", timer);
}

void Rotate::describe(ClassInfo& c) {
    c.field("speed", &Rotate::speed);
}

void Rotate::Start() {
    // One draw scales all three axes, as if the spin had already run that long: 90 degrees per
    // second and 0.5 give 45 degrees.
    object().rotate(speed * game().shared<SceneryRandom>().random.value());
}

void Rotate::Update() {
    object().rotate(speed * game().time().deltaTime);
}

void Rotate1::Start() {
    game().tweens().rotate(object(), {Vec3::forward(), 360, 6, Ease::InOutQuad, Loop::PingPong, 0.4f});
}

void Rotate2::Start() {
    game().tweens().rotate(object(), {Vec3::forward(), 360, 6, Ease::InOutQuad, Loop::Restart, 0});
}

void RotateSample1::Start() {
    game().tweens().rotate(object(), {Vec3::forward(), 270, 3, Ease::InOutQuad, Loop::PingPong, 0.4f});
}

}  // namespace gb
