// scenes/levels_colliders.h — the physical side of the level scene's pieces: solid boxes and ramps, trigger
// volumes, and kinematic bodies for moving obstacles.
#pragma once

#include "platform/engine/game.h"

namespace gb::levels {

// A static solid box of `size` (full extents, object frame) around `center`.
void solidBox(Object& o, Vec3 size, Vec3 center = {});
// A static solid ramp as the renderer's wedge draws it: `size` extents centred on the object, zero height
// at −Z rising to full height at +Z.
void solidWedge(Object& o, Vec3 size);
// A trigger volume of `size` around `center`: reports contacts, stops nothing.
void volumeBox(Object& o, Vec3 size, Vec3 center = {});
// A solid sphere (bombs).
void solidSphere(Object& o, float radius);
// Makes the object a kinematic body (moved by game code, pushes bodies it meets).
void kinematicBody(Object& o);

}  // namespace gb::levels
