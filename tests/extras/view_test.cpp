// The view extras through the frame loop: the off-screen indicator's placement, angle and visibility, the
// mini-map's pose, and the two orbit cameras' rates, limits and obstacle.
#include <gtest/gtest.h>

#include <cmath>

#include "core/driven_vehicle.h"
#include "extras/indicator.h"
#include "extras/mini_map.h"
#include "extras/orbit_cameras.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"
#include "platform/ui/builder.h"

using namespace gb;

namespace {
constexpr double kFrame = 1.0 / 60;

// x, y and behind go into Indicator::place; ax, ay, angle and shown are the placement expected
// back. Positions are in canvas units with (0, 0) at the bottom left.
struct PlaceCase {
    const char* what;
    float x, y;
    bool behind;
    float ax, ay, angle;
    bool shown;
};
}  // namespace

TEST(Indicator, PlacesTurnsAndShowsTheArrowOnTheInsetBorder) {
    // (1280, 720) is the centre; the arrow runs 120 inside each edge: x 120 … 2440, y 120 … 1320.
    for (const PlaceCase& c : {
             // The offset from the centre is stretched until it meets the border: (220, 180) times
             // 600 / 180 is (733.3, 600), so x is 2013.3 on the top edge. The angle changes evenly
             // along an edge, here from 45 at the left corner to -45 at the right: 45 - 90 *
             // 1893.3 / 2320 = -28.4. The placement is worked out like this even when the arrow is
             // hidden.
             PlaceCase{"inside, in front", 1500, 900, false, 1280 + 220 * 600 / 180.f, 1320,
                       45 - 90 * (220 * 600 / 180.f + 1160) / 2320, false},
             PlaceCase{"on the left bound (inclusive)", 120, 720, false, 120, 720, 90, true},
             PlaceCase{"on the bottom bound", 1280, 120, false, 1280, 120, 180, true},
             PlaceCase{"above right, meets the top", 2000, 1600, false, 1280 + 720 * 600 / 880.f, 1320,
                       45 - 90 * (720 * 600 / 880.f + 1160) / 2320, true},
             PlaceCase{"above right, meets the right", 3000, 900, false, 2440, 720 + 180 / 1720.f * 1160,
                       -135 + 90 * (180 / 1720.f * 1160 + 600) / 1200, true},
             PlaceCase{"level with the centre, right", 3000, 720, false, 2440, 720, -90, true},
             PlaceCase{"behind, straight on", 1280, 900, true, 1280, 120, 180, true},
             PlaceCase{"behind, mirrored right of centre", 1500, 720, true, 120, 720, 90, true},
             PlaceCase{"at the centre, in front", 1280, 720, false, 1280, 120, 180, false},
             PlaceCase{"at the centre, behind", 1280, 720, true, 1280, 120, 180, true},
             PlaceCase{"not finite", NAN, INFINITY, true, 1280, 120, 180, true},
         }) {
        // For a target behind the camera the offset is mirrored first: x 1500 is 220 right of the
        // centre, yet the arrow lands on the left edge at 120. With no usable direction, as at the
        // centre or for NaN, the arrow goes to the bottom centre.
        Indicator::Placement p = Indicator::place(c.x, c.y, c.behind);
        EXPECT_NEAR(p.x, c.ax, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.ay, 0.01f) << c.what;
        EXPECT_NEAR(p.angle, c.angle, 0.01f) << c.what;
        EXPECT_EQ(p.shown, c.shown) << c.what;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle)) << c.what;
    }
}

namespace {
struct IndicatorWorld {
    Game game;
    Object* cam;
    Object* arrow;
    Object* target;
    Indicator* indicator;
    IndicatorWorld() {
        cam = &game.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->add<Camera>();
        Object& canvas = ui::canvas(game, "Canvas");
        arrow = &ui::image(canvas, "arrow", RectLayout::centered({0, 0}, {80, 80})).object();
        target = &game.createObject("Checkpoint");
        indicator = &target->add<Indicator>();
        indicator->arrow = arrow;
    }
    Vec2 arrowAt() const { return canvasRectOf(*arrow).center(); }
};
}  // namespace

