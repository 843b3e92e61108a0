/*
 * Copies the name for the shared vehicle number into the label, blanking it when the number has no
 * name.
 */
#include "frontend/vehicle_name_label.h"

#include "frontend/bus_selection.h"

namespace gb {

void VehicleNameLabel::Update() {
    Text* t = label.get();
    if (!t) return;
    const int n = game().shared<BusSelectionShared>().currentVehicle;
    t->text = n >= 1 && static_cast<size_t>(n) <= names.size() ? names[static_cast<size_t>(n - 1)] : "";
}

}  // namespace gb
