// platform/ui/binding.h — a control's binding to a named operation, as a scene editor wires it.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/names.h"
#include "platform/engine/value.h"

namespace gb {

struct Binding {
    Handle<Component> target;
    Name op;
    Arg arg;                 // the fixed argument (none, int, float, bool or string)
    bool passValue = false;  // value-changed bindings: pass the control's new value instead of `arg`

    // Calls the operation; a target that is gone is one log line.
    void fire(const Arg& value = {}) const;
};

// Builds a binding: bind(gamePlay, "NoseClicked", true).
inline Binding bind(Component& target, std::string_view op, Arg arg = {}) {
    return Binding{Handle<Component>(&target), intern(op), std::move(arg), false};
}
// A value-changed binding that passes the control's value.
inline Binding bindValue(Component& target, std::string_view op) {
    return Binding{Handle<Component>(&target), intern(op), {}, true};
}

void fireAll(const std::vector<Binding>& bindings, const Arg& value = {});

}  // namespace gb
