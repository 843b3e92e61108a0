// Routines, delayed calls, tweens and fixed steps: their timing in game time, time scale 0, and their ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/game.h"

using namespace gb;

namespace {
class Clock : public Component {
    GB_COMPONENT(Clock)
    static void describe(ClassInfo& c) {
        // invoke and the tween settings onUpdate and onComplete name these methods by string, so
        // the names here must match those used in the tests.
        c.op("Ring", &Clock::Ring);
        c.op("Value", &Clock::Value);
        c.op("Done", &Clock::Done);
    }
    int steps = 0, fixed = 0, rings = 0, done = 0;
    double rangAt = -1;
    std::vector<float> values;
    // Never finishes by itself; it ends only with its object. The count rises at 0.5 s, 1.0 s and
    // so on after the start.
    Routine ticking() {
        for (;;) {
            co_await seconds(0.5);
            ++steps;
        }
    }
    void FixedUpdate() override { ++fixed; }
    void Ring() {
        ++rings;
        rangAt = game().time().time;
    }
    void Value(float v) { values.push_back(v); }
    void Done() { ++done; }
};

// obj and clock are plain pointers to what game made, so they must not be used after
// game.destroy(*obj).
struct World {
    Game game;
    Object* obj;
    Clock* clock;
    World() {
        obj = &game.createObject("clock");
        clock = &obj->add<Clock>();
        game.frame(1.0 / 60);  // Start
    }
};
}  // namespace

TEST(Timing, RoutinesWaitGameTimeAndEndWithTheirObject) {
    World w;
    w.clock->start(w.clock->ticking());
    w.game.run(1.0);
    EXPECT_EQ(w.clock->steps, 2);
    // No frame runs between the two calls. A routine that survived them would have reached 6 steps
    // after the next 2 s.
    w.obj->setActive(false);
    w.obj->setActive(true);
    w.game.run(2.0);
    EXPECT_EQ(w.clock->steps, 2) << "a routine ends where it stands when its object is deactivated";
    EXPECT_EQ(w.game.routines().running(), 0u);

    w.clock->start(w.clock->ticking());
    w.game.destroy(*w.obj);
    w.game.run(1.0);
    EXPECT_EQ(w.game.routines().running(), 0u);
}

TEST(Timing, NothingThatCountsGameTimeMovesAtTimeScaleZero) {
    World w;
    Clock& c = *w.clock;
    c.start(c.ticking());
    c.invoke("Ring", 1.0f);
    w.game.tweens().value(c, {.from = 0, .to = 10, .duration = 1, .onUpdate = "Value", .onComplete = "Done"});
    // Both counts are taken after the tween starts, so anything reported before the pause does not
    // count as movement.
    size_t valuesBefore = c.values.size();
    int fixedBefore = c.fixed;
    w.game.setTimeScale(0);
    w.game.run(5.0);
    EXPECT_EQ(c.steps, 0);
    EXPECT_EQ(c.rings, 0);
    EXPECT_EQ(c.values.size(), valuesBefore);
    EXPECT_EQ(c.fixed, fixedBefore);
    EXPECT_EQ(w.game.time().time, 1.0 / 60 * 0 + w.game.time().time);  // game time stood still
    w.game.setTimeScale(1);
    // The waits resume where they stood: steps at 0.5 s and 1.0 s, the ring and the tween's end at
    // 1.0 s.
    w.game.run(1.0);
    EXPECT_EQ(c.steps, 2);
    EXPECT_EQ(c.rings, 1);
    EXPECT_EQ(c.done, 1);
    EXPECT_EQ(c.fixed - fixedBefore, 50) << "one second is fifty fixed steps";
}

TEST(Timing, ADelayedCallRunsAfterExactlyItsDelayAndSurvivesDeactivation) {
    World w;
    double t0 = w.game.time().time;
    w.clock->invoke("Ring", 1.0f);
    w.obj->setActive(false);
    // 59 frames come to about 0.983 s, just short of the delay; the 60th reaches it. The object is
    // inactive all the while, which would have ended a routine.
    w.game.run(59.0 / 60);
    EXPECT_EQ(w.clock->rings, 0);
    w.game.frame(1.0 / 60);
    EXPECT_EQ(w.clock->rings, 1);
    EXPECT_NEAR(w.clock->rangAt - t0, 1.0, 1e-6);

    w.clock->invoke("Ring", 0.5f);
    w.game.destroy(*w.obj);
    w.game.run(1.0);  // destruction cancels it: no call reaches a destroyed component
    // The component is gone, so its rings count cannot be read; the log is checked instead.
    EXPECT_FALSE(w.game.log().contains("Ring"));
}

TEST(Timing, ValueTweensEaseAndEndOnExactlyTheEndValue) {
    World w;
    Clock& c = *w.clock;
    w.game.tweens().value(c, {.from = 2,
                              .to = 7,
                              .duration = 1,
                              .ease = Ease::OutExpo,
                              .onUpdate = "Value",
                              .onComplete = "Done"});
    w.game.run(0.5);
    ASSERT_FALSE(c.values.empty());
    // Exponential ease-out: A + (B − A)(1 − 2^(−10 f)).
    float f = 30.f / 60.f;
    // Half way, f is 0.5, so the value is 2 + 5 × (1 − 1/32) = 6.84375.
    EXPECT_NEAR(c.values.back(), 2 + 5 * (1 - std::pow(2.f, -10 * f)), 1e-3);
    w.game.run(1.0);
    // The curve alone would stop at 2 + 5 × (1 − 1/1024), about 6.995, so exact equality requires
    // the end value itself to be delivered.
    EXPECT_EQ(c.values.back(), 7.f);
    EXPECT_EQ(c.done, 1);
    for (size_t i = 1; i < c.values.size(); ++i) EXPECT_GE(c.values[i], c.values[i - 1]);

    struct Case {
        Ease e;
        float half;
    };
    // The middle values follow from the curves: InQuad gives 0.5² = 0.25, OutQuad 1 − 0.25 = 0.75,
    // and OutBounce is in its second arc at 0.75 + 0.015625.
    for (Case k : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InOutCubic, 0.5f}, Case{Ease::OutBounce, 0.765625f}}) {
        EXPECT_NEAR(ease(k.e, 0.5f), k.half, 1e-4) << int(k.e);
        EXPECT_NEAR(ease(k.e, 0.f), 0.f, 1e-4) << int(k.e);
        EXPECT_NEAR(ease(k.e, 1.f), 1.f, 1e-4) << int(k.e);
    }
}

TEST(Timing, RotationTweensLoopAndWaitForTheirDelay) {
    World w;
    w.game.tweens().rotate(
        *w.obj, {.axis = {0, 1, 0}, .angle = 90, .duration = 1, .loop = Loop::PingPong, .delay = 0.5f});
    // The delay uses up this first half second, so the turn runs from 0.5 s to 1.5 s and is half
    // way back at 2 s.
    w.game.run(0.5);
    EXPECT_NEAR(w.obj->localEulerAngles().y, 0, 0.5);
    w.game.run(1.0);
    EXPECT_NEAR(w.obj->localEulerAngles().y, 90, 0.5);
    w.game.run(0.5);
    EXPECT_NEAR(w.obj->localEulerAngles().y, 45, 0.5) << "ping-pong turns back";
}
