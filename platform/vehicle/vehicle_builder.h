// platform/vehicle/vehicle_builder.h — the car object from a definition, its drawn pieces, and the robot.
//
// A car built from a definition:
//   <name>            RigidBody (the chassis), BoxCollider, VehicleController, VehicleEffects
//     Model           the body: the definition's model file (its nodes, each mesh on a child named after its
//                     material, with a MeshRenderer and a VehiclePart whose role the material gives:
//                     "paint" → body, "glass" → window, others by their own name), or one child per
//                     primitive piece, or a plain box the collider's size when the model file is missing or
//                     bad
//     Lights          the lamps' glow (headlights, tail lights), so a scene can switch them together; from a
//                     model, copies of its "Headlights" and "TailLights" nodes' meshes
//     BrakeLights     the tail lamps' brighter glow, lit by the VehicleLamps on the root while braking
//     Wheels
//       WheelFL, WheelFR, WheelRL, WheelRR   VehicleWheel; each has a Model child with its tyre and rim (the
//                     wheel look's model file scaled to the wheel, or primitives)
//     Effects         tyre smoke, exhaust flames and impact sparks, played by the VehicleEffects on the root
//                     (see vehicle_effects.h)
// Every scene that shows a car builds it here, so the garage, the city and the levels show the same car.
#pragma once

#include <string>

#include "platform/engine/game.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

class VehicleController;

// A car, active, at the origin (or under `parent`); place it with setPose before its first physics step.
Object& buildVehicle(Game& game, const VehicleDefinition& def, std::string name, Object* parent = nullptr);

// One drawn piece as a child of `parent`: an object placed by the primitive, with a MeshRenderer (its own
// shared material in the piece's colour; lights glow) and a VehiclePart.
Object& addModelPart(Game& game, Object& parent, const ModelPrimitive& piece, bool wheelPart = false);

// Replaces every wheel's drawn pieces with entry `index` of the catalog's changeable wheels (logged and
// ignored when out of range).
void applyWheelModel(VehicleController& vehicle, int index);

// A robot: an upright capsule body that runs, turns and jumps (RobotCharacter), without looks of its own.
Object& buildRobot(Game& game, std::string name, Object* parent = nullptr);

}  // namespace gb
