// The body goes to the object's RigidBody. Until the vehicle package is part of the build, the controller's
// repair request, the aids and the camera mode are kept here, with the same meaning the package gives them.
#include "campaign/vehicle_link.h"

#include <map>
#include <utility>

#include "platform/physics/rigid_body.h"

namespace gb::vehicle_link {

namespace {
struct BodyState {
    bool repair = false;
};
struct LinkState {
    std::map<std::pair<uint32_t, uint32_t>, BodyState> bodies;
    bool abs = true, esp = true;
    bool cinematic = false;
};
std::pair<uint32_t, uint32_t> key(const Object& o) {
    return {o.slotIndex(), o.slotGeneration()};
}
BodyState& body(Object& o) {
    return o.game().shared<LinkState>().bodies[key(o)];
}
const BodyState* findBody(const Object& o) {
    auto& m = o.game().shared<LinkState>().bodies;
    auto it = m.find(key(o));
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

bool isKinematic(const Object& v) {
    const RigidBody* b = v.get<RigidBody>();
    return b && b->isKinematic();
}
void setKinematic(Object& v, bool on) {
    if (RigidBody* b = v.get<RigidBody>()) b->setKinematic(on);
}
Vec3 velocity(const Object& v) {
    const RigidBody* b = v.get<RigidBody>();
    return b ? b->velocity() : Vec3{};
}
void setVelocity(Object& v, Vec3 vel) {
    if (RigidBody* b = v.get<RigidBody>()) b->setVelocity(vel);
}
void requestRepair(Object& car) {
    body(car).repair = true;
}
bool repairRequested(const Object& car) {
    const BodyState* b = findBody(car);
    return b && b->repair;
}
bool absOn(Game& g) {
    return g.shared<LinkState>().abs;
}
bool espOn(Game& g) {
    return g.shared<LinkState>().esp;
}
bool toggleAbs(Game& g) {
    auto& s = g.shared<LinkState>();
    return s.abs = !s.abs;
}
bool toggleEsp(Game& g) {
    auto& s = g.shared<LinkState>();
    return s.esp = !s.esp;
}
void setCinematic(Game& g, bool on) {
    g.shared<LinkState>().cinematic = on;
}
bool cinematic(Game& g) {
    return g.shared<LinkState>().cinematic;
}

}  // namespace gb::vehicle_link