TEST(Indicator, FollowsTheTargetThroughTheFrameLoopAndHidesWhenInactive) {
    IndicatorWorld w;
    w.target->setPosition({0, 0, 10});  // straight ahead: on screen
    w.game.frame(kFrame);
    EXPECT_FALSE(w.arrow->activeSelf());

    w.target->setPosition({0, 0, -10});  // straight behind: bottom centre, pointing down
    w.game.frame(kFrame);
    ASSERT_TRUE(w.arrow->activeSelf());
    EXPECT_NEAR(w.arrowAt().x, 1280, 0.5f);
    EXPECT_NEAR(w.arrowAt().y, 120, 0.5f);
    EXPECT_NEAR(w.arrow->localEulerAngles().z, 180, 0.01f);

    w.target->setPosition({100, 0, 1});  // far to the right, in front: on the right border
    w.game.frame(kFrame);
    EXPECT_NEAR(w.arrowAt().x, 2440, 0.5f);
    EXPECT_NEAR(w.arrowAt().y, 720, 0.5f);

    w.target->setPosition({0, 0, 0});  // on the camera itself: a defined place, never NaN
    w.game.frame(kFrame);
    EXPECT_TRUE(std::isfinite(w.arrowAt().x) && std::isfinite(w.arrowAt().y));

    // The arrow has to be on show again first, or the check after the target is switched off would
    // prove nothing.
    w.target->setPosition({100, 0, 1});
    w.game.frame(kFrame);
    ASSERT_TRUE(w.arrow->activeSelf());
    w.target->setActive(false);  // the checkpoint was passed
    w.game.frame(kFrame);
    EXPECT_FALSE(w.arrow->activeSelf()) << "the arrow it showed goes with it";
}

TEST(Indicator, AnIndicatorThatShowedNothingLeavesTheSharedArrowToTheOther) {
    IndicatorWorld w;
    Object& other = w.game.createObject("Passed");
    other.add<Indicator>().arrow = w.arrow;
    other.setPosition({0, 0, 10});  // on screen: it hides the arrow, then the active one shows it
    w.target->setPosition({0, 0, -10});
    w.game.frame(kFrame);
    other.setActive(false);
    w.game.frame(kFrame);
    EXPECT_TRUE(w.arrow->activeSelf());
}

TEST(MiniMap, StandsAboveTheDrivenCarTurnedWithItAndIdlesWithoutOne) {
    Game game;
    Object& plane = game.createObject("mapPlane");
    plane.setPosition({0, -3, 0});
    Object& cam = game.createObject("miniMapCamera");
    cam.setPosition({1, 2, 3});
    auto& map = game.createObject("MiniMap").add<MiniMap>();
    map.mapPlane = &plane;
    map.miniMapCamera = &cam;
    game.frame(kFrame);
    EXPECT_NEAR(cam.position().x, 1, 1e-4f) << "no vehicle published: nothing moves";

    Object& car = game.createObject("Car1");
    car.setPosition({40, 5, -12});
    car.setEulerAngles({0, 30, 0});
    game.shared<DrivenVehicleShared>().vehicle = &car;
    game.frame(kFrame);
    EXPECT_NEAR(cam.position().x, 40, 1e-3f);
    EXPECT_NEAR(cam.position().y, 22, 1e-3f);
    EXPECT_NEAR(cam.position().z, -12, 1e-3f);
    Vec3 down = cam.forward();
    EXPECT_NEAR(down.y, -1, 1e-3f);
    // When the camera looks straight down, its forward says nothing about heading, so the turn is
    // checked on its up axis: at a yaw of 30 degrees that is (0.5, 0, 0.87).
    Vec3 up = cam.up();  // the map's up is the car's forward
    EXPECT_NEAR(up.x, car.forward().x, 1e-3f);
    EXPECT_NEAR(up.z, car.forward().z, 1e-3f);

    // The test does not clear the shared slot itself, so the map has to cope with a published car
    // that no longer exists and leave the camera where it is put.
    game.destroy(car);
    cam.setPosition({1, 2, 3});
    game.frame(kFrame);
    EXPECT_NEAR(cam.position().x, 1, 1e-4f) << "the published car is gone";
}

