/*
 * Two independent cameras driven by input and unscaled time. RotateCam eases a single turn rate
 * towards a drag or an idle drift and rotates the camera's existing pose by it. DragMouseOrbit
 * gathers drags into velocities, adds those to yaw and pitch, and rebuilds the whole pose from
 * angles and distance in LateUpdate; its Start takes the opening angles from the object.
 */
#include "extras/orbit_cameras.h"

#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"
#include "platform/ui/hit_test.h"

namespace gb {

void RotateCam::describe(ClassInfo& c) {
    c.field("cameraRotateSpeed", &RotateCam::cameraRotateSpeed);
    c.reading<RotateCam>("x", [](const RotateCam& r) { return Value::of(r.x); });
}

void RotateCam::Update() {
    Game& g = game();
    const float dt = g.time().unscaledDeltaTime;
    const float frames = dt * kFrameRate;  // this frame in 1/60 s
    // A 1/60 s frame gives 0.05; the clamp keeps a frame longer than a third of a second from
    // overshooting the target rate.
    const float k = clamp01(3 * dt);
    const Input& in = g.input();
    // The count is tested first, so touches()[0] is read only when it exists. The default speed of
    // 5 drifts at 0.1 degrees per 1/60 s, or 6 degrees per second. A finger resting off the
    // widgets takes neither branch, so x keeps its value.
    if (in.touchCount() != 1 || widgetAt(g, in.touches()[0].position) != nullptr) {
        x = lerp(x, cameraRotateSpeed * 0.02f, k);
    } else if (const Touch& t = in.touches()[0]; t.phase == TouchPhase::Moved && frames > 0) {
        // At 30 frames per second, frames is 2: a 10 unit drag counts as 5 and is cut to 2.
        const float perFrame = std::clamp(t.delta.x / frames, -kDragLimit, kDragLimit);
        x = lerp(x, perFrame * cameraRotateSpeed, k);
    }
    Camera* c = cam.get();
    Object* pivot = CamView.get();
    if (!c || !pivot) return;
    // Turn the camera about the world's vertical through the pivot.
    Object& o = c->object();
    const Quat turn = Quat::angleAxis(x * frames, Vec3::up());
    const Vec3 centre = pivot->position();
    // Position and rotation take the same turn, which keeps the pivot at the same spot in the
    // view.
    o.setPose(centre + turn * (o.position() - centre), turn * o.rotation());
}

void DragMouseOrbit::describe(ClassInfo& c) {
    c.field("distance", &DragMouseOrbit::distance);
    c.field("xSpeed", &DragMouseOrbit::xSpeed);
    c.field("ySpeed", &DragMouseOrbit::ySpeed);
    c.field("yMinLimit", &DragMouseOrbit::yMinLimit);
    c.field("yMaxLimit", &DragMouseOrbit::yMaxLimit);
    c.field("distanceMin", &DragMouseOrbit::distanceMin);
    c.field("distanceMax", &DragMouseOrbit::distanceMax);
    c.field("smoothTime", &DragMouseOrbit::smoothTime);
    c.reading<DragMouseOrbit>("rotationYAxis",
                              [](const DragMouseOrbit& d) { return Value::of(d.rotationYAxis); });
    c.reading<DragMouseOrbit>("rotationXAxis",
                              [](const DragMouseOrbit& d) { return Value::of(d.rotationXAxis); });
}

float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void DragMouseOrbit::Start() {
    const Vec3 e = object().eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis =
        e.x > 180 ? e.x - 360 : e.x;  // eulerAngles() reports 0 … 360: a downward look is negative
    shown_ = distance;
    if (auto* body = get<RigidBody>()) body->setFreezeRotation(true);
}

void DragMouseOrbit::LateUpdate() {
    Object* t = target.get();
    if (!t) return;
    Game& g = game();
    const Input& in = g.input();
    const float dt = g.time().unscaledDeltaTime;
    const float frames = dt * kFrameRate;

    // Decided only at the press, so a drag begun on the scene continues when it crosses a UI
    // element.
    if (in.mouseButtonDown(0)) dragOverUi_ = widgetAt(g, in.mousePosition()) != nullptr;
    if (in.mouseButton(0) && !dragOverUi_) {
        velocityX += xSpeed * in.axis("Mouse X") * distance * 0.02f;
        velocityY += ySpeed * in.axis("Mouse Y") * 0.02f;
    }
    rotationYAxis += velocityX * frames;
    rotationXAxis -= velocityY * frames;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    const Quat rotation = Quat::euler(rotationXAxis, rotationYAxis, 0);

    // Scrolling forward moves nearer: an axis value of 0.1 takes off 0.5 metres.
    distance = std::clamp(distance - in.axis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);
    // An obstacle between the target and where the camera wants to be brings it just in front of the
    // obstacle for this frame; the player's distance stays as it was.
    const Vec3 centre = t->position();
    shown_ = distance;
    // An empty mask skips the cast. Otherwise, with distance 5, a hit at 3 shows the camera at 2.8
    // and a hit at 0.1 shows it at 0; distanceMin does not apply here.
    if (Layermask != 0) {
        RaycastHit hit;
        const RigidBody* own = t->get<RigidBody>();
        if (PhysicsWorld::of(g).linecast(centre, centre + rotation * Vec3{0, 0, -distance}, &hit, Layermask,
                                         QueryTriggers::Ignore, own))
            shown_ = std::max(0.f, std::min(distance, hit.distance - kObstacleMargin));
    }
    object().setPose(centre + rotation * Vec3{0, 0, -shown_}, rotation);

    // The clamp lets a long frame stop the momentum but never reverse it.
    const float k = clamp01(dt * smoothTime);
    velocityX = lerp(velocityX, 0, k);
    velocityY = lerp(velocityY, 0, k);
}

}  // namespace gb
