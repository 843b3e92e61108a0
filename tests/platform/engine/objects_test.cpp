// Objects: template copies with their own pose and references into the copy, paths, the folded log echo.
#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/game.h"

using namespace gb;

namespace {
class Pointer : public Component {
    GB_COMPONENT(Pointer)
    ObjectRef target;   // inside the template: must point at the copy's own child after copying
    ObjectRef outside;  // outside the template: stays as it is
    int awakes = 0;
    void Awake() override { ++awakes; }
    // Swaps the template's child for its counterpart in the copy. Without it the copy's target
    // would still be the template's own Marker. A new reference into the template needs the same
    // line here.
    void remapRefs(const CloneMap& m) override { target = m.map(target); }
};
}  // namespace

TEST(Objects, TemplateCopiesGetTheirOwnPoseAndPointIntoThemselves) {
    Game g;
    Object& world = g.createObject("World");
    Object& tmpl = g.createObject("Ramp");
    tmpl.setLocalPosition({1, 2, 3});
    tmpl.setLocalRotation(Quat::euler(0, 90, 0));
    Object& marker = g.createObject("Marker", &tmpl);
    marker.setLocalPosition({0, 0, 5});
    Pointer& p = tmpl.add<Pointer>();
    p.target = marker.ref();
    p.outside = world.ref();
    tmpl.setActive(false);

    // The pose given replaces the template's position and rotation alike: unrotated, the marker's
    // local (0, 0, 5) ends up at (10, 0, 5).
    Object* at = g.instantiate(tmpl, {10, 0, 0}, Quat::identity());
    ASSERT_NE(at, nullptr);
    EXPECT_FALSE(at->activeSelf()) << "the copy keeps the template's own active flag";
    at->setActive(true);
    Pointer* cp = at->get<Pointer>();
    ASSERT_NE(cp, nullptr);
    // The copy starts from the template's count and adds its own Awake, so one number checks both.
    EXPECT_EQ(cp->awakes, p.awakes + 1) << "the copy carries the fields and wakes once itself";
    EXPECT_EQ(cp->target.get(), at->find("Marker"));
    EXPECT_EQ(cp->outside.get(), &world);
    EXPECT_NEAR(at->find("Marker")->position().z, 5, 1e-4) << "no rotation: the child is straight ahead";
    EXPECT_NEAR(at->position().x, 10, 1e-5);

    tmpl.setActive(true);
    Object* same = g.instantiate(tmpl);
    // Without a pose the copy stands at (1, 2, 3) turned 90 degrees about y, which swings the
    // marker's 5 ahead onto x: 1 + 5 = 6.
    EXPECT_NEAR(same->find("Marker")->position().x, 1 + 5, 1e-4) << "own pose: the template's rotation";
    EXPECT_EQ(g.findAny("Ramp/#0"), &marker);
    EXPECT_EQ(g.findAny("Ramp/Marker"), &marker);
}

TEST(Objects, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    struct Case {
        Vec3 euler, forward;
    };
    // In the last case y is -sin 30 = -0.5, and x and z are cos 30 times sin 45 and cos 45, both
    // 0.6124. The roll of 10 is applied first, about the forward axis, so it doesn't show.
    for (Case c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{0, 0, 90}, {0, 0, 1}},
                   Case{{30, 45, 10}, {0.6124f, -0.5f, 0.6124f}}}) {
        Quat q = Quat::euler(c.euler);
        Vec3 f = q * Vec3::forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-3);
        EXPECT_NEAR(f.y, c.forward.y, 1e-3);
        EXPECT_NEAR(f.z, c.forward.z, 1e-3);
        // Compares the rotations, not the angles, as different Euler triples can describe the same
        // turn, for one at a pitch of 90.
        EXPECT_LT(angleBetween(Quat::euler(q.eulerAngles()), q), 0.05f);
    }
}

TEST(Objects, ALineRepeatedEveryFrameIsEchoedOnceWithACount) {
    Log log;
    std::vector<std::string> printed;
    log.setEcho([&](const std::string& l) { printed.push_back(l); });
    // Five equal lines print as the first one and a total, which comes out before the next
    // different line. "scene loaded" occurs once and gets no total, so 3 lines are printed.
    for (int i = 0; i < 5; ++i) log.line("no interstitial ready");
    log.line("scene loaded");
    log.flushEcho();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], "no interstitial ready");
    EXPECT_EQ(printed[1], "no interstitial ready (x5)");
    EXPECT_EQ(printed[2], "scene loaded");
    EXPECT_EQ(log.count("no interstitial ready"), 5u) << "the buffer keeps every line";
}

// The store's word about a save kept aside is logged while the game opens, before anyone listens: the echo
// starts with what was said before it, and tells warnings from the rest.
TEST(Objects, TheEchoStartsWithTheLinesBeforeItAndMarksWarnings) {
    Log log;
    log.warn("progress: save file p.db was unreadable");
    log.line("Scene Loaded :  Boot");
    std::vector<std::pair<std::string, bool>> printed;
    log.setEcho([&](const std::string& l, bool warning) { printed.push_back({l, warning}); });
    log.wf("data: cannot read %s", "x.json");
    log.flushEcho();
    const std::vector<std::pair<std::string, bool>> want = {{"progress: save file p.db was unreadable", true},
                                                            {"Scene Loaded :  Boot", false},
                                                            {"data: cannot read x.json", true}};
    EXPECT_EQ(printed, want);
}

// A panel hidden first and then told to fade keeps the parameter for when it shows again.
TEST(Objects, AnAnimatorParameterSetWhileInactiveIsKept) {
    Game g;
    Object& panel = g.createObject("Panel");
    Animator& anim = panel.add<Animator>();
    anim.addClip({"Fade", 0.5f, "fadein", true, "", false});
    panel.setActive(false);
    anim.setBool("fadein", true);
    panel.setActive(true);
    EXPECT_TRUE(anim.getBool("fadein"));
    EXPECT_EQ(anim.clipName(), "Fade") << "the clip it started plays once the panel shows";
    g.run(0.6);
    EXPECT_TRUE(anim.getBool("fadein"));
    EXPECT_FALSE(anim.playing());
}
