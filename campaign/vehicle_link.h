// campaign/vehicle_link.h — what the level scene asks of a vehicle's physics body, its controller, the
// active player vehicle's driving aids and the vehicle camera.
//
// One narrow door to the vehicle package (RigidBody, VehicleController, the scene's active player vehicle,
// VehicleCamera). Every call on an object without the part asked for does nothing (reads give the part's
// resting value: not kinematic, no velocity, aids on, chase camera).
#pragma once

#include "platform/engine/game.h"

namespace gb::vehicle_link {

// --- the rigid body of a vehicle object (a car or a robot) ------------------------------------------------
bool isKinematic(const Object& vehicle);
// Kinematic: physics no longer moves it.
void setKinematic(Object& vehicle, bool on);
Vec3 velocity(const Object& vehicle);  // m/s, world
// Setting zero also stops the spin (a respawn or a reset leaves the body at rest).
void setVelocity(Object& vehicle, Vec3 v);

// --- the vehicle controller of a car ----------------------------------------------------------------------
// Asks the package to repair the car (it restores the damage at its next step).
void requestRepair(Object& car);
bool repairRequested(const Object& car);

// --- the active player vehicle's driving aids (both start on) ---------------------------------------------
bool absOn(Game& game);
bool espOn(Game& game);
// Inverts the switch; returns the new state.
bool toggleAbs(Game& game);
bool toggleEsp(Game& game);

// --- the scene's vehicle camera
// ------------------------------------------------------------------------------ Cinematic (true) or
// third-person chase (false).
void setCinematic(Game& game, bool cinematic);
bool cinematic(Game& game);

}  // namespace gb::vehicle_link
