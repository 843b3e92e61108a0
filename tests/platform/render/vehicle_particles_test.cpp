// A car's effects as the renderer draws them: the garage previews and the chosen smoke colour reach the
// particle field.
#include "platform/render/internal/particles.h"
#include "platform/vehicle/vehicle_customization.h"
#include "platform/vehicle/vehicle_effects.h"
#include "platform/vehicle/vehicle_fixture.h"

using namespace gbtest;

namespace {

// The car's effects as the renderer hands them to the particle field.
void feed(ParticleField& field, const VehicleEffects& fx, float dt) {
    std::vector<ParticleField::Source> sources;
    auto add = [&](ParticleEffect* e) {
        if (e) sources.push_back({e, e->object().position(), e->object().forward()});
    };
    for (const auto& s : fx.smoke) add(s.effect.get());
    for (const auto& f : fx.flames) add(f.get());
    add(fx.sparks.get());
    field.update(sources, dt);
}

}  // namespace

TEST(VehicleEffects, TheGaragePreviewsAndTheSmokeColourReachTheParticles) {
    Game g;
    flatGround(g);
    VehicleController& car = carAt(g, {0, 0, 0});
    VehicleEffects& fx = effectsOf(car);
    auto& custom = VehicleCustomization::of(g);

    // The previews show only in customization mode.
    custom.SetPreviewSmoke(&car, true);
    custom.SetPreviewExhaustFlame(&car, true);
    g.run(0.2);
    EXPECT_EQ(fx.smokingWheels(), 0);
    EXPECT_FALSE(fx.flameOn());

    custom.SetCustomizationMode(&car, true);
    custom.SetSmokeColor(&car, Color{1, 0.4f, 0, 1});
    g.run(0.2);
    EXPECT_EQ(fx.smokingWheels(), 4);
    EXPECT_TRUE(fx.flameOn());
    for (const auto& s : fx.smoke) EXPECT_EQ(s.effect.get()->color, (Color{1, 0.4f, 0, 1}));

    // What the renderer would draw: orange smoke billboards low at the wheels, and fire at the exhaust.
    ParticleField field;
    for (int i = 0; i < 30; ++i) {
        g.frame(1.0 / 60);
        feed(field, fx, 1.f / 60);
    }
    std::vector<Billboard> blended, additive;
    field.collect(blended, additive);
    ASSERT_GT(blended.size(), 20u);
    EXPECT_GT(additive.size(), 5u);
    for (const Billboard& b : blended) {
        EXPECT_GT(b.r, b.b + 0.3f) << "smoke not in the chosen colour";
        EXPECT_LT(b.y, 1.5f);
    }

    // Preview off: the smoke stops, the flame too.
    custom.SetPreviewSmoke(&car, false);
    custom.SetPreviewExhaustFlame(&car, false);
    g.run(0.2);
    EXPECT_EQ(fx.smokingWheels(), 0);
    EXPECT_FALSE(fx.flameOn());
}
