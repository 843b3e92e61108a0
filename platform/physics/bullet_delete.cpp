// The deleter of the Bullet objects that headers hold by forward declaration.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/physics/physics_world.h"

namespace gb::physics_detail {

// The body sits here, where the full Bullet types are known, because deleting an incomplete type
// would skip its destructor or be undefined.
template <class T>
void BulletDelete::operator()(T* p) const {
    delete p;
}

// These instantiations emit the deleter for the listed types, so code that sees only its
// declaration can link.
template void BulletDelete::operator()(btCollisionShape*) const;
template void BulletDelete::operator()(btCollisionObject*) const;
template void BulletDelete::operator()(btCompoundShape*) const;
template void BulletDelete::operator()(btSphereShape*) const;
template void BulletDelete::operator()(btConvexHullShape*) const;
template void BulletDelete::operator()(btRigidBody*) const;
template void BulletDelete::operator()(btTriangleIndexVertexArray*) const;

}  // namespace gb::physics_detail
