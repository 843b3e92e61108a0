/*
 * Runs the clock of a particle effect: play() restarts it at zero, Update() adds game time and
 * ends a one-shot once `duration` is reached, and stop() leaves the time where it was.
 */
#include "platform/scene/effects.h"

#include "platform/engine/game.h"

namespace gb {

void ParticleEffect::describe(ClassInfo& c) {
    c.op("Play", &ParticleEffect::play);
    c.op("Stop", &ParticleEffect::stop);
    c.reading<ParticleEffect>("isPlaying", [](const ParticleEffect& p) { return Value::of(p.isPlaying()); });
    c.field("color", &ParticleEffect::color);
}

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
}

void ParticleEffect::Awake() {
    if (playOnAwake) play();
}

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += game().time().deltaTime;
    if (!loop && time_ >= duration) playing_ = false;
}

}  // namespace gb
