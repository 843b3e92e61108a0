// platform/engine/contacts.h — delivering a contact to an object's components.
//
// The physics layer reports Bullet's contacts here after each step, and the scenario runner its `enter`,
// `exit` and `collide` commands. Each call goes to every component of `self` (skipping destroyed ones).
#pragma once

#include "platform/engine/math.h"

namespace gb {

class Game;
class Object;

struct Contacts {
    static void sendTriggerEnter(Game& game, Object& self, Object& other);
    static void sendTriggerExit(Game& game, Object& self, Object& other);
    static void sendCollisionEnter(Game& game, Object& self, Object& other, Vec3 point = {}, Vec3 normal = {},
                                   float impulse = 0);
};

}  // namespace gb
