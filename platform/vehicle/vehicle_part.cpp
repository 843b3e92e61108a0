/*
 * Keeps a piece's dent and colour in its own fields and copies each change to the material of the
 * renderer beside it, if there is one.
 */
#include "platform/vehicle/vehicle_part.h"

#include "platform/engine/object.h"
#include "platform/scene/mesh.h"

namespace gb {

void VehiclePart::describe(ClassInfo& c) {
    c.field("dent", &VehiclePart::dent);
    c.reading<VehiclePart>("role", [](const VehiclePart& p) { return Value::of(p.primitive.role); });
    c.reading<VehiclePart>("color", [](const VehiclePart& p) { return Value::of(p.primitive.color); });
}

void VehiclePart::setDent(float amount, Vec3 localPoint) {
    dent = amount;
    dentPoint = localPoint;
    if (auto* r = get<MeshRenderer>()) {
        r->material().setFloat("_Dent", amount);
        // The offset holds two numbers, so the point's height stays in dentPoint alone.
        r->material().setTextureOffset("_DentPoint", {localPoint.x, localPoint.z});
    }
}

void VehiclePart::setColor(Color c) {
    primitive.color = c;
    if (auto* r = get<MeshRenderer>()) {
        r->material().color = c;
        if (primitive.emissive) r->material().emission = c;
    }
}

}  // namespace gb
