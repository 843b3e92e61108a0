#include "scenes/levels_colliders.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace gb::levels {

void solidBox(Object& o, Vec3 size, Vec3 center) {
    BoxCollider& c = o.add<BoxCollider>();
    c.size = size;
    c.center = center;
}

void solidWedge(Object& o, Vec3 size) {
    // The renderer's wedge: centred on the object, zero height at -Z, full height at +Z.
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    MeshCollider& m = o.add<MeshCollider>();
    m.vertices = {{-x, -y, -z}, {x, -y, -z}, {-x, -y, z}, {x, -y, z}, {-x, y, z}, {x, y, z}};
    m.indices = {0, 4, 1, 1, 4, 5,   // slope
                 2, 3, 4, 3, 5, 4,   // far face
                 0, 1, 2, 1, 3, 2,   // bottom
                 0, 2, 4, 1, 5, 3};  // sides
}

void volumeBox(Object& o, Vec3 size, Vec3 center) {
    BoxCollider& c = o.add<BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = true;
}

void solidSphere(Object& o, float radius) {
    o.add<SphereCollider>().radius = radius;
}

void kinematicBody(Object& o) {
    RigidBody& b = o.add<RigidBody>();
    b.mass = 500;
    b.setKinematic(true);
}

}  // namespace gb::levels
