// A model's parts follow the Animator's clip and stay at the end pose once it has played.
#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/game.h"
#include "platform/scene/pose_animation.h"

using namespace gb;

// One track moves the leg from (0, 1, 0) to (0, 0, 2) while turning it 90 degrees about x. The
// other names a part that does not exist, so the same run also covers a track without a target.
TEST(PoseAnimation, PartsFollowTheClipAndKeepTheEndPose) {
    Game game;
    Object& robot = game.createObject("Robot");
    Object& leg = game.createObject("Leg", &robot);
    auto& anim = robot.add<Animator>();
    anim.addClip({"Fold", 1.f, "flip", true, "", false});
    auto& pose = robot.add<PoseAnimation>();
    pose.tracks.push_back({"Fold", "Leg", {0, 1, 0}, {0, 0, 2}, {0, 0, 0}, {90, 0, 0}});
    pose.tracks.push_back({"Fold", "Tail", {}, {}, {}, {}});  // no such part
    game.frame(1 / 60.0);
    leg.setLocalPosition({5, 5, 5});
    game.frame(1 / 60.0);
    EXPECT_EQ(leg.localPosition(), (Vec3{5, 5, 5}));  // untouched until the clip plays

    anim.setBool("flip", true);
    // Thirty frames of 1/60 s are half of the one-second clip, so z should be near 1 on its way
    // from 0 to 2.
    for (int i = 0; i < 30; ++i) game.frame(1 / 60.0);
    Vec3 mid = leg.localPosition();
    EXPECT_GT(mid.z, 0.5f);
    EXPECT_LT(mid.z, 1.5f);
    for (int i = 0; i < 60; ++i) game.frame(1 / 60.0);
    EXPECT_FALSE(anim.playing());
    EXPECT_NEAR(leg.localPosition().z, 2, 1e-4f);
    EXPECT_NEAR(leg.localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(angleBetween(leg.localRotation(), Quat::euler(90, 0, 0)), 0, 0.1f);
    // The track for Tail was there in all 92 frames, yet the missing part is logged once, not per
    // frame.
    EXPECT_EQ(game.log().count("PoseAnimation on Robot: no part Tail"), 1u);
}
