// Until the physics layer is part of the build, the pieces carry no colliders: contacts come from the
// scenario runner (`enter`, `collide`) and the tests.
#include "scenes/levels_colliders.h"

namespace gb::levels {

void solidBox(Object&, Vec3, Vec3) {}
void solidWedge(Object&, Vec3) {}
void volumeBox(Object&, Vec3, Vec3) {}
void solidSphere(Object&, float) {}
void kinematicBody(Object&) {}

}  // namespace gb::levels
