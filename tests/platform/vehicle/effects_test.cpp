// What a car shows of its driving: tyre smoke at the sliding wheels, exhaust flames, impact sparks, and a
// copied car with effects of its own (the garage previews reaching the particles: tests/platform/render/).
#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_customization.h"
#include "platform/vehicle/vehicle_effects.h"
#include "vehicle_fixture.h"

using namespace gbtest;

namespace {

// Frames of 1/60 s until `seconds` have passed, calling `each` after every frame.
void framesFor(Game& g, double seconds, const std::function<void()>& each) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        g.frame(1.0 / 60);
        each();
    }
}

}  // namespace

TEST(VehicleEffects, SmokeRisesFromTheSlidingWheelsOfAHandbrakeTurnAndNotWhileDrivingStraight) {
    Game g;
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Drift);
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -200});
    VehicleEffects& fx = effectsOf(car);
    ASSERT_EQ(fx.smoke.size(), 4u);
    EXPECT_EQ(fx.smokingWheels(), 0) << "a car standing still smokes";

    // Straight, on part throttle, up to 60 km/h and on for a while.
    int straightSmoke = 0;
    car.input.throttle = 0.6f;
    framesFor(g, 5, [&] { straightSmoke += fx.smokingWheels(); });
    ASSERT_GT(car.speed, 60);
    EXPECT_EQ(straightSmoke, 0) << "wheel-frames of smoke while driving straight";

    // A handbrake turn: the rear slides.
    car.input = {};
    car.input.steer = -1;
    car.input.handbrake = 1;
    car.input.throttle = 0.4f;
    int rearSmokeFrames = 0, frontSmokeFrames = 0;
    float worstOffPatch = 0;
    framesFor(g, 1.0, [&] {
        for (const auto& s : fx.smoke) {
            const ParticleEffect* e = s.effect.get();
            const VehicleWheel* w = s.wheel.get();
            ASSERT_TRUE(e && w);
            if (!e->isPlaying()) continue;
            (w->isFront() ? frontSmokeFrames : rearSmokeFrames)++;
            // At the contact patch: on the road, under its wheel.
            const Vec3 at = e->object().position();
            Vec3 flat = at - w->object().position();
            flat.y = 0;
            worstOffPatch = std::max({worstOffPatch, std::fabs(at.y), flat.length()});
        }
    });
    EXPECT_GT(rearSmokeFrames, 2 * 30) << "the two rear wheels smoked for less than half of the slide";
    EXPECT_LT(worstOffPatch, 0.15f) << "metres between a smoke effect and its wheel's contact patch";
    EXPECT_LE(frontSmokeFrames, rearSmokeFrames);

    // The smoke grows with the slide and reaches the particles, which rise from the road.
    float biggestRate = 0;
    for (const auto& s : fx.smoke) biggestRate = std::max(biggestRate, s.effect.get()->rate);
    EXPECT_GT(biggestRate, fx.smokeRate);

    // Slid to a stop on the handbrake, nothing smokes any more.
    car.input = {};
    car.input.handbrake = 1;
    g.run(5);
    EXPECT_LT(car.speed, 1);
    EXPECT_EQ(fx.smokingWheels(), 0);
}

