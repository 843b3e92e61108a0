#include "platform/ui/binding.h"

#include "platform/engine/game.h"

namespace gb {

void Binding::fire(const Arg& value) const {
    Component* c = target.get();
    if (!c) {
        if (Game* g = Game::current()) g->log().f("binding %s: its target is gone", text(op).c_str());
        return;
    }
    c->callOp(op, passValue ? value : arg);
}

void fireAll(const std::vector<Binding>& bindings, const Arg& value) {
    // A binding may change the list's owner (a scene switch is queued, not immediate); copy to be safe.
    std::vector<Binding> copy = bindings;
    for (const Binding& b : copy) b.fire(value);
}

}  // namespace gb
