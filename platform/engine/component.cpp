/*
 * Implements the calls a component makes on itself, mostly by checking its state and passing the
 * work to Game or its routine scheduler. Operations named by text are interned, then resolved
 * through the component's ClassInfo.
 */
#include "platform/engine/component.h"

#include "platform/engine/game.h"

namespace gb {

const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // The switch is stored even when nothing else happens here, so an inactive object keeps the
    // new setting without activation calls being made.
    if (!object_ || !object_->activeInHierarchy() || game_->building()) return;
    if (on)
        game_->activateComponent(*this);
    else
        game_->deactivateComponent(*this);
}

RoutineId Component::start(Routine routine) {
    // Refused with a log line and an empty RoutineId; the routine passed in is dropped.
    if (destroyed_ || !object_->activeInHierarchy()) {
        game_->log().f("%s on %s: a routine cannot start while its object is inactive",
                       classInfo().name().c_str(), object_->name().c_str());
        return {};
    }
    return game_->routines().start(*this, std::move(routine));
}

void Component::stop(RoutineId id) {
    game_->routines().stop(id);
}
void Component::stopAllRoutines() {
    game_->routines().stopAllOf(*this);
}

void Component::invoke(std::string_view op, float delay) {
    if (destroyed_) return;
    Name n = intern(op);
    // Checked now rather than when the delay ends, so a misspelt name is logged at the call that
    // made it.
    if (!classInfo().findOp(n)) {
        game_->log().f("invoke: %s has no operation %.*s", classInfo().name().c_str(), int(op.size()),
                       op.data());
        return;
    }
    game_->invoke(*this, n, delay);
}

void Component::cancelInvoke() {
    game_->cancelInvoke(*this, Name{});
}
void Component::cancelInvoke(std::string_view op) {
    game_->cancelInvoke(*this, intern(op));
}
bool Component::isInvoking(std::string_view op) const {
    return game_->isInvoking(*this, intern(op));
}

bool Component::callOp(std::string_view op, const Arg& arg) {
    return callOp(intern(op), arg);
}

bool Component::callOp(Name op, const Arg& arg) {
    if (destroyed_) return false;
    const ClassInfo& ci = classInfo();
    const OpInfo* o = ci.findOp(op);
    if (!o) {
        game_->log().f("%s has no operation %s", ci.name().c_str(), text(op).c_str());
        return false;
    }
    Arg converted;
    // Conversion must come first: the registered wrapper reads the argument with std::get, which
    // throws on another kind. An int 3 for a float operation arrives as 3.0; a string is logged
    // and refused.
    if (!convertArg(arg, o->arg, converted)) {
        game_->log().f("%s.%s takes %s, got %s", ci.name().c_str(), text(op).c_str(), argKindName(o->arg),
                       argKindName(kindOf(arg)));
        return false;
    }
    o->call(*this, converted);
    return true;
}

}  // namespace gb
