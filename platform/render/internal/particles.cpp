/*
 * Keeps a CPU-side particle simulation in step with the scene's playing effects and turns it into
 * billboards for drawing. Each frame's sources are matched to emitters by handle; new particles
 * are emitted first, then the whole pool is aged and moved, so a particle takes its first step in
 * the frame it is born. An emitter whose source is no longer listed emits nothing more, but its
 * particles live out their time before it is dropped. Collecting only reads this state, so it
 * belongs after the update.
 */
#include "platform/render/internal/particles.h"

#include "platform/engine/object.h"

#include <algorithm>
#include <cmath>

namespace gb {

// Xorshift generator: the state must never be zero, because zero maps to itself. Only the low 24
// bits are used; a float holds them exactly, so the result stays below 1.
float ParticleField::random01(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xffffff) / float(0x1000000);
}

// Rejection sampling: points in a cube are kept only inside the unit ball, so directions don't
// bunch towards the cube's corners. The ball fills about 52% of the cube, so all eight tries fail
// roughly once in 380 calls. The lower bound avoids dividing by a length near zero.
static Vec3 randomDir(uint32_t& s, float (*rnd)(uint32_t&)) {
    for (int i = 0; i < 8; ++i) {
        Vec3 v{rnd(s) * 2 - 1, rnd(s) * 2 - 1, rnd(s) * 2 - 1};
        float l = v.lengthSq();
        if (l > 1e-3f && l <= 1) return v / std::sqrt(l);
    }
    return Vec3::up();
}

void ParticleField::emit(Emitter& e, const ParticleEffect& fx, Vec3 at, Vec3 fwd, bool burst) {
    // A full pool drops the new particle rather than an old one, which also keeps the vector
    // within its reserved capacity.
    if (e.parts.size() >= kPerEffect) return;
    auto rnd = [&] { return random01(e.rng); };
    Particle p{};
    p.pos = at;
    p.age = 0;
    float s = fx.size;
    Color c = fx.color;
    switch (fx.kind) {
        case ParticleKind::TyreSmoke:
        case ParticleKind::Dust: {
            bool dust = fx.kind == ParticleKind::Dust;
            p.pos += Vec3{rnd() - 0.5f, rnd() * 0.2f, rnd() - 0.5f} * (s * 0.5f);
            p.vel = Vec3{(rnd() - 0.5f) * 0.8f, 0.6f + rnd() * 0.6f, (rnd() - 0.5f) * 0.8f};
            p.life = fx.lifetime * (0.7f + 0.6f * rnd());
            p.size0 = s * 0.6f, p.size1 = s * 2.8f;
            Color tint = dust ? Color{0.62f * c.r, 0.52f * c.g, 0.40f * c.b, 0.55f * c.a}
                              : Color{0.85f * c.r, 0.85f * c.g, 0.88f * c.b, 0.5f * c.a};
            p.c0 = tint, p.c1 = {tint.r, tint.g, tint.b, 0};
            // Negative gravity lifts the puff, as update subtracts it; against this drag the rise
            // settles near 0.3 / 1.2 = 0.25.
            p.gravity = -0.3f, p.drag = 1.2f;
            break;
        }
        case ParticleKind::ExhaustFlame:
            p.vel = fwd * (3.5f + rnd() * 2.f) + Vec3{rnd() - 0.5f, rnd() - 0.5f, rnd() - 0.5f} * 0.6f;
            p.life = fx.lifetime * 0.25f * (0.6f + 0.8f * rnd());
            p.size0 = s * 0.9f, p.size1 = s * 0.3f;
            p.c0 = {1.f, 0.75f, 0.3f, 0.95f}, p.c1 = {0.9f, 0.15f, 0.05f, 0};
            p.gravity = 0, p.drag = 2;
            break;
        case ParticleKind::Explosion: {
            Vec3 d = randomDir(e.rng, random01);
            bool smoke = rnd() < 0.35f;
            p.vel = d * ((smoke ? 2.f : 6.f) + rnd() * 4.f) + Vec3{0, 2, 0};
            p.life = fx.lifetime * (smoke ? 1.6f : 0.8f) * (0.6f + 0.6f * rnd());
            p.size0 = s * (smoke ? 1.5f : 1.2f), p.size1 = s * (smoke ? 4.f : 2.5f);
            // collect tells smoke from fire by this starting red alone: 0.3 is under its 0.5 limit
            // and blends, 1 adds light. Keep the two on their own sides of it.
            p.c0 = smoke ? Color{0.3f, 0.28f, 0.26f, 0.7f} : Color{1.f, 0.7f, 0.25f, 1};
            p.c1 = smoke ? Color{0.2f, 0.2f, 0.2f, 0} : Color{0.8f, 0.1f, 0.02f, 0};
            p.gravity = smoke ? -0.5f : 2.f, p.drag = 2.5f;
            break;
        }
        case ParticleKind::Sparks: {
            Vec3 d = randomDir(e.rng, random01);
            p.vel = d * (5.f + rnd() * 6.f) + Vec3{0, 3, 0};
            p.life = fx.lifetime * 0.5f * (0.5f + rnd());
            p.size0 = s * 0.25f, p.size1 = s * 0.1f;
            p.c0 = {1.f, 0.9f, 0.5f, 1}, p.c1 = {1.f, 0.45f, 0.1f, 0};
            p.gravity = 9.81f, p.drag = 0.5f;
            break;
        }
        case ParticleKind::CheckpointBurst: {
            float a = rnd() * 2 * kPi;
            p.vel = Vec3{std::cos(a) * 4.f, 3.f + rnd() * 5.f, std::sin(a) * 4.f};
            p.life = fx.lifetime * (0.6f + 0.5f * rnd());
            p.size0 = s * 0.7f, p.size1 = s * 0.15f;
            p.c0 = {c.r, c.g, c.b, 1}, p.c1 = {c.r, c.g, c.b, 0};
            p.gravity = 3.f, p.drag = 1.f;
            break;
        }
    }
    (void)burst;
    e.parts.push_back(p);
}

