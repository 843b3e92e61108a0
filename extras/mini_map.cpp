/*
 * Copies the driven vehicle's place and heading onto a camera each frame.
 */
#include "extras/mini_map.h"

#include "core/driven_vehicle.h"

namespace gb {

void MiniMap::describe(ClassInfo&) {}

void MiniMap::Update() {
    Object* v = drivenVehicle(game());
    Object* cam = miniMapCamera.get();
    Object* plane = mapPlane.get();
    if (!v || !cam || !plane) return;
    const Object& car = *v;
    const Vec3 p = car.position();
    // Height comes from the plane, so a jumping car leaves it unchanged.
    cam->setPosition({p.x, plane->position().y + kHeight, p.z});
    cam->setEulerAngles({90, car.eulerAngles().y, 0});
}

}  // namespace gb
