/*
 * Carries out what controls do when a player uses them or code changes them. click(), press() and
 * the header's act operations ask accepts() first, while the setters skip that check. New state is
 * stored before fireAll() runs the bindings, so an operation that reads the control back sees the
 * new value. Button pairs press() with release() through held_.
 */
#include "platform/ui/controls.h"

#include <cmath>

#include "platform/engine/game.h"

namespace gb {

// The first reason that applies wins. destroyed() comes first because the later checks go through
// the object and the game.
const char* Control::refusal() const {
    if (destroyed()) return "it is gone";
    if (!object().activeInHierarchy()) return "it is inactive";
    if (!enabled()) return "it is disabled";
    if (!interactable) return "it is not interactable";
    if (game().modal()) return "a full-screen advert is on screen";
    return nullptr;
}

bool Control::accepts(const char* action) const {
    if (const char* why = refusal()) {
        game().log().f("%s %s refused: %s", action, object().name().c_str(), why);
        return false;
    }
    return true;
}

void Button::describe(ClassInfo& c) {
    c.field("interactable", &Button::interactable);
    c.field("color", &Button::color);
}

// Acceptance is checked once, so an onPress operation that turns interactable off does not stop
// the click. held_ is not touched.
bool Button::click() {
    if (!accepts("click")) return false;
    if (!onPress.empty()) fireAll(onPress);
    if (!onRelease.empty()) fireAll(onRelease);
    fireAll(onClick);
    return true;
}

bool Button::press() {
    // Testing held_ first makes a second press return false without a log line.
    if (held_ || !accepts("press")) return false;
    held_ = true;
    fireAll(onPress);
    return true;
}

// onRelease fires even if the button became refused while held, so what onPress started gets
// ended; only the click needs a fresh check. Clearing held_ first keeps OnDisable() from releasing
// again if a binding hides the button.
void Button::release(bool clickOnRelease) {
    if (!held_) return;
    held_ = false;
    if (!onRelease.empty()) fireAll(onRelease);
    if (clickOnRelease && !refusal()) fireAll(onClick);
}

void Button::OnDisable() {
    // A hold button hidden under the finger lets go (nitro must not stay on).
    if (held_) release(false);
}

void Slider::describe(ClassInfo& c) {
    c.field("value", &Slider::value);
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
}

void Slider::setValue(float v) {
    // NaN would pass through the clamp and differ from every stored value, itself included, so it
    // would fire on each call.
    if (std::isnan(v)) return;
    // std::clamp needs its bounds in order. With minValue 10 and maxValue 0, an input of 12
    // becomes 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    fireAll(onValueChanged, Arg{value});
}

void Toggle::describe(ClassInfo& c) {
    c.field("isOn", &Toggle::isOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    fireAll(onValueChanged, Arg{isOn});
}

void Dropdown::describe(ClassInfo& c) {
    c.field("value", &Dropdown::value);
    c.field("options", &Dropdown::options);
}

void Dropdown::setValue(int index) {
    // An empty list would give the clamp an upper bound of -1, below its lower bound.
    if (options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Closes the list even when the current entry is picked again.
    expanded = false;
    if (index == value) return;
    value = index;
    fireAll(onValueChanged, Arg{value});
}

void InputField::describe(ClassInfo& c) {
    c.field("text", &InputField::text);
}

// A minus counts only as the first kept character and a dot only once, so Decimal turns "1-2.5.3"
// into "12.53". The unsigned casts keep bytes above 127 valid for isdigit and out of the
// control-character test.
std::string InputField::filter(const std::string& t) const {
    std::string out;
    bool dot = false;
    for (char ch : t) {
        bool ok = true;
        if (contentType == ContentType::Integer)
            ok = std::isdigit(static_cast<unsigned char>(ch)) || (ch == '-' && out.empty());
        if (contentType == ContentType::Decimal) {
            ok = std::isdigit(static_cast<unsigned char>(ch)) || (ch == '-' && out.empty()) ||
                 (ch == '.' && !dot);
            if (ch == '.') dot = true;
        }
        if (static_cast<unsigned char>(ch) < 32) ok = false;
        if (ok) out += ch;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    }
    return out;
}

// onEndEdit fires even for unchanged text. It reads `text` anew, so it passes on what an
// onValueChanged binding may have put there.
void InputField::setText(std::string t) {
    std::string f = filter(t);
    bool changed = f != text;
    text = std::move(f);
    if (changed) fireAll(onValueChanged, Arg{text});
    focused = false;
    fireAll(onEndEdit, Arg{text});
}

}  // namespace gb
