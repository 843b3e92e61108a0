// platform/vehicle/vehicle_part.h — one drawn piece of a vehicle's model, and its dent.
//
// The builder puts one on each piece's object (under the car's "Model" and "Lights" objects and each
// wheel's "Model"), beside the MeshRenderer that draws it. The dent reaches the drawing side as the
// material's float property "_Dent" (0 … 1) and its point as the texture offset "_DentPoint" (x, z).
#pragma once

#include "platform/engine/component.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

class VehiclePart final : public Component {
    GB_COMPONENT(VehiclePart)
public:
    ModelPrimitive primitive;  // shape, size, colour, role (position and rotation are the object's)
    float dent = 0;            // 0 … 1: how far the piece is pushed in (drawn as a dented look)
    Vec3 dentPoint;            // where the hardest hit landed, in the piece's frame
    bool wheelPart = false;    // part of a wheel (replaced when the wheel model changes)
    static void describe(ClassInfo& c);
    void setDent(float amount, Vec3 localPoint);  // also tells the renderer's material
    void setColor(Color c);                       // the piece's colour (and glow, for lights)
};

}  // namespace gb
