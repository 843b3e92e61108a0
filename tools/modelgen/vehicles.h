// tools/modelgen/vehicles.h — the ten vehicles as parametric shapes, and the car and robot models made from
// them.
//
// Sizes come from the vehicle's entry in data/vehicles.json (collider, wheels), so a model always fits its
// physics; the shape description adds what the numbers cannot say: the side profile of the lower body (its
// belt line), the plan outline, the cabin's roof line, and the extras (spoiler, cage, wings, cargo box, ...).
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/glb.h"

namespace modelgen {

// What a vehicle entry gives the generator.
struct VehicleSizes {
    std::string id;
    Color body, accent, wheels;
    Vec3 colliderCenter, colliderSize;
    float wheelRadius = 0.35f, wheelWidth = 0.25f, frontAxle = 1.3f, rearAxle = -1.3f, track = 1.6f,
          wheelY = 0.1f;
    std::string wheelModel = "stock";
};

// A changeable wheel look (data/vehicles.json's wheelModels).
struct WheelLook {
    std::string id;
    Color rim, tyre;
    int spokes = 5;
    float rimShare = 0.62f;
};

// The car: "Body" (painted shell, glass, trim), "Headlights", "TailLights" and "Exhaust" markers, in the
// car's frame (origin on the centre line at the wheel centres' height). False when the id has no shape.
bool buildCarModel(const VehicleSizes& v, ModelDesc& out);
// The robot that folds into that car: Torso, Head, ArmL, ArmR, LegL, LegR and four wheels, each posed as
// the car's piece (origin on the ground under the car's centre), with the animation "Fold" from the
// standing robot to the car.
bool buildRobotModel(const VehicleSizes& v, const WheelLook& wheel, float foldSeconds, ModelDesc& out);
// A unit wheel (1 m across, 1 m wide, axle along X): "Tyre" and "Rim" nodes.
void buildWheelModel(const WheelLook& w, ModelDesc& out);
// Appends the wheel's tyre and rim meshes, `diameter` across and `width` wide, centred on the origin.
void wheelMeshes(const WheelLook& w, float diameter, float width, Mesh& tyre, Mesh& rim);

}  // namespace modelgen
