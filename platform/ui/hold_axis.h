// platform/ui/hold_axis.h — an on-screen driving control: while the button on the same object is held,
// a named input axis gets `value` (the vehicle's input record reads it like a key or a stick).
//
//     pedal.add<Button>();
//     pedal.add<HoldAxis>("Vertical", 1.f);     // throttle while held; "Horizontal" −1 / +1 steer,
//                                               // "Handbrake" 1 for the handbrake button
// Contributions of several held buttons add up (left and right held together steer straight). The value is
// taken back when the button lets go, or when this component or its object is disabled or destroyed.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace gb {

class HoldAxis : public Component {
    GB_COMPONENT(HoldAxis)
    static void describe(ClassInfo& c);

    std::string axis = "Vertical";  // the input axis written while held
    float value = 1;                // added to it while held (−1 … 1)

    HoldAxis() = default;
    HoldAxis(std::string axisName, float v) : axis(std::move(axisName)), value(v) {}
    HoldAxis(const HoldAxis& o) : Component(o), axis(o.axis), value(o.value) {}

    bool applied() const { return applied_; }

    void FixedUpdate() override { sync(); }
    void Update() override { sync(); }
    void OnDisable() override { setApplied(false); }

private:
    void sync();
    void setApplied(bool on);
    bool applied_ = false;
    float appliedValue_ = 0;
    std::string appliedAxis_;
};

}  // namespace gb
