// The scenery extras through the frame loop: scrolling textures and the shader timer at time 0, under time
// scale 0 and over long runs, own versus shared material, the rotation tweens' angles, car smoke and its
// switch, key-pressed buttons and environment copies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/driven_vehicle.h"
#include "extras/car_smoke.h"
#include "extras/environment_script.h"
#include "extras/run_button.h"
#include "extras/scenery_animators.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/ui/builder.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace gb;

namespace {
constexpr double kFrame = 1.0 / 60;

// Dot product of two unit quaternions: 1 for the same orientation, and -1 when one is the negated
// form of the same rotation, so a comparison of separately built rotations takes its absolute
// value.
float qdot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// A click target for the button test. It counts into an int owned by the test, so n must be set
// before Hit runs; describe registers Hit under the name that bind is given.
struct Counter final : Component {
    GB_COMPONENT(Counter)
    int* n = nullptr;
    void Hit() { ++*n; }
    static void describe(ClassInfo& c) { c.op("Hit", &Counter::Hit); }
};

// Lake and Pond share one water material, while the pad and ramp components write to a material
// handed to them. The fixture keeps its own pointers to the materials so that tests can read the
// shared offsets.
struct Scrollers {
    Game game;
    std::shared_ptr<Material> water = Material::make(Color::white(), TextureKind::Water);
    std::shared_ptr<Material> pads = Material::make(Color::white(), TextureKind::Stripes);
    std::shared_ptr<Material> ramps = Material::make(Color::white(), TextureKind::Stripes);
    MeshRenderer* lake;
    MeshRenderer* pond;
    SetScrollSpeed* ring;
    Rotate* spinner;
    Scrollers() {
        for (const char* n : {"Lake", "Pond"}) {
            Object& o = game.createObject(n);
            auto& r = o.add<MeshRenderer>();
            r.setSharedMaterial(water);
            o.add<WaterMove>().scrollSpeed = 0.3f;
            (std::string(n) == "Lake" ? lake : pond) = &r;
        }
        auto& b = game.createObject("BoostPad").add<boosScroolUv>();
        b.rend = pads;
        b.scrollSpeed = 0.7f;
        auto& c = game.createObject("CurvedRamp").add<CurveScrool>();
        c.rend = ramps;
        Object& r = game.createObject("ZoneRing");
        r.add<MeshRenderer>();
        ring = &r.add<SetScrollSpeed>();
        ring->speed = 0.5f;
        spinner = &game.createObject("Cash").add<Rotate>();
        spinner->speed = {0, 90, 0};
    }
};
}  // namespace

TEST(Scrolling, StartsAtZeroFollowsGameTimeWrappedAndStandsStillWhenPaused) {
    Scrollers s;
    // Time is stopped before the first frame, so the scrollers start at game time 0 and the
    // offsets can be compared exactly.
    s.game.setTimeScale(0);
    s.game.frame(kFrame);
    EXPECT_EQ(s.lake->drawnMaterial().textureOffset(), (Vec2{0, 0}));
    EXPECT_EQ(s.pads->textureOffset(), (Vec2{0, 0}));
    EXPECT_EQ(s.ramps->textureOffset(), (Vec2{0, 0}));
    const Quat still = s.spinner->object().rotation();
    s.game.run(1);
    EXPECT_EQ(s.pads->textureOffset(), (Vec2{0, 0})) << "time scale 0";
    EXPECT_FLOAT_EQ(s.ring->value(), 0);
    EXPECT_NEAR(qdot(still, s.spinner->object().rotation()), 1, 1e-6f) << "the prop stands still";

    s.game.setTimeScale(1);
    s.game.run(2);
    const double t = s.game.time().time;
    // Taking the floor away maps negative values into [0, 1) as well: water at t = 2 has moved by
    // -0.6, which becomes 0.4.
    auto frac = [](double v) { return v - std::floor(v); };
    EXPECT_NEAR(s.lake->drawnMaterial().textureOffset().x, frac(-t * 0.3), 1e-4);
    EXPECT_NEAR(s.pads->textureOffset().y, frac(t * 0.7), 1e-4);
    EXPECT_NEAR(s.ramps->textureOffset().x, frac(t * 0.5), 1e-4);
    EXPECT_EQ(s.water->textureOffset(), (Vec2{0, 0})) << "water scrolls its own copy, never the shared one";

    // Hours later the offsets are still in [0, 1), as exact as at the start.
    for (double v : {-1e-9, -3600.25, 36000.75, 1e7 + 0.5}) {
        // The hard input is -1e-9: its fraction, 0.999999999, rounds to 1 as a float, which the
        // range check below would reject.
        float w = wrapOffset(v);
        EXPECT_TRUE(w >= 0 && w < 1) << v;
        // The remainder measures the distance around the circle, so a result of 0 against a
        // fraction of 0.999999999 counts as equal.
        EXPECT_NEAR(std::remainder(w - frac(v), 1.0), 0, 1e-3) << v << " (the same picture)";
    }
}

