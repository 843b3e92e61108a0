/*
 * Forwards each contact to the Game, whose sendContact() does the delivery, so a caller needs only
 * contacts.h and not the whole of game.h.
 */
#include "platform/engine/contacts.h"

#include "platform/engine/game.h"

namespace gb {

void Contacts::sendTriggerEnter(Game& game, Object& self, Object& other) {
    game.sendTriggerEnter(self, other);
}

void Contacts::sendTriggerExit(Game& game, Object& self, Object& other) {
    game.sendTriggerExit(self, other);
}

void Contacts::sendCollisionEnter(Game& game, Object& self, Object& other, Vec3 point, Vec3 normal,
                                  float impulse) {
    game.sendCollisionEnter(self, other, point, normal, impulse);
}

}  // namespace gb
