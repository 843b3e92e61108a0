#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene_manager.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

void VehicleCamera::describe(ClassInfo& c) {
    c.op("SetChaseMode", &VehicleCamera::SetChaseMode);
    c.op("SetCinematicMode", &VehicleCamera::SetCinematicMode);
    c.op("NextView", &VehicleCamera::NextView);
    c.field("mode", &VehicleCamera::mode);
    c.field("view", &VehicleCamera::view);
}

namespace {
// Each chase view as multiples of the camera's distance and height, and where it looks.
struct ViewShape {
    float distance, height, lookAhead, lookHeight;
};
constexpr ViewShape kShapes[] = {
    {1.0f, 1.0f, 1.0f, 1.0f},   // chase
    {0.65f, 0.7f, 0.8f, 0.8f},  // near
    {1.7f, 1.8f, 1.4f, 1.3f},   // far
};
}  // namespace

const char* VehicleCamera::viewName(int v) {
    static const char* const kNames[] = {"chase", "near", "far", "hood"};
    return v >= 0 && v < kViews ? kNames[v] : "chase";
}

void VehicleCamera::NextView() {
    view = (std::clamp(view, 0, kViews - 1) + 1) % kViews;
    placed_ = false;  // a new view starts in its place, not easing across the car
}

void VehicleCamera::Update() {
    if (game().input().keyDown(Key::C)) NextView();
}

bool VehicleCamera::landingPoint(const Object& car, Vec3& out) const {
    PhysicsWorld* world = game().findService<PhysicsWorld>();
    const RigidBody* body = car.get<RigidBody>();
    if (!world || !body) return false;
    // The car's flight as it would go without air: the first thing the path meets.
    Vec3 p = car.position(), v = body->velocity();
    const Vec3 g = world->gravity();
    constexpr float kStep = 0.1f;
    for (int i = 0; i < 40; ++i) {
        const Vec3 next = p + v * kStep + g * (0.5f * kStep * kStep);
        RaycastHit hit;
        if (world->linecast(p, next, &hit, kAllLayers, QueryTriggers::Ignore, body)) {
            out = hit.point;
            return true;
        }
        p = next;
        v = v + g * kStep;
    }
    return false;
}

void VehicleCamera::SetChaseMode() {
    mode = Chase;
}

void VehicleCamera::SetCinematicMode() {
    if (mode == Cinematic) return;
    mode = Cinematic;
    // Start the orbit where the camera stands now.
    Object* t = target.get();
    if (!t)
        if (VehicleController* v = VehicleSceneManager::activePlayerVehicle(game())) t = &v->object();
    if (t) {
        const Vec3 d = object().position() - t->position();
        // The argument order (x, z) mirrors the sin/cos placement in LateUpdate: a camera straight
        // along +X gives 90 degrees, and sin 90 puts it back on +X.
        orbit_ = std::atan2(d.x, d.z) * kRad2Deg;
    }
}

void VehicleCamera::LateUpdate() {
    Object* t = target.get();
    if (!t)
        if (VehicleController* v = VehicleSceneManager::activePlayerVehicle(game())) t = &v->object();
    if (!t || !t->activeInHierarchy()) return;
    PhysicsWorld* world = game().findService<PhysicsWorld>();
    const Pose p = world ? world->renderPose(*t) : Pose{t->position(), t->rotation()};
    const float dt = game().time().deltaTime;
    // Bigger vehicles (a bus, a monster truck) are framed from further away, in proportion to their body.
    float frame = 1;
    if (const BoxCollider* body = t->get<BoxCollider>())
        frame = std::clamp(std::max(body->size.z / kFramedLength, body->size.y / kFramedHeight), 1.f, 2.5f);
    Vec3 look = p.position + Vec3::up() * (lookHeight * frame);
    Vec3 at;
    // In the air for a moment: turn towards the landing (and back once a wheel is down again).
    bool grounded = true;
    if (VehicleController* vc = t->get<VehicleController>()) {
        grounded = vc->wheels().empty();
        for (const VehicleWheel* w : vc->wheels()) grounded = grounded || w->contact.grounded;
    }
    flying_ = grounded ? 0 : flying_ + dt;
    Vec3 landing;
    const bool toLanding = mode == Chase && view != HoodView && showingLanding() && landingPoint(*t, landing);
    landing_ = std::clamp(landing_ + (toLanding ? 2.5f : -2.5f) * dt, 0.f, 1.f);
    if (!toLanding) landing = lastLanding_;
    lastLanding_ = landing;
    if (mode == Chase && view == HoodView) {
        // On the bonnet: fixed to the car, looking far down the road.
        Vec3 f = p.rotation * Vec3::forward();
        float h = 1.1f, ahead = 0.6f;
        if (const BoxCollider* body = t->get<BoxCollider>())
            h = body->size.y * 0.95f, ahead = body->size.z * 0.12f;
        at = p.position + f * ahead + Vec3::up() * h;
        placed_ = true;
        object().setPose(at, Quat::lookRotation((f * 30 + Vec3::up() * -1.5f).normalized()));
        return;
    }
    if (mode == Cinematic) {
        orbit_ = std::fmod(orbit_ + cinematicSpeed * dt, 360.f);
        const float a = orbit_ * kDeg2Rad;
        at = p.position + Vec3{std::sin(a), 0, std::cos(a)} * (cinematicRadius * frame) +
             Vec3::up() * (cinematicHeight * frame);
    } else {
        Vec3 f = p.rotation * Vec3::forward();
        f.y = 0;
        f = f.lengthSq() > 1e-6f ? f.normalized() : Vec3::forward();
        const ViewShape& v = kShapes[std::clamp(view, 0, 2)];
        look = p.position + f * (lookAhead * v.lookAhead * frame) +
               Vec3::up() * (lookHeight * v.lookHeight * frame);
        Vec3 want =
            p.position - f * (distance * v.distance * frame) + Vec3::up() * (height * v.height * frame);
        if (landing_ > 0) {
            // Higher, and looking between the car and where it comes down.
            want = want + Vec3::up() * (height * frame * landing_);
            look = lerp(look, (p.position + lastLanding_) * 0.5f, landing_);
        }
        const float k = placed_ ? 1 - std::exp(-sharpness * dt) : 1.f;
        at = lerp(object().position(), want, k);
    }
    placed_ = true;
    Vec3 dir = look - at;
    object().setPose(at, dir.lengthSq() > 1e-8f ? Quat::lookRotation(dir.normalized()) : object().rotation());
}

}  // namespace gb
