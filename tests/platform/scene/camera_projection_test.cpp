// World-to-screen projection: points in front land on the canvas, points behind come out mirrored through
// the centre, and points on the camera's plane stay finite.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game.h"
#include "platform/scene/camera.h"

using namespace gb;

TEST(CameraProjection, MirrorsPointsBehindAndNeverGivesNaN) {
    Game game;
    Object& o = game.createObject("Camera");
    Camera& cam = o.add<Camera>();
    struct Case {
        const char* what;
        Vec3 world;
        float sx, sy;  // the side of the centre it lands on: −1 left/below, +1 right/above, 0 on it
        bool behind;
    };
    for (const Case& c :
         {Case{"ahead", {0, 0, 10}, 0, 0, false}, Case{"ahead, up right", {1, 1, 10}, 1, 1, false},
          Case{"behind, up right", {1, 1, -10}, -1, -1, true},
          Case{"behind, straight", {0, 0, -10}, 0, 0, true},
          Case{"on the plane, right", {3, 0, 0}, 1, 0, false},
          Case{"on the camera", {0, 0, 0}, 0, 0, false}}) {
        Vec3 s = cam.worldToScreenPoint(c.world);
        ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << c.what;
        auto side = [](float v, float mid) { return v > mid + 0.5f ? 1.f : v < mid - 0.5f ? -1.f : 0.f; };
        EXPECT_EQ(side(s.x, 1280), c.sx) << c.what;
        EXPECT_EQ(side(s.y, 720), c.sy) << c.what;
        EXPECT_EQ(s.z < 0, c.behind) << c.what;
    }
}
