/*
 * Steps an index round a list of ids and looks the chosen id up in the catalog only when asked, so
 * the list may hold ids the catalog lacks.
 */
#include "platform/vehicle/vehicle_selector.h"

#include "platform/engine/game.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

void VehicleSelector::describe(ClassInfo& c) {
    c.op("SelectNext", &VehicleSelector::SelectNext);
    c.op("SelectPrevious", &VehicleSelector::SelectPrevious);
    c.field("selectedIndex", &VehicleSelector::selectedIndex);
    c.field("vehicles", &VehicleSelector::vehicles);
}

const VehicleDefinition* VehicleSelector::selected() const {
    // An empty list ends here too, since index 0 is not below a size of 0.
    if (selectedIndex < 0 || size_t(selectedIndex) >= vehicles.size()) {
        game().log().f("VehicleSelector: no entry %d (there are %zu)", selectedIndex, vehicles.size());
        return nullptr;
    }
    const VehicleDefinition* d = VehicleCatalog::of(game()).find(vehicles[size_t(selectedIndex)]);
    if (!d) game().log().f("VehicleSelector: no vehicle \"%s\"", vehicles[size_t(selectedIndex)].c_str());
    return d;
}

void VehicleSelector::SelectNext() {
    if (vehicles.empty()) return;
    selectedIndex = (selectedIndex + 1) % int(vehicles.size());
}

void VehicleSelector::SelectPrevious() {
    if (vehicles.empty()) return;
    // The size is added first because % keeps a negative sign in C++: from 0 of 3 this gives 2,
    // not −1.
    selectedIndex = (selectedIndex + int(vehicles.size()) - 1) % int(vehicles.size());
}

void VehicleSelector::fillFromCatalog() {
    // Replaces the list but leaves selectedIndex as it was.
    vehicles.clear();
    for (const auto& d : VehicleCatalog::of(game()).vehicles()) vehicles.push_back(d.id);
}

}  // namespace gb
