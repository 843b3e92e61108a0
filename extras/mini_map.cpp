#include "extras/mini_map.h"

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene_manager.h"

namespace gb {

void MiniMap::describe(ClassInfo&) {}

void MiniMap::Update() {
    VehicleController* v = VehicleSceneManager::activePlayerVehicle(game());
    Object* cam = miniMapCamera.get();
    Object* plane = mapPlane.get();
    if (!v || !cam || !plane) return;
    const Object& car = v->object();
    const Vec3 p = car.position();
    cam->setPosition({p.x, plane->position().y + kHeight, p.z});
    cam->setEulerAngles({90, car.eulerAngles().y, 0});
}

}  // namespace gb
