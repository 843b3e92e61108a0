// Particles live with game time: a playing effect fills, a stopped one fades, a paused game freezes them,
// one-shot bursts throw their burst once, and nothing grows past the pool.
#include <gtest/gtest.h>

#include "platform/engine/game.h"
#include "platform/render/internal/particles.h"
#include "platform/scene/effects.h"

using namespace gb;

namespace {
struct Field {
    Game game;
    ParticleField field;
    std::vector<ParticleField::Source> src;
    ParticleEffect* fx;
    explicit Field(ParticleKind kind, bool loop = true) {
        Object& o = game.createObject("Fx");
        fx = &o.add<ParticleEffect>();
        fx->kind = kind;
        fx->loop = loop;
        fx->rate = 40;
        src = {{fx, {0, 1, 0}, {0, 0, 1}}};
    }
    // One frame: the game, then the renderer's update with that frame's game time.
    void frame(double dt = 1 / 60.0) {
        game.frame(dt);
        field.update(src, game.time().deltaTime);
    }
    std::vector<Billboard> all() const {
        std::vector<Billboard> a, b;
        field.collect(a, b);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};
}  // namespace

TEST(Particles, PlayingEmitsStoppingFadesPausingFreezes) {
    Field f(ParticleKind::TyreSmoke);
    f.fx->play();
    for (int i = 0; i < 30; ++i) f.frame();
    size_t alive = f.field.alive();
    EXPECT_GT(alive, 10u);  // about rate × 0.5 s
    EXPECT_LE(alive, 25u);

    f.game.setTimeScale(0);
    std::vector<Billboard> before = f.all();
    for (int i = 0; i < 30; ++i) f.frame();
    std::vector<Billboard> after = f.all();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].y, after[i].y);

    f.game.setTimeScale(1);
    f.fx->stop();
    for (int i = 0; i < 240; ++i) f.frame();  // longer than any particle's life
    EXPECT_EQ(f.field.alive(), 0u);
}

TEST(Particles, BurstsThrowOnceAndThePoolIsBounded) {
    Field f(ParticleKind::Explosion, false);
    f.fx->duration = 0.2f;
    f.fx->rate = 100000;  // a silly rate must not grow memory
    f.fx->play();
    f.frame();
    EXPECT_GT(f.field.alive(), 10u);
    EXPECT_LE(f.field.alive(), ParticleField::kPerEffect);
    for (int i = 0; i < 10; ++i) f.frame();
    EXPECT_LE(f.field.alive(), ParticleField::kPerEffect);

    // A gone effect's emitter leaves once its particles have faded.
    f.game.destroy(f.fx->object());
    f.src.clear();
    for (int i = 0; i < 400; ++i) f.frame();
    EXPECT_EQ(f.field.emitters(), 0u);
}
