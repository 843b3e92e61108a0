// platform/vehicle/vehicle_selector.h — the list of selectable vehicles and the one selected.
//
// Entries are vehicle definition ids (`data/vehicles.json`), in the order the garage shows them. Resetting
// a vehicle's tuning goes back to the numbers of the selected entry.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace gb {

struct VehicleDefinition;

class VehicleSelector final : public Component {
    GB_COMPONENT(VehicleSelector)
public:
    std::vector<std::string> vehicles;  // definition ids
    int selectedIndex = 0;

    static void describe(ClassInfo& c);
    // The selected entry's definition; null (one log line) when the index or the id is unknown.
    const VehicleDefinition* selected() const;
    void SelectNext();      // wraps round
    void SelectPrevious();  // wraps round
    // Every vehicle of the catalog, in its order.
    void fillFromCatalog();
};

}  // namespace gb