TEST(Scrolling, SharedMaterialsScrollTogetherAndWaterSurfacesApart) {
    Scrollers s;
    s.pond->object().get<WaterMove>()->scrollSpeed = 0.6f;
    s.game.run(1);
    EXPECT_NE(s.lake->drawnMaterial().textureOffset().x, s.pond->drawnMaterial().textureOffset().x);
    // Two pads with one material: both read the one offset the component wrote.
    MeshRenderer& other = s.game.createObject("Pad2").add<MeshRenderer>();
    other.setSharedMaterial(s.pads);
    s.game.frame(kFrame);
    EXPECT_EQ(other.drawnMaterial().textureOffset(), s.pads->textureOffset());
}

TEST(EnvTimer, FlipsDirectionWithoutAJumpAndWrapsAtItsPeriod) {
    Scrollers s;
    s.game.run(1);
    const float before = s.ring->value();
    EXPECT_NEAR(before, 0.5f, 0.02f);
    s.ring->flipDirection = true;
    s.game.frame(kFrame);
    // A value computed as signed speed times elapsed time would jump from about 0.5 to about -0.5
    // here; the timer has to step back by one frame's 0.0083 instead.
    EXPECT_NEAR(s.ring->value(), before - 0.5f * kFrame, 1e-4f) << "runs back from where it was";
    EXPECT_FLOAT_EQ(s.ring->object().get<MeshRenderer>()->drawnMaterial().getFloat("_EnvTimer"),
                    s.ring->value());
    s.game.run(2);  // through zero: it comes back below the period
    EXPECT_GE(s.ring->value(), 0);
    EXPECT_LT(s.ring->value(), kEnvTimerPeriod);
    // The timer runs to about 0.5 - 1.008 = -0.508 before wrapping. The period is added ahead of
    // fmod because fmod keeps the sign of its first argument.
    EXPECT_NEAR(s.ring->value(), std::fmod(before - 0.5f * (2 + kFrame) + kEnvTimerPeriod, kEnvTimerPeriod),
                0.02f);
}