namespace {
struct RotateWorld {
    Game game;
    Object* cam;
    RotateCam* rc;
    RotateWorld() {
        Object& pivot = game.createObject("CamView");
        cam = &game.createObject("Camera");
        cam->setPosition({0, 2, -10});
        Camera& c = cam->add<Camera>();
        rc = &game.createObject("RotateCam").add<RotateCam>();
        rc->CamView = &pivot;
        rc->cam = &c;
    }
    // The pivot stays at the origin and the camera starts on the -z side, which counts as 0
    // degrees here; a camera on the +x side reads 90.
    float yaw() const { return std::atan2(cam->position().x, -cam->position().z) * kRad2Deg; }
};
}  // namespace

TEST(RotateCam, SettlesOnATenthOfADegreePerSixtiethOfASecondAtAnyFrameRate) {
    for (double hz : {60.0, 144.0}) {
        RotateWorld w;
        w.game.run(10, 1.0 / hz);  // long enough to settle
        EXPECT_NEAR(w.rc->turnRate(), 0.1f, 1e-3f) << hz;
        float before = w.yaw();
        w.game.run(1, 1.0 / hz);
        // 0.1 degrees in each of 60 sixtieths makes 6 degrees; at 144 Hz a frame may turn only
        // about 0.042 degrees. The sign is dropped because the direction of the idle turn is not
        // part of the check.
        EXPECT_NEAR(std::fabs(w.yaw() - before), 6.0f, 0.1f) << hz << " Hz turns as far in a second";
    }
}

TEST(RotateCam, AFastDragIsLimitedToTwiceTheSpeedAndAUiTouchIsIgnored) {
    RotateWorld w;
    Object& canvas = ui::canvas(w.game, "Canvas");
    ui::button(canvas, "Button", RectLayout::at({0, 0}, {0, 0}, {400, 400}));
    w.game.input().queueTouch(1, {1000, 700}, TouchPhase::Began);
    w.game.frame(kFrame);
    Vec2 p{1000, 700};
    for (int i = 0; i < 300; ++i) {
        p.x += 30;  // far beyond the limit each frame
        w.game.input().queueTouch(1, p, TouchPhase::Moved);
        w.game.frame(kFrame);
        // Checked after each frame, so the rate may not overshoot the limit even briefly; with a
        // speed of 5 the limit is 10.
        ASSERT_LE(w.rc->turnRate(), 2 * 5 + 1e-3f);
    }
    EXPECT_GT(w.rc->turnRate(), 9.5f);
    // The first finger is lifted so that what follows depends on the second touch alone.
    w.game.input().queueTouch(1, p, TouchPhase::Ended);
    w.game.frame(kFrame);

    // A finger on the button: the camera only drifts back to its idle rate.
    w.game.input().queueTouch(2, {100, 100}, TouchPhase::Began);
    w.game.frame(kFrame);
    // The finger swings between x 100 and 150, inside the 400-wide button, for ten seconds. If
    // these moves counted as a drag, they would keep the rate away from 0.1.
    for (int i = 0; i < 600; ++i) {
        w.game.input().queueTouch(2, {100.f + (i % 2) * 50, 100}, TouchPhase::Moved);
        w.game.frame(kFrame);
    }
    EXPECT_NEAR(w.rc->turnRate(), 0.1f, 1e-2f);
}

namespace {
struct OrbitWorld {
    Game game;
    Object* target;
    Object* cam;
    DragMouseOrbit* orbit;
    OrbitWorld() {
        target = &game.createObject("Car");
        target->setPosition({0, 1, 0});
        cam = &game.createObject("Camera");
        cam->add<Camera>();
        orbit = &cam->add<DragMouseOrbit>();
        orbit->target = target;
        game.frame(kFrame);
    }
    // The pointer is placed in a frame of its own before the button goes down, so the jump to the
    // starting point is not taken as part of the drag. The button is released at the end, which
    // lets momentum take over.
    void drag(Vec2 from, Vec2 by, int frames) {
        Input& in = game.input();
        in.queuePointer(from);
        game.frame(kFrame);
        in.queueMouseButton(0, true);
        game.frame(kFrame);
        for (int i = 0; i < frames; ++i) {
            from = from + by;
            in.queuePointer(from);
            game.frame(kFrame);
        }
        in.queueMouseButton(0, false);
        game.frame(kFrame);
    }
    float distanceFromTarget() const { return (cam->position() - target->position()).length(); }
};
}  // namespace