void ParticleField::update(const std::vector<Source>& sources, float dt) {
    for (Emitter& e : emitters_) e.seen = false;
    for (const Source& src : sources) {
        ParticleEffect* fx = src.effect;
        Handle<ParticleEffect> h(fx);
        auto it =
            std::find_if(emitters_.begin(), emitters_.end(), [&](const Emitter& e) { return e.effect == h; });
        if (it == emitters_.end()) {
            Emitter ne;
            ne.effect = h;
            ne.kind = fx->kind;
            ne.parts.reserve(kPerEffect);
            ne.rng = 0x9e3779b9u ^ (fx->slotIndex() * 2654435761u);
            emitters_.push_back(std::move(ne));
            // push_back may have moved the array, so the iterator is taken afresh.
            it = emitters_.end() - 1;
        }
        Emitter& e = *it;
        e.seen = true;
        bool playing = fx->isPlaying();
        // A play time that went backwards, say from 2.0 to 0.1, means the effect was restarted
        // between two updates without being seen stopped.
        bool started = playing && (!e.wasPlaying || fx->playTime() < e.lastPlayTime);
        bool bursts = fx->kind == ParticleKind::Explosion || fx->kind == ParticleKind::Sparks ||
                      fx->kind == ParticleKind::CheckpointBurst;
        if (started && bursts) {
            int n = std::clamp(static_cast<int>(fx->rate), 12, 120);
            for (int i = 0; i < n; ++i) emit(e, *fx, src.position, src.forward, true);
        }
        if (playing && dt > 0) {
            // Whole particles are emitted and the fraction is kept: rate 30 at dt 0.02 owes 0.6,
            // then 1.2, which emits one and carries 0.2. Burst kinds trickle at a quarter of their
            // rate.
            e.carry += fx->rate * dt * (bursts ? 0.25f : 1.f);
            while (e.carry >= 1) {
                e.carry -= 1;
                emit(e, *fx, src.position, src.forward, false);
            }
        }
        e.wasPlaying = playing;
        e.lastPlayTime = fx->playTime();
    }
    for (Emitter& e : emitters_) {
        if (dt <= 0) continue;
        for (size_t i = 0; i < e.parts.size();) {
            Particle& p = e.parts[i];
            p.age += dt;
            if (p.age >= p.life) {
                // The last particle fills the gap, so i must not advance: the moved one has not
                // been aged yet. Order in the pool is not kept.
                p = e.parts.back();
                e.parts.pop_back();
                continue;
            }
            // The clamp stops a long step from reversing the motion: drag 2.5 at dt 0.5 would give
            // a factor of −0.25.
            p.vel = p.vel * std::max(0.f, 1.f - p.drag * dt) - Vec3{0, p.gravity * dt, 0};
            p.pos += p.vel * dt;
            ++i;
        }
    }
    // Effects that are gone leave once their last particle has faded.
    std::erase_if(emitters_, [](const Emitter& e) { return !e.seen && e.parts.empty(); });
}

void ParticleField::collect(std::vector<Billboard>& blended, std::vector<Billboard>& additive) const {
    for (const Emitter& e : emitters_) {
        bool add = e.kind != ParticleKind::TyreSmoke && e.kind != ParticleKind::Dust;
        for (const Particle& p : e.parts) {
            float t = p.age / p.life;
            float sz = lerp(p.size0, p.size1, t);
            Billboard b{p.pos.x,
                        p.pos.y,
                        p.pos.z,
                        sz,
                        lerp(p.c0.r, p.c1.r, t),
                        lerp(p.c0.g, p.c1.g, t),
                        lerp(p.c0.b, p.c1.b, t),
                        lerp(p.c0.a, p.c1.a, t)};
            // Explosion smoke is dark: it blends instead of adding light.
            if (add && e.kind == ParticleKind::Explosion && p.c0.r < 0.5f)
                blended.push_back(b);
            else
                (add ? additive : blended).push_back(b);
        }
    }
}

size_t ParticleField::alive() const {
    size_t n = 0;
    for (const Emitter& e : emitters_) n += e.parts.size();
    return n;
}

}  // namespace gb
