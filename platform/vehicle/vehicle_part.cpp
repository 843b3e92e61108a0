#include "platform/vehicle/vehicle_part.h"

namespace gb {

void VehiclePart::describe(ClassInfo& c) {
    c.field("dent", &VehiclePart::dent);
    c.reading<VehiclePart>("role", [](const VehiclePart& p) { return Value::of(p.primitive.role); });
    c.reading<VehiclePart>("color", [](const VehiclePart& p) { return Value::of(p.primitive.color); });
}

}  // namespace gb
