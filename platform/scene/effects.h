// platform/scene/effects.h — particle effects and lights.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace gb {

enum class ParticleKind : uint8_t { TyreSmoke, ExhaustFlame, Explosion, Sparks, CheckpointBurst, Dust };

// A billboard particle emitter. Playing effects emit; a one-shot (not looping) effect stops by itself
// after `duration` seconds of game time.
class ParticleEffect : public Component {
    GB_COMPONENT(ParticleEffect)
    static void describe(ClassInfo& c);

    ParticleKind kind = ParticleKind::TyreSmoke;
    Color color = Color::white();
    float rate = 30;        // particles per second
    float size = 0.6f;      // metres
    float lifetime = 1.2f;  // seconds per particle
    float duration = 1;     // seconds a one-shot emits
    bool loop = true;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float playTime() const { return time_; }  // seconds since play()

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

enum class LightKind : uint8_t { Point, Spot };

// A lamp (headlights, street lamps). The sun is the renderer's own.
class Light : public Component {
    GB_COMPONENT(Light)
    LightKind kind = LightKind::Spot;
    Color color = Color::hex(0xfff2cc);
    float intensity = 1;
    float range = 25;      // metres
    float spotAngle = 50;  // degrees
};

}  // namespace gb