TEST(RotationTweens, TurnTheirPropsByTheChosenAnglesAtChosenTimes) {
    struct Case {
        const char* what;
        double at;
        float angle;  // degrees about z
    };
    // Turns the x axis by the prop's rotation and reads its direction in the xy plane. This gives
    // the whole angle only for turns about z, and within -180 to 180.
    auto zAngle = [](const Object& o) {
        Vec3 r = o.rotation() * Vec3::right();
        return std::atan2(r.y, r.x) * kRad2Deg;
    };
    // Quadratic ease in and out. A quarter of the time gives 2 * 0.0625 = 0.125 of the turn, 45 of
    // 360 degrees; three quarters gives 1 - 0.25 / 2 = 0.875, or 315 degrees.
    auto eased = [](float f) { return f < 0.5f ? 2 * f * f : 1 - std::pow(-2 * f + 2, 2.f) / 2; };
    // zAngle reports 315 degrees as -45, so differences are taken modulo 360.
    auto norm = [](float a) { return std::remainder(a, 360.f); };
    for (int kind = 0; kind < 3; ++kind) {
        // Rotate1 waits 0.4 s, turns for 6 s and then runs back, so 7.5 s after the delay it is
        // 1.5 s into the return. Rotate2 starts again from 0 after its 6 s, and RotateSample1
        // takes 3 s each way for 270 degrees.
        const Case cases[3][3] = {
            {{"Rotate1 before its delay", 0.3, 0},
             {"Rotate1 halfway", 0.4 + 1.5, 360 * eased(0.25f)},
             {"Rotate1 on its way back", 0.4 + 7.5, 360 * eased(0.75f)}},
            {{"Rotate2 quarter", 1.5, 360 * eased(0.25f)},
             {"Rotate2 three quarters", 4.5, 360 * eased(0.75f)},
             {"Rotate2 restarted", 6 + 1.5, 360 * eased(0.25f)}},
            {{"RotateSample1 quarter", 0.4 + 0.75, 270 * eased(0.25f)},
             {"RotateSample1 end", 0.4 + 3, 270},
             {"RotateSample1 back a quarter", 0.4 + 3.75, 270 * eased(0.75f)}},
        };
        for (const Case& c : cases[kind]) {
            Game game;
            Object& prop = game.createObject("Sign");
            if (kind == 0) prop.add<Rotate1>();
            if (kind == 1) prop.add<Rotate2>();
            if (kind == 2) prop.add<RotateSample1>();
            // A frame of no length starts the tween without using up time, so c.at counts from its
            // start.
            game.frame(0);  // starts
            game.run(c.at, 1.0 / 100);
            EXPECT_NEAR(norm(zAngle(prop) - c.angle), 0, 1.5f) << c.what;
        }
    }
}

TEST(Rotate, SpinsAtItsSpeedFromAPhaseOfItsOwnGenerator) {
    Game a, b;
    // The game's own draws are the same whether or not props spin.
    Object& prop = a.createObject("Nos");
    prop.add<Rotate>().speed = {0, 90, 0};
    a.frame(kFrame);
    // b has no props. Had Rotate drawn its starting phase from the game's generator, a would be
    // further along the sequence than b.
    EXPECT_EQ(a.random().next(), b.random().next());
    const float y0 = prop.eulerAngles().y;
    a.run(1);
    // The starting angle is arbitrary, so only the change is checked; going from 300 to 30 degrees
    // gives 30 - 300 - 90 = -360, which the remainder turns into 0.
    EXPECT_NEAR(std::remainder(prop.eulerAngles().y - y0 - 90, 360.f), 0, 1.5f);
}

TEST(CarSmoke, PlaysWhileTheDrivenCarDriftsAndStopsOtherwiseAndWhenTheCityGoes) {
    Game game;
    Object& car = game.createObject("Car1");
    car.add<RigidBody>();
    auto& vc = car.add<VehicleController>();
    game.shared<DrivenVehicleShared>().vehicle = &car;
    auto& fx = game.createObject("Puff").add<ParticleEffect>();
    car.add<CarSmoke>().smoke = {&fx};
    Object& city = game.createObject("City");
    city.add<DriftSmokeSwitch>();
    game.frame(kFrame);
    EXPECT_FALSE(fx.isPlaying());
    fx.play();  // started elsewhere: stopped on the next frame
    game.frame(kFrame);
    EXPECT_FALSE(fx.isPlaying());

    vc.drifting = true;
    game.run(0.1);
    EXPECT_TRUE(game.shared<CarSmokeShared>().isdrift);
    EXPECT_TRUE(fx.isPlaying());
    const float t = fx.playTime();
    game.run(0.1);
    EXPECT_GT(fx.playTime(), t) << "kept playing, not restarted every frame";

    game.destroy(city);  // the city unloads while the car drifts
    // vc.drifting is still true, so the effect can stop only because the flag went down with the
    // city's switch. The flag gets one frame to clear and the effect one more to follow.
    game.frame(kFrame);
    EXPECT_FALSE(game.shared<CarSmokeShared>().isdrift);
    game.frame(kFrame);
    EXPECT_FALSE(fx.isPlaying());
}

