// platform/render/internal/primitives.h — the vertex data of the primitive shapes, at unit size.
//
// Every triangle's vertices (a, b, c) give cross(b − a, c − a) along the outward normal, in scene space.
// Unit shapes: box and wedge span −0.5 … 0.5 on each axis; cylinder, sphere and capsule have diameter 1
// (the capsule's height is `capsuleHeight` diameters); the plane spans −0.5 … 0.5 in X and Z at y = 0.
// `primitiveScale` turns a MeshRenderer's size into the scale that fits the unit shape to it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/scene/mesh.h"
#include "platform/scene/mesh_data.h"

namespace gb {

// The unit shape; `capsuleHeight` (total height over diameter, ≥ 1) matters for capsules only.
MeshData buildPrimitive(Primitive shape, float capsuleHeight = 2);
// The scale that makes the unit shape `size` large (see mesh.h for what each size means).
Vec3 primitiveScale(Primitive shape, Vec3 size);
// A capsule's height in diameters, rounded to the step its meshes are cached at (0.25).
float capsuleRatio(Vec3 size);

}  // namespace gb
