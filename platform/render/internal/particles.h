// platform/render/internal/particles.h — the particles of every ParticleEffect, simulated for drawing.
//
// The ParticleEffect component only says whether it plays; the renderer keeps the particles themselves:
// each playing effect emits `rate` particles per second at its object's position (an Explosion, Sparks or
// CheckpointBurst also throws a burst when it starts), and particles age with game time, so they stand still
// while the game is paused. Memory is a fixed pool per effect: nothing is allocated frame by frame once an
// effect has been seen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/scene/effects.h"

namespace gb {

// One billboard: centre, size (metres across) and colour.
struct Billboard {
    float x, y, z, size;
    float r, g, b, a;
};

class ParticleField {
public:
    static constexpr size_t kPerEffect = 384;  // particles one effect can have alive

    // Where an effect is this frame (the renderer passes every active effect once per frame).
    struct Source {
        ParticleEffect* effect;
        Vec3 position;
        Vec3 forward;  // the emitter's +Z: exhaust flames blow along it
    };

    // Advances every particle by `dt` seconds of game time and emits from the sources.
    void update(const std::vector<Source>& sources, float dt);
    // Billboards to draw: blended ones (smoke, dust) and additive ones (flames, sparks, bursts).
    void collect(std::vector<Billboard>& blended, std::vector<Billboard>& additive) const;
    size_t alive() const;
    size_t emitters() const { return emitters_.size(); }

private:
    struct Particle {
        Vec3 pos, vel;
        float age, life, size0, size1;
        Color c0, c1;
        float gravity, drag;
    };
    struct Emitter {
        Handle<ParticleEffect> effect;
        ParticleKind kind = ParticleKind::TyreSmoke;
        std::vector<Particle> parts;
        float carry = 0;  // fractional particles owed
        float lastPlayTime = 0;
        bool wasPlaying = false;
        bool seen = false;
        uint32_t rng = 1;
    };
    void emit(Emitter& e, const ParticleEffect& fx, Vec3 at, Vec3 forward, bool burst);
    static float random01(uint32_t& s);
    std::vector<Emitter> emitters_;
};

}  // namespace gb
