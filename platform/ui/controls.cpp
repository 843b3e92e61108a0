/*
 * Turns clicks, drags, keys and text into control state, tells the bindings, and draws that state.
 * User actions are tested against refusal(), silently or through accepts() with a log line, while
 * setters such as setValue() can also be called directly by code. A setter stores the new value
 * before it fires onValueChanged, so a binding that reads the control sees the new state. Button
 * pairs press() with release() through held_, and Dropdown shares its open state with UiPointer
 * through setPopup(). The paint methods only read this state and work in window pixels.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/game.h"
#include "platform/ui/control_layout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/painter.h"
#include "platform/ui/pointer.h"

namespace gb {

namespace {

// The scenario runner's number syntax: a whole integer, or a whole finite real (strtod).
bool wholeInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    // Parsing stops at the first character that doesn't fit, so p must reach the end: "12" passes,
    // while "12x", "1.5" and "+3" fail, as does a number too big for long long.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool wholeReal(const std::string& s, double& out) {
    // Needed because strtod on an empty string leaves end on the terminator, which would pass the
    // test below as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan" and overflows to infinity; isfinite turns these away.
    return end && *end == 0 && std::isfinite(out);
}

}  // namespace

// Gives the first reason that applies, or null when the control can be used. It logs nothing, so
// it suits checks repeated on each pointer move.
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

// A whole press in one call, fired in the order press, release, click. held_ stays as it is, and
// acceptance is tested once, before the first binding runs.
bool Button::click() {
    if (!accepts("click")) return false;
    if (!onPress.empty()) fireAll(onPress);
    if (!onRelease.empty()) fireAll(onRelease);
    fireAll(onClick);
    return true;
}

// A second press while held is dropped before accepts(), so it leaves no log line. held_ is set
// before the bindings run, so a release() they cause finds it set and does its work.
bool Button::press() {
    if (held_ || !accepts("press")) return false;
    held_ = true;
    fireAll(onPress);
    return true;
}

void Button::release(bool clickOnRelease) {
    if (!held_) return;
    // Cleared before the bindings run: if one of them leads back into release(), that call returns
    // at once and onRelease fires once per press.
    held_ = false;
    if (!onRelease.empty()) fireAll(onRelease);
    // Asked again here because the button may have been disabled since the press, even by
    // onRelease; the release still counts, but the click is dropped.
    if (clickOnRelease && !refusal()) fireAll(onClick);
}

void Button::OnDisable() {
    // A hold button hidden under the finger lets go (nitro must not stay on).
    if (held_) release(false);
}

void Button::keys(UiPointer&, const Input& in) {
    if (in.keyDown(Key::Enter)) click();
}

void Slider::describe(ClassInfo& c) {
    c.field("value", &Slider::value);
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
}

void Slider::setValue(float v) {
    // NaN would pass through clamp and differ from any stored value, so it would be kept and fire
    // the bindings on each call.
    if (std::isnan(v)) return;
    // The limits may be given in reverse, and clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Stops an unchanged value from firing, which also ends the loop when a binding sets the
    // slider back to the value it was just given.
    if (v == value) return;
    value = v;
    fireAll(onValueChanged, Arg{value});
}

void Slider::pointerDown(UiPointer&, Vec2 p) {
    actSetValue(sliderValueAt(*this, p.x));
}

void Slider::pointerMoved(Vec2 p) {
    // Uses refusal() rather than accepts() so that dragging over a disabled slider doesn't log a
    // line for each move.
    if (!refusal()) setValue(sliderValueAt(*this, p.x));
}

void Slider::keys(UiPointer&, const Input& in) {
    // A twentieth of the range: 0 to 10 gives 0.5. The sign is kept, so with limits 10 to 0 the
    // step is -0.5 and Right still heads for maxValue.
    float step = wholeNumbers ? 1.f : (maxValue - minValue) / 20.f;
    if (in.keyDown(Key::Left)) setValue(value - step);
    if (in.keyDown(Key::Right)) setValue(value + step);
}

// An empty result means the text was a usable number, not that the slider moved: what
// actSetValue() did isn't reported.
std::string Slider::setFromText(const std::string& text) {
    double d;
    // Past the float range a value would reach the slider as infinity.
    if (!wholeReal(text, d) || std::fabs(d) > FLT_MAX) return "slider wants a number, got " + text;
    actSetValue(static_cast<float>(d));
    return {};
}

void Toggle::describe(ClassInfo& c) {
    c.field("isOn", &Toggle::isOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    fireAll(onValueChanged, Arg{isOn});
}

void Toggle::pointerUp(UiPointer&, Vec2, bool inside) {
    // Lifting the pointer outside the toggle cancels the tap.
    if (inside) actSetIsOn(!isOn);
}

void Toggle::keys(UiPointer&, const Input& in) {
    if (in.keyDown(Key::Space) || in.keyDown(Key::Enter)) setIsOn(!isOn);
}

std::string Toggle::setFromText(const std::string& text) {
    if (text != "true" && text != "false" && text != "on" && text != "off")
        return "toggle wants true or false";
    actSetIsOn(text == "true" || text == "on");
    return {};
}

void Dropdown::describe(ClassInfo& c) {
    c.field("value", &Dropdown::value);
    c.field("options", &Dropdown::options);
}

void Dropdown::setValue(int index) {
    // With no options the upper limit below would be -1, under the lower limit, which clamp
    // doesn't allow.
    if (options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Done before the equality test so that choosing the current option still closes the list.
    expanded = false;
    if (index == value) return;
    value = index;
    fireAll(onValueChanged, Arg{value});
}

void Dropdown::pointerUp(UiPointer& ui, Vec2, bool inside) {
    // inside is tested first, so a release elsewhere logs no refusal.
    if (inside && accepts("dropdown") && !options.empty()) {
        expanded = true;
        ui.setPopup(this);
    }
}

void Dropdown::keys(UiPointer& ui, const Input& in) {
    if (in.keyDown(Key::Up)) setValue(value - 1);
    if (in.keyDown(Key::Down)) setValue(value + 1);
    if (in.keyDown(Key::Enter)) {
        // Enter opens or closes the list; an empty dropdown stays closed, and the popup is set or
        // cleared to match.
        expanded = !expanded && !options.empty();
        ui.setPopup(expanded ? this : nullptr);
    }
}

std::string Dropdown::setFromText(const std::string& text) {
    long long n;
    // A whole number is taken as an index from 0 even when an option has that text: with options
    // "1", "2", "3", the text "1" selects "2".
    if (!wholeInt(text, n)) {
        auto it = std::find(options.begin(), options.end(), text);
        if (it == options.end()) return "dropdown " + object().name() + " has no option " + text;
        n = it - options.begin();
    }
    // Checked here because setValue() would clamp a bad index to the nearest option instead of
    // reporting it.
    if (n < 0 || n >= static_cast<long long>(options.size()))
        return "dropdown " + object().name() + " has no option " + text;
    actSetValue(static_cast<int>(n));
    return {};
}

void Dropdown::popupTap(Vec2 p) {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (dropdownOptionRect(*this, i).contains(p)) {
            actSetValue(i);
            // Leaves the loop before options is read again, since a binding fired by the choice
            // may have changed it.
            break;
        }
    // Reached with or without a hit, so a tap outside the rows closes the list and keeps the
    // value.
    expanded = false;
}

void InputField::describe(ClassInfo& c) {
    c.field("text", &InputField::text);
}

// Drops characters that don't fit and keeps the rest: as Decimal, "-1.2.3a" becomes "-1.23". The
// result can still be empty or a lone "-", so readers can't count on a number.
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
        // The cast matters: where char is signed, UTF-8 bytes from 128 up would be negative and be
        // dropped as control characters.
        if (static_cast<unsigned char>(ch) < 32) ok = false;
        if (ok) out += ch;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    }
    return out;
}

void InputField::setText(std::string t) {
    std::string f = filter(t);
    // Compared before the move below replaces text. onValueChanged depends on this, while
    // onEndEdit fires even when nothing changed.
    bool changed = f != text;
    text = std::move(f);
    if (changed) fireAll(onValueChanged, Arg{text});
    focused = false;
    fireAll(onEndEdit, Arg{text});
}

void InputField::endEdit() {
    // Without focus there is no edit to end, so a repeated call doesn't fire onEndEdit again.
    if (focused) setText(text);
}

void InputField::pointerUp(UiPointer& ui, Vec2, bool inside) {
    if (inside && !accepts("type")) ui.setFocus(nullptr);
}

void InputField::keys(UiPointer& ui, const Input& in) {
    if (!focused) return;
    // Edits a copy, so text changes once per call and the bindings see the filtered result. Typed
    // characters are added first, so a Backspace in the same frame removes the last of them.
    std::string typed = text;
    if (!in.typedText().empty()) typed += in.typedText();
    if (in.keyDown(Key::Backspace) && !typed.empty()) {
        // For "é", bytes C3 A9, n starts on A9, steps back to C3, and both are erased.
        size_t n = typed.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80) --n;  // whole UTF-8 character
        typed.erase(n);
    }
    std::string filtered = filter(typed);
    if (filtered != text) {
        text = filtered;
        fireAll(onValueChanged, Arg{text});
    }
    if (in.keyDown(Key::Enter) || in.keyDown(Key::Escape)) ui.setFocus(nullptr);
}

void Button::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float s = p.scale();
    // Disabled wins over held, so a button disabled during a press shows disabledColor.
    Color c = !interactable ? disabledColor : held() ? pressedColor : color;
    if (c.a > 0) p.fillRect(r.min, r.max, c, cornerRadius * s);
    if (sprite.empty()) return;
    // Dark icon on a light, mostly opaque button, otherwise white; a label's colour replaces this
    // below but keeps the alpha.
    Color ic = luminance(c) > 0.7f && c.a > 0.5f ? Color{0.1f, 0.1f, 0.12f, 1} : Color::white();
    if (!interactable) ic.a = 0.55f;
    // A button with a label keeps its icon in a square at its left end, clear of the text, and in the
    // label's colour.
    bool labelled = false;
    for (const Object* ch : object().children())
        if (const Text* t = ch->get<Text>(); t && ch->activeInHierarchy() && !t->text.empty()) {
            labelled = true;
            ic = Color{t->color.r, t->color.g, t->color.b, ic.a};
        }
    float h = r.h(), pad = h * 0.18f;
    // At height 100 the pad is 18, giving a 64-pixel square from 18 to 82.
    Vec2 mn{r.min.x + pad, r.min.y + pad}, mx{r.min.x + h - pad, r.max.y - pad};
    if (!labelled) {
        float padX = r.w() * 0.16f;
        mn = {r.min.x + padX, r.min.y + h * 0.16f};
        mx = {r.max.x - padX, r.max.y - h * 0.16f};
    }
    p.icon(sprite, mn, mx, ic);
}

void Slider::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float s = p.scale();
    float h = r.h(), knob = h * 0.5f;
    float cy = (r.min.y + r.max.y) / 2, th = std::max(2.f, h * 0.28f);
    // Same inset of half the height as in sliderValueAt(), which keeps the drawn knob under the
    // pointer: 300 by 40 gives a track from 20 to 280.
    float x0 = r.min.x + knob, x1 = r.max.x - knob;
    float kx = x0 + (x1 - x0) * sliderFraction(*this);
    float a = interactable ? 1.f : 0.5f;
    p.fillRect({x0, cy - th / 2}, {x1, cy + th / 2}, faded(Color::hex(0x3a3f47), a), th / 2);
    p.fillRect({x0, cy - th / 2}, {kx, cy + th / 2}, faded(fillColor, a), th / 2);
    p.fillCircle({kx, cy}, knob * 0.8f, faded(Color::hex(0xf2f2f2), a), 28);
    p.strokeCircle({kx, cy}, knob * 0.8f, faded(Color::hex(0x202020), 0.5f * a), 28, std::max(1.f, 2 * s));
}

void Toggle::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float h = r.h(), side = std::min(h, r.w());
    // The box is a square at the left, centred vertically; the tick's points are fractions of its
    // side.
    Vec2 mn{r.min.x, r.min.y + (h - side) / 2}, mx{r.min.x + side, r.min.y + (h + side) / 2};
    float a = interactable ? 1.f : 0.5f;
    if (backColor.a > 0) p.fillRect(r.min, r.max, faded(backColor, a), side * 0.25f);
    p.fillRect(mn, mx, faded(isOn ? onColor : offColor, a), side * 0.18f);
    if (isOn) {
        float u = side;
        std::array<Vec2, 3> tick{Vec2{mn.x + u * 0.22f, mn.y + u * 0.52f},
                                 Vec2{mn.x + u * 0.42f, mn.y + u * 0.72f},
                                 Vec2{mn.x + u * 0.78f, mn.y + u * 0.30f}};
        p.polyline(tick.data(), 3, faded(Color::white(), a), std::max(2.f, u * 0.12f));
    }
}

void Dropdown::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float s = p.scale();
    float a = interactable ? 1.f : 0.5f;
    p.fillRect(r.min, r.max, faded(Color::hex(0xf4f4f4), a), 10 * s);
    float h = r.h();
    std::string label =
        options.empty() ? std::string() : options[std::clamp(value, 0, int(options.size()) - 1)];
    // h / s turns pixels back into canvas units: 120 pixels at scale 2 is 60, so size 30. The text
    // box ends one height short of the right edge to leave room for the arrow.
    p.text(label, std::min(48.f, (h / s) * 0.5f), false, faded(Color::hex(0x202020), a),
           {r.min.x + 24 * s, r.min.y}, {r.max.x - h, r.max.y}, TextAlign::Left);
    float ax = r.max.x - h * 0.5f, ay = (r.min.y + r.max.y) / 2, as = h * 0.16f;
    p.fillTriangle({ax - as, ay - as * 0.5f}, {ax + as, ay - as * 0.5f}, {ax, ay + as * 0.6f},
                   faded(Color::hex(0x404040), a));
}

void Dropdown::paintPopup(Painter& p) const {
    float s = p.scale();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // Takes the same rectangles as popupTap(), so the row drawn under the pointer is the row
        // chosen.
        PaintRect r = p.toWindow(dropdownOptionRect(*this, i));
        bool sel = i == value;
        p.fillRect(r.min, r.max, sel ? Color::hex(0xd7e4fb) : Color::hex(0xffffff));
        p.strokeRect(r.min, r.max, Color::hex(0xc8c8c8), 0, 1);
        float h = r.h() / s;
        p.text(options[static_cast<size_t>(i)], std::min(48.f, h * 0.5f), sel, Color::hex(0x202020),
               {r.min.x + 24 * s, r.min.y}, r.max, TextAlign::Left);
    }
}

void InputField::paint(Painter& p) const {
    PaintRect r = p.toWindow(canvasRect());
    float s = p.scale();
    float a = interactable ? 1.f : 0.5f;
    p.fillRect(r.min, r.max, faded(Color::hex(0xfbfbfb), a), 10 * s);
    if (focused) p.strokeRect(r.min, r.max, Color::hex(0x2d6cdf), 10 * s, std::max(2.f, 4 * s));
    float h = r.h(), size = std::min(48.f, (h / s) * 0.5f);
    bool empty = text.empty();
    const std::string& shown = empty ? placeholder : text;
    p.text(shown, size, false, faded(empty ? Color::hex(0x8a8a8a) : Color::hex(0x202020), a),
           {r.min.x + 20 * s, r.min.y}, {r.max.x - 20 * s, r.max.y}, TextAlign::Left);
    // The caret shows for 0.6 of each second: at 12.5 it is visible, at 12.7 hidden. Unscaled time
    // keeps it blinking when game time is slowed or stopped.
    if (focused && std::fmod(game().time().unscaledTime, 1.0) < 0.6) {
        // The placeholder doesn't count as text, so the caret of an empty field stands at the
        // left; the min below keeps it inside the field when the text is too long.
        float tw = empty ? 0 : p.textWidth(text, size, false);
        float cx = std::min(r.min.x + 20 * s + tw + 2 * s, r.max.x - 10 * s);
        p.line({cx, r.min.y + h * 0.2f}, {cx, r.max.y - h * 0.2f}, Color::hex(0x202020),
               std::max(1.f, 3 * s));
    }
}

}  // namespace gb
