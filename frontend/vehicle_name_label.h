// frontend/vehicle_name_label.h — shows the name of the garage's vehicle on show (BusSelectionScript's
// published `currentVehicle`) in a label, each frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class VehicleNameLabel final : public Component {
    GB_COMPONENT(VehicleNameLabel)
    std::vector<std::string> names;  // vehicle n's name at index n − 1
    Handle<Text> label;

    void Update() override;
};

}  // namespace gb
