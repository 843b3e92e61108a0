// scenes/levels_vehicles.h — every vehicle of the garage in the level scene: its car (`Car<N>`, with the
// level's contact router, the nitro and a "Lights" object) and its robot (`Robot<N>`, with its contact
// handling, the fold into the car and the fold's animator). Both start inactive; the vehicle manager
// activates the chosen robot and the conversion the chosen car.
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {
struct VehicleDefinition;
}

namespace gb::levels {

struct VehicleObjects {
    std::vector<ObjectRef> cars;    // entry n − 1: vehicle n
    std::vector<ObjectRef> robots;  // likewise
};

// The number of vehicles the garage offers.
int vehicleCount();
// The vehicle package's definition that vehicle n (1-based, garage order) is built from: catalog entry
// n − 1, or, while the catalog holds fewer vehicles than the garage, its entries again in turn.
const VehicleDefinition& levelVehicleDefinition(Game& game, int n);

// Builds every car at `spot` (heading `yaw`, degrees) and every robot beside it. `flashImage`,
// `pointEffect` and `blastEffect` are handed to each car's contact router.
VehicleObjects buildLevelVehicles(Game& game, Vec3 spot, float yaw, const ObjectRef& flashImage,
                                  const ObjectRef& pointEffect, const ObjectRef& blastEffect);

}  // namespace gb::levels
