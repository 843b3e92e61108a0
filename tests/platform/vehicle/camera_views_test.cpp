// The chase camera's views: the car in the lower third with the road ahead on screen, C stepping through
// chase, near, far and hood, and a flying car's view turning to where it comes down.
#include <gtest/gtest.h>

#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"
#include "platform/vehicle/vehicle_camera.h"
#include "vehicle_fixture.h"

using namespace gb;
using namespace gbtest;

namespace {

struct Chase {
    Game g;
    VehicleController* car;
    VehicleCamera* vc;
    Camera* cam;
    Chase() {
        flatGround(g);
        car = &carAt(g, {0, 0, 0});
        Object& o = g.createObject("Main Camera");
        o.setTag("MainCamera");
        cam = &o.add<Camera>();
        vc = &o.add<VehicleCamera>();
        car->input.throttle = 0.4f;
        g.run(2);
        car->input.throttle = 0;  // then stands, so that each view is measured settled
        car->input.handbrake = 1;
        g.run(2);
    }
    // Where a point of the car's frame lands on the screen, as fractions of its width and height.
    Vec2 onScreen(Vec3 local) const {
        const Vec3 s = cam->worldToScreenPoint(car->object().transformPoint(local));
        const Vec2 c = g.canvasSize();
        return {s.x / c.x, s.z > 0 ? s.y / c.y : -1};
    }
    void press(Key k) {
        g.input().queueKey(k, true);
        g.frame(1 / 60.0);
        g.input().queueKey(k, false);
        g.frame(1 / 60.0);
    }
};

}  // namespace

TEST(CameraViews, TheChaseViewPutsTheCarInTheLowerThirdWithTheRoadAheadAboveIt) {
    Chase c;
    const Vec2 carAt = c.onScreen({0, 0.5f, 0});
    EXPECT_NEAR(carAt.x, 0.5f, 0.05f);
    EXPECT_GT(carAt.y, 0.1f);
    EXPECT_LT(carAt.y, 0.4f) << "the car sits in the lower third";
    const Vec2 ahead = c.onScreen({0, 0, 30});
    EXPECT_GT(ahead.y, carAt.y + 0.1f) << "30 m of road ahead shows above the car";
    EXPECT_LT(ahead.y, 0.9f);
}

TEST(CameraViews, CStepsThroughChaseNearFarAndHoodAndBack) {
    Chase c;
    auto behind = [&] { return -c.car->object().inverseTransformPoint(c.cam->object().position()).z; };
    const float chase = behind();
    struct Step {
        int view;
        const char* name;
    };
    for (Step s : {Step{VehicleCamera::NearView, "near"}, Step{VehicleCamera::FarView, "far"},
                   Step{VehicleCamera::HoodView, "hood"}, Step{VehicleCamera::ChaseView, "chase"}}) {
        c.press(Key::C);
        EXPECT_EQ(c.vc->view, s.view);
        EXPECT_STREQ(VehicleCamera::viewName(c.vc->view), s.name);
        c.g.run(1.5);
        const float d = behind();
        if (s.view == VehicleCamera::NearView) {
            EXPECT_LT(d, chase - 1) << "near is closer";
        } else if (s.view == VehicleCamera::FarView) {
            EXPECT_GT(d, chase + 3) << "far is further";
        } else if (s.view == VehicleCamera::HoodView) {
            EXPECT_LT(d, 0.5f) << "the hood view rides on the car";
            EXPECT_GT(dot(c.cam->object().forward(), c.car->object().forward()), 0.95f);
        } else {
            EXPECT_NEAR(d, chase, 0.3f);
        }
    }
}

TEST(CameraViews, AFlyingCarsViewTurnsToWhereItLands) {
    Chase c;
    // Launched from 6 m up at 15 m/s: it comes down some 16 m ahead, below the usual look point.
    Object& car = c.car->object();
    const float chaseHeight = c.cam->object().position().y - car.position().y;
    car.setPosition(car.position() + Vec3{0, 6, 0});
    c.car->body()->setVelocity(car.forward() * 15.f);
    c.g.run(0.2);
    EXPECT_FALSE(c.vc->showingLanding()) << "a bump is not a jump";
    c.g.run(0.5);
    ASSERT_TRUE(c.vc->showingLanding());
    EXPECT_GT(c.cam->object().position().y - car.position().y, chaseHeight + 1.5f) << "the view rises";
    const Vec3 down = (car.position() - c.cam->object().position()).normalized();
    EXPECT_LT(dot(c.cam->object().forward(), Vec3::up()), dot(down, Vec3::up()) + 0.25f)
        << "and looks down past the car, towards the ground it is heading for";
    const Vec3 landing = car.position() + car.forward() * 6.f + Vec3{0, -car.position().y, 0};
    const Vec3 s = c.cam->worldToScreenPoint(landing);
    const Vec2 size = c.g.canvasSize();
    EXPECT_GT(s.z, 0) << "the landing is in front of the camera";
    EXPECT_GT(s.y, 0.05f * size.y) << "and on the screen";
    EXPECT_LT(s.y, 0.95f * size.y);
    c.g.run(3);
    EXPECT_FALSE(c.vc->showingLanding()) << "down again: the chase view is back";
}
