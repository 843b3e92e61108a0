// platform/physics/internal/bullet_convert.h — scene vectors and rotations to Bullet's and back.
//
// The coordinates go over unchanged: Bullet's algebra (cross products, quaternion products) is the same
// formula as ours, so forces, torques and rotations stay consistent; only the renderer converts handedness.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <utility>

#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

namespace gb {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}

// A new Bullet object held the way our headers hold them.
template <class T, class... A>
physics_detail::BulletPtr<T> makeBullet(A&&... args) {
    return physics_detail::BulletPtr<T>(new T(std::forward<A>(args)...));
}

}  // namespace gb
