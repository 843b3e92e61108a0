// extras/scenery_animators.h — small components that make the scenery move: scrolling textures, a shader
// timer, spinning props and props swinging on rotation tweens.
//
// Scrolling offsets are game time × speed wrapped into [0, 1): the same picture as the unwrapped value
// (the textures repeat every whole unit), without losing precision over hours of play. All of them stand
// still at time scale 0 and sit at offset (0, 0) at game time 0.
#pragma once

#include <memory>

#include "platform/engine/game.h"
#include "platform/scene/material.h"

namespace gb {

class MeshRenderer;

// v wrapped into [0, 1).
float wrapOffset(double v);

// Scrolls "_MainTex" of the renderer's own material along −u: water surfaces sharing a material scroll
// independently.
class WaterMove final : public Component {
    GB_COMPONENT(WaterMove)
    static void describe(ClassInfo& c);

    float scrollSpeed = 0.5f;   // texture units per second
    Handle<MeshRenderer> rend;  // the renderer on the same object (taken when it starts)

    void Start() override;
    void Update() override;
};

// Scrolls "_MainTex" of a shared material along v: every object using it scrolls together (boost pads).
class boosScroolUv final : public Component {
    GB_COMPONENT(boosScroolUv)
    static void describe(ClassInfo& c);

    float scrollSpeed = 0.5f;        // texture units per second
    std::shared_ptr<Material> rend;  // the shared material

    void Update() override;
};

// Scrolls "_MainTex" of a shared material along u (curved stunt ramps).
class CurveScrool final : public Component {
    GB_COMPONENT(CurveScrool)
    static void describe(ClassInfo& c);

    float scrollSpeed = 0.5f;        // texture units per second
    std::shared_ptr<Material> rend;  // the shared material

    void Update() override;
};

// Runs the float "_EnvTimer" of the own renderer's material at `speed` per second of game time (backwards
// with `flipDirection`), from 0 when created; the timer wraps at kEnvTimerPeriod, the shader's period.
class SetScrollSpeed final : public Component {
    GB_COMPONENT(SetScrollSpeed)
    static void describe(ClassInfo& c);

    bool flipDirection = false;
    float speed = 0;  // timer units per second

    void Update() override;
    float value() const { return timer; }

private:
    float timer = 0;
};

// Spins its object at `speed` degrees per second about its own axes, from a random starting phase.
class Rotate final : public Component {
    GB_COMPONENT(Rotate)
    static void describe(ClassInfo& c);

    Vec3 speed;  // degrees per second about the object's own x, y and z

    void Start() override;
    void Update() override;
};

// A full turn about z over 6 s, eased in and out, there and back without end, after 0.4 s.
class Rotate1 final : public Component {
    GB_COMPONENT(Rotate1)
    void Start() override;
};

// A full turn about z over 6 s, eased in and out, restarting after each turn.
class Rotate2 final : public Component {
    GB_COMPONENT(Rotate2)
    void Start() override;
};

// Three quarters of a turn about z over 3 s, eased in and out, there and back without end, after 0.4 s.
class RotateSample1 final : public Component {
    GB_COMPONENT(RotateSample1)
    void Start() override;
};

// The animators' own random source, so their phases never shift the draws of the game's rules.
struct SceneryRandom {
    explicit SceneryRandom(Game& game) : random(game.config().seed ^ 0x5ce9e7a11e5ull) {}
    Random random;
};

}  // namespace gb