TEST(RunButton, PressesOnlyAnActiveInteractableButtonAndNotWhileTyping) {
    Game game;
    Object& canvas = ui::canvas(game, "Canvas");
    int clicks = 0;
    auto& counter = game.createObject("Counter").add<Counter>();
    counter.n = &clicks;
    Button& button = ui::button(canvas, "PauseButton", RectLayout::at({1, 1}, {-80, -80}, {120, 120}));
    button.onClick.push_back(bind(counter, "Hit"));
    button.object().add<RunButton>().keyPress = Key::P;
    InputField& field = ui::inputField(canvas, "Name", RectLayout::centered({0, 0}, {400, 100}));
    // Press and release get a frame each, so that the next call is a new key press and not a held
    // key.
    auto press = [&] {
        game.input().queueKey(Key::P, true);
        game.frame(kFrame);
        game.input().queueKey(Key::P, false);
        game.frame(kFrame);
    };
    press();
    EXPECT_EQ(clicks, 1);
    button.setInteractable(false);
    press();
    EXPECT_EQ(clicks, 1) << "a disabled button";
    button.setInteractable(true);
    field.focused = true;
    press();
    EXPECT_EQ(clicks, 1) << "the key is typed into the field";
    field.focused = false;
    game.setModal(true);
    press();
    game.setModal(false);
    EXPECT_EQ(clicks, 1) << "under a full-screen advert";
    // The button works again once nothing blocks it, and a count of 2 shows that the blocked
    // presses were dropped, not kept for later.
    press();
    EXPECT_EQ(clicks, 2);
}

TEST(EnvironmentScript, CopiesItsTemplateOnceAndRefusesACycle) {
    Game game;
    Object& tmpl = game.createObject("Trees");
    tmpl.setPosition({5, 0, 7});
    tmpl.setEulerAngles({0, 45, 0});
    game.createObject("Tree", &tmpl);
    // Created inactive so that `env` is set before it wakes, as a scene load does.
    Object& spawner2 = game.createObject("Spawner2");
    spawner2.setActive(false);
    spawner2.add<environmentScript>().env = &tmpl;
    spawner2.setActive(true);
    // A whole second of frames, so a copier that ran every frame would leave many copies, not one.
    game.run(1);
    int copies = 0;
    for (Object* r : game.roots())
        if (r->name().starts_with("Trees") && r != &tmpl) {
            ++copies;
            EXPECT_NEAR((r->position() - tmpl.position()).length(), 0, 1e-4f);
            EXPECT_NEAR(std::fabs(qdot(r->rotation(), tmpl.rotation())), 1, 1e-5f);
            EXPECT_EQ(r->childCount(), 1u);
        }
    EXPECT_EQ(copies, 1);

    // A template that holds a copier of itself, and two templates that copy each other.
    const size_t before = game.objectCount();
    Object& selfish = game.createObject("Selfish");
    selfish.setActive(false);
    selfish.add<environmentScript>().env = &selfish;
    Object& a = game.createObject("A");
    Object& b = game.createObject("B");
    a.setActive(false);
    b.setActive(false);
    a.add<environmentScript>().env = &b;
    b.add<environmentScript>().env = &a;
    game.log().clear();
    selfish.setActive(true);
    // Only A is woken. Its template B would copy A in turn, so the refusal names B.
    a.setActive(true);
    game.frame(kFrame);
    EXPECT_EQ(game.objectCount(), before + 3) << "no copies at all";
    EXPECT_EQ(game.log().count("environmentScript: Selfish copies itself without end; no copy made"), 1u);
    EXPECT_TRUE(game.log().contains("environmentScript: B copies itself without end"));
}