TEST(DragMouseOrbit, PitchAndDistanceStayWithinTheirLimitsWhateverTheInput) {
    OrbitWorld w;
    w.drag({1280, 200}, {0, 40}, 20);  // hard upwards: the pitch goes down to its limit
    w.game.run(2);
    EXPECT_NEAR(w.orbit->pitch(), -20, 1e-3f);
    w.drag({1280, 1300}, {0, -40}, 20);
    w.game.run(2);
    EXPECT_NEAR(w.orbit->pitch(), 80, 1e-3f);

    for (float steps : {100.f, -100.f}) {
        w.game.input().queueScroll(steps);
        w.game.frame(kFrame);
        // Scrolling in stops at 0.5 and scrolling out at 15, and the camera must already stand at
        // the new distance in the same frame.
        EXPECT_NEAR(w.orbit->distance, steps > 0 ? 0.5f : 15, 1e-4f) << steps;
        EXPECT_NEAR(w.distanceFromTarget(), w.orbit->distance, 1e-3f);
    }
}

TEST(DragMouseOrbit, TurnsWithMomentumThatDiesAwayAndNotForADragBegunOnTheUi) {
    OrbitWorld w;
    w.drag({600, 700}, {20, 0}, 10);
    const float afterDrag = w.orbit->yaw();
    EXPECT_GT(afterDrag, 1);
    w.game.run(0.5);
    EXPECT_GT(w.orbit->yaw(), afterDrag) << "momentum carries it on";
    // Ten seconds let the momentum die away; the extra second then proves that the yaw has
    // stopped.
    w.game.run(10);
    const float settled = w.orbit->yaw();
    w.game.run(1);
    EXPECT_NEAR(w.orbit->yaw(), settled, 1e-2f);

    Object& canvas = ui::canvas(w.game, "Canvas");
    ui::slider(canvas, "Slider", RectLayout::at({0, 0}, {0, 0}, {800, 200}), 0, 1, 0);
    w.drag({100, 100}, {20, 0}, 10);  // begins on the slider
    w.game.run(1);
    EXPECT_NEAR(w.orbit->yaw(), settled, 1e-2f);
}

TEST(DragMouseOrbit, AnObstacleBringsTheCameraInFrontOfItWithoutShrinkingTheDistance) {
    OrbitWorld w;
    w.orbit->distance = 10;
    // The mask has only bit 3 set, so the wall has to be on layer 3 to block the view.
    w.orbit->Layermask = 1u << 3;
    // Moves the camera out to a distance of 10 before the wall is placed, since the next steps
    // work from its position.
    w.game.frame(kFrame);
    // The camera sits behind the target along −z; a wall 4 m behind it.
    Object& wall = w.game.createObject("Wall");
    wall.setLayer(3);
    wall.setPosition({w.cam->position().x, 1, 0});
    // The camera is 10 away, so a tenth of the offset is a unit vector and back * 4 lies 4 m
    // behind the target.
    const Vec3 back = (w.cam->position() - w.target->position()) * 0.1f;
    wall.setPosition(w.target->position() + back * 4);
    // With the camera's rotation the 0.2 thick wall stands square to the line of sight, and its
    // near side is at 4 - 0.1 = 3.9 m. The camera stops short of that by the obstacle margin.
    wall.setRotation(w.cam->rotation());
    wall.add<BoxCollider>().size = {10, 10, 0.2f};
    w.game.frame(kFrame);
    w.game.frame(kFrame);
    EXPECT_NEAR(w.distanceFromTarget(), 4 - 0.1f - DragMouseOrbit::kObstacleMargin, 0.05f);
    EXPECT_NEAR(w.orbit->distance, 10, 1e-4f) << "the player's distance is kept";
    // The camera now stands in front of the wall. A search that reached only as far as the camera
    // would miss the wall and send it back out, so one more frame checks that it stays.
    w.game.frame(kFrame);
    EXPECT_NEAR(w.distanceFromTarget(), 4 - 0.1f - DragMouseOrbit::kObstacleMargin, 0.05f) << "steady";

    wall.setActive(false);  // the obstacle goes: the camera goes back out to the player's distance
    w.game.frame(kFrame);
    w.game.frame(kFrame);
    EXPECT_NEAR(w.distanceFromTarget(), 10, 1e-3f);
}