TEST(VehicleEffects, FlamesBlowBackFromTheExhaustUnderNitrousAndNeverAtIdle) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -200});
    VehicleEffects& fx = effectsOf(car);
    // The test car has one "exhaust" piece, at the rear: its flame sits just behind it, blowing backwards.
    ASSERT_EQ(fx.flames.size(), 1u);
    const Object& flame = fx.flames[0].get()->object();
    EXPECT_NEAR(flame.localPosition().x, 0.5f, 1e-4f);
    EXPECT_LT(flame.localPosition().z, -2.15f);
    EXPECT_NEAR(dot(flame.forward(), car.object().forward()), -1, 1e-4f);

    int idleFlame = 0;
    framesFor(g, 2, [&] { idleFlame += fx.flameOn(); });
    EXPECT_EQ(idleFlame, 0) << "frames of flame at idle";

    car.input.throttle = 1;
    car.input.nitro = true;
    int nitroFlame = 0, frames = 0;
    framesFor(g, 1, [&] {
        nitroFlame += fx.flameOn() && car.nosActive;
        ++frames;
    });
    EXPECT_GT(nitroFlame, frames * 9 / 10) << "frames of flame out of " << frames << " on nitrous";

    // Without the flame switch, nitrous shows nothing; the game's own boost shows flames regardless.
    VehicleCustomization::of(g).SetUseExhaustFlame(&car, false);
    int switchedOff = 0;
    framesFor(g, 0.5, [&] { switchedOff += fx.flameOn(); });
    EXPECT_LE(switchedOff, 1);  // the frame that read the flag before the switch
    car.input = {};
    fx.boost = true;
    g.frame(1.0 / 60);
    EXPECT_TRUE(fx.flameOn());
    fx.boost = false;
    g.frame(1.0 / 60);
    EXPECT_FALSE(fx.flameOn());
}

TEST(VehicleEffects, AHardImpactThrowsSparksWhereItLands) {
    Game g;
    flatGround(g);
    Object& wall = g.createObject("Wall");
    wall.setPosition({0, 1, 30});
    wall.add<BoxCollider>().size = {20, 2, 1};
    VehicleController& car = carAt(g, {0, 0, 0});
    VehicleEffects& fx = effectsOf(car);
    ParticleEffect* sparks = fx.sparks.get();
    ASSERT_NE(sparks, nullptr);
    car.input.throttle = 1;
    bool thrown = false;
    Vec3 at;
    framesFor(g, 4, [&] {
        if (sparks->isPlaying() && !thrown) {
            thrown = true;
            at = sparks->object().position();
        }
    });
    ASSERT_TRUE(thrown) << "no sparks from a crash into a wall";
    EXPECT_NEAR(at.z, 29.5f, 0.6f);  // on the wall's face
    EXPECT_FALSE(sparks->isPlaying()) << "sparks are a short burst";
}

TEST(VehicleEffects, ACopiedCarSmokesWithItsOwnEffects) {
    Game g;
    VehicleSettings::of(g).behaviorType = int(BehaviorType::Drift);
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, -200});
    Object* copy = g.instantiate(car.object(), {10, 0.4f, -200}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    VehicleController& other = *copy->get<VehicleController>();
    VehicleEffects& mine = effectsOf(car);
    VehicleEffects& theirs = effectsOf(other);
    ASSERT_EQ(theirs.smoke.size(), 4u);
    ASSERT_EQ(theirs.flames.size(), mine.flames.size());
    for (const auto& s : theirs.smoke) {
        ASSERT_TRUE(s.effect.get() && s.wheel.get());
        EXPECT_TRUE(s.effect.get()->object().isDescendantOf(copy));
        EXPECT_EQ(s.wheel.get()->controller() ? s.wheel.get()->controller() : &other, &other);
        EXPECT_TRUE(s.wheel.get()->object().isDescendantOf(copy));
    }
    for (const auto& f : theirs.flames) EXPECT_TRUE(f.get()->object().isDescendantOf(copy));
    EXPECT_TRUE(theirs.sparks.get()->object().isDescendantOf(copy));

    // Only the copy slides: only its smoke plays.
    other.input.throttle = 0.6f;
    g.run(4);
    other.input = {};
    other.input.steer = -1;
    other.input.handbrake = 1;
    other.input.throttle = 0.4f;
    int copySmoke = 0, originalSmoke = 0;
    framesFor(g, 1, [&] {
        copySmoke += theirs.smokingWheels();
        originalSmoke += mine.smokingWheels();
    });
    EXPECT_GT(copySmoke, 30);
    EXPECT_EQ(originalSmoke, 0);
}
