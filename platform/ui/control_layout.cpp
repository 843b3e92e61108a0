/*
 * Places a dropdown's rows and converts between a slider's value and its place on the track, in
 * canvas units with y growing upward.
 */
#include "platform/ui/control_layout.h"

#include <algorithm>

#include "platform/ui/controls.h"

namespace gb {

Rect dropdownOptionRect(const Dropdown& d, int i) {
    Rect r = d.canvasRect();
    int n = static_cast<int>(d.options.size());
    // With y 200 and height 60, three rows reach down to 20 and fit; four would reach -40, so they
    // go above.
    bool below = r.y - r.h * static_cast<float>(n) >= 0;
    float y = below ? r.y - r.h * static_cast<float>(i + 1) : r.y + r.h * static_cast<float>(i + 1);
    return {r.x, y, r.w, r.h};
}

float sliderFraction(const Slider& s) {
    float span = s.maxValue - s.minValue;
    return span != 0 ? std::clamp((s.value - s.minValue) / span, 0.f, 1.f) : 0.f;
}

float sliderValueAt(const Slider& s, float x) {
    Rect r = s.canvasRect();
    float knob = r.h * 0.5f;
    float len = std::max(r.w - 2 * knob, 1.f);
    float t = std::clamp((x - r.x - knob) / len, 0.f, 1.f);
    return s.minValue + (s.maxValue - s.minValue) * t;
}

}  // namespace gb
