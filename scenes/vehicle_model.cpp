#include "scenes/vehicle_model.h"

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

Object& buildVehicleModel(Game& g, const GarageVehicle& v, std::string name, Object* parent) {
    // The car's own origin is at its wheel centres; lift it so the tyres touch the ground plane.
    Object& root = g.createObject(std::move(name), parent);
    Object& car = buildVehicle(g, v.definition, "Vehicle", &root);
    car.setLocalPosition({0, v.definition.wheelRadius - v.definition.wheelY, 0});
    if (auto* body = car.get<RigidBody>()) body->setKinematic(true);
    if (auto* controller = car.get<VehicleController>()) controller->canControl = false;
    return root;
}

}  // namespace gb
