/*
 * Brings a wheel into service and clears its running state. Start runs the steps registered on the
 * game, finds the VehicleController above the wheel, then stores the wheel's pose in the car's
 * frame, and the controller builds its suspension ray and wheel placing on that pose. The steps
 * live in one list shared through the game, so addStartStep affects just the wheels that start
 * after it.
 */
#include "platform/vehicle/vehicle_wheel.h"

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

namespace {
struct WheelStartSteps {
    struct Entry {
        Handle<Component> owner;
        // Tells a step registered without an owner, which stays for good, from one whose owner has
        // since gone; the handle is empty in both cases.
        bool owned = false;
        std::function<void(VehicleWheel&)> step;
    };
    std::vector<Entry> steps;
};
}  // namespace

void VehicleWheel::describe(ClassInfo& c) {
    c.field("camber", &VehicleWheel::camber);
    c.field("suspensionDistance", &VehicleWheel::suspensionDistance);
    c.field("targetPosition", &VehicleWheel::targetPosition);
    c.field("spring", &VehicleWheel::spring);
    c.field("damper", &VehicleWheel::damper);
    c.field("compression", &VehicleWheel::compression);
    c.field("spin", &VehicleWheel::spin);
    c.reading<VehicleWheel>("grounded", [](const VehicleWheel& w) { return Value::of(w.contact.grounded); });
    c.reading<VehicleWheel>("sidewaysSlip",
                            [](const VehicleWheel& w) { return Value::of(w.contact.sidewaysSlip); });
    c.reading<VehicleWheel>("forwardSlip",
                            [](const VehicleWheel& w) { return Value::of(w.contact.forwardSlip); });
}

void VehicleWheel::addStartStep(Game& game, Component* owner, std::function<void(VehicleWheel&)> step) {
    game.shared<WheelStartSteps>().steps.push_back(
        {Handle<Component>(owner), owner != nullptr, std::move(step)});
}

void VehicleWheel::Start() {
    // The game's steps come first: they may set the camber or the suspension the wheel starts with.
    auto& reg = game().shared<WheelStartSteps>();
    // Pruning comes before the loop, so a step that captured its owner is not called after that
    // owner is gone.
    std::erase_if(reg.steps, [](const WheelStartSteps::Entry& e) { return e.owned && !e.owner.get(); });
    // The size is read again on each pass, so a step added by a running step also runs for this
    // wheel.
    for (size_t i = 0; i < reg.steps.size(); ++i) {
        auto step = reg.steps[i].step;  // a step may add steps
        step(*this);
        if (destroyed()) return;
    }
    // The package's own start: where the wheel hangs on its car.
    Object* parent = object().parent();
    VehicleController* car = parent ? parent->getInParent<VehicleController>() : nullptr;
    if (!car) {
        game().log().f("VehicleWheel %s: no VehicleController above it; the wheel does nothing",
                       object().path().c_str());
        return;
    }
    controller_ = car;
    const Object& root = car->object();
    // Undoing the car's rotation makes the rest pose independent of where the car stands or faces
    // when the wheel starts.
    const Quat inv = root.rotation().inverse();
    rest_ = inv * (object().position() - root.position());
    restRot_ = (inv * object().rotation()).normalized();
    right_ = rest_.x > 0;
    // Written as a negation so that NaN is caught along with zero and negatives; the tyre model
    // divides by the radius.
    if (!(radius > 0)) {
        game().log().f("VehicleWheel %s: radius %g is not positive; 0.3 m is used", object().path().c_str(),
                       double(radius));
        radius = 0.3f;
    }
    clearState();
    ready_ = true;
}

void VehicleWheel::clearState() {
    contact = {};
    compression = 0;
    // Cleared together with compression, because the damper force comes from the difference
    // between this value and the next step's compression.
    lastCompression_ = 0;
    spin = 0;
    driveTorque = brakeTorque = 0;
    locked_ = false;
}

}  // namespace gb
