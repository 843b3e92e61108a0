/*
 * Collects window events as they arrive and turns them into input state that holds still for a
 * whole frame. The queue calls only append to a list; beginFrame clears what lasts a single frame,
 * then replays that list in arrival order, so press edges, pointer deltas and touch phases all
 * change together. Axis values set through setAxis and addHeldAxis bypass the list and count at
 * once. Reading an axis blends them with the held keys.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace gb {

namespace {
// Indexed by the numeric value of Key, so the entries must stand in the enum's order.
const char* const kNames[] = {
    "Unknown", "Escape", "Space",     "Enter",      "Backspace", "Tab", "Delete", "Up", "Down",
    "Left",    "Right",  "A",         "B",          "C",         "D",   "E",      "F",  "G",
    "H",       "I",      "J",         "K",          "L",         "M",   "N",      "O",  "P",
    "Q",       "R",      "S",         "T",          "U",         "V",   "W",      "X",  "Y",
    "Z",       "0",      "1",         "2",          "3",         "4",   "5",      "6",  "7",
    "8",       "9",      "LeftShift", "RightShift", "LeftCtrl",  "F1",  "F2",     "F3", "F4",
    "F5",      "F6",     "F7",        "F8",         "F9",        "F10", "F11",    "F12"};
// Catches a missing or extra name, but not two names that have swapped places.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(Key::Count));

// The casts to unsigned char matter: tolower is undefined for negative char values, which UTF-8
// bytes can give.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// Aliases are tried before the table, and case is ignored throughout. "Alpha1" is cut to "1" and
// then found like any other name; a name that matches nothing gives Key::Unknown.
Key keyFromName(std::string_view name) {
    if (iequals(name, "Back") || iequals(name, "Esc")) return Key::Escape;
    if (iequals(name, "Return")) return Key::Enter;
    if (name.size() == 5 && iequals(name.substr(0, 5), "Alpha")) return Key::Unknown;
    if (name.size() == 6 && iequals(name.substr(0, 5), "Alpha")) name = name.substr(5);  // Alpha1 → 1
    for (size_t i = 1; i < size_t(Key::Count); ++i)
        if (iequals(name, kNames[i])) return static_cast<Key>(i);
    return Key::Unknown;
}

const char* keyName(Key k) {
    return size_t(k) < size_t(Key::Count) ? kNames[size_t(k)] : "Unknown";
}

const Input::NamedAxis* Input::namedAxis(std::string_view name) const {
    for (const NamedAxis& a : named_)
        if (a.name == name) return &a;
    return nullptr;
}

// Adds the axis when the name is new, unlike the const overload, which returns null. Use the
// returned reference at once, since adding another name may move the entries.
Input::NamedAxis& Input::namedAxis(std::string_view name) {
    for (NamedAxis& a : named_)
        if (a.name == name) return a;
    named_.push_back({std::string(name)});
    return named_.back();
}

// The mouse axes are scaled frame deltas and are not clamped; every other axis stays within -1 to
// 1, and a name never set reads 0. Opposite keys cancel, and sources add up before the clamp: Left
// held with horizontal_ at 0.5 gives -0.5, Right held with the same gives 1.5, clamped to 1.
float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * kPointerAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kPointerAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_ * kScrollAxisScale;
    const NamedAxis* a = namedAxis(name);
    float v = a ? a->analogue + a->held : 0.f;
    if (name == "Horizontal") {
        float k = (key(Key::Right) || key(Key::D) ? 1.f : 0.f) - (key(Key::Left) || key(Key::A) ? 1.f : 0.f);
        return std::clamp(k + horizontal_ + v, -1.f, 1.f);
    }
    if (name == "Vertical") {
        float k = (key(Key::Up) || key(Key::W) ? 1.f : 0.f) - (key(Key::Down) || key(Key::S) ? 1.f : 0.f);
        return std::clamp(k + vertical_ + v, -1.f, 1.f);
    }
    if (name == "Handbrake") v += key(Key::Space) ? 1.f : 0.f;
    return std::clamp(v, -1.f, 1.f);
}

void Input::queueKey(Key k, bool down) {
    Event e;
    e.kind = Event::KeyEv;
    e.key = k;
    e.down = down;
    queue_.push_back(std::move(e));
}
void Input::queueText(std::string_view utf8) {
    Event e;
    e.kind = Event::TextEv;
    e.text = std::string(utf8);
    queue_.push_back(std::move(e));
}
void Input::queuePointer(Vec2 p) {
    Event e;
    e.kind = Event::Pointer;
    e.p = p;
    queue_.push_back(e);
}
void Input::queueMouseButton(int button, bool down) {
    Event e;
    e.kind = Event::Button;
    e.id = button;
    e.down = down;
    queue_.push_back(e);
}
void Input::queueScroll(float steps) {
    Event e;
    e.kind = Event::Scroll;
    e.f = steps;
    queue_.push_back(e);
}
void Input::queueTouch(int id, Vec2 p, TouchPhase phase) {
    Event e;
    e.kind = Event::TouchEv;
    e.id = id;
    e.p = p;
    e.phase = phase;
    queue_.push_back(e);
}

// The value stays until the next call for that name; beginFrame does not reset it. A small push
// such as 0.2 leaves touchLast_ alone, so a slightly drifting stick does not count as a change of
// device.
void Input::setAxis(std::string_view name, float value) {
    if (std::fabs(value) > 0.3f) touchLast_ = false;  // a stick or trigger pushed in earnest
    if (name == "Horizontal")
        horizontal_ = value;
    else if (name == "Vertical")
        vertical_ = value;
    else
        namedAxis(name).analogue = value;
}

// Contributions add up, so each press needs a matching release with the opposite delta. Two
// buttons adding 1 each hold 2, which axis() reads as 1; letting one go leaves 1.
void Input::addHeldAxis(std::string_view name, float delta) {
    NamedAxis& a = namedAxis(name);
    a.held += delta;
    if (std::fabs(a.held) < 1e-6f) a.held = 0;  // back to exactly zero once every button let go
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseDelta_ = {};
    scroll_ = 0;
    typed_.clear();
    // Ended touches leave; the rest become stationary until they move again.
    std::erase_if(touches_, [](const Touch& t) {
        // A finished touch got this phase in the previous beginFrame, so it has already been
        // visible for one full frame.
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // work_ is empty here because the last call cleared it, so the swap leaves queue_ empty for
    // new events and both buffers keep their capacity.
    work_.swap(queue_);
    for (const Event& e : work_) {
        switch (e.kind) {
            case Event::KeyEv:
                if (e.key == Key::Unknown) break;
                // Both edges compare with held_ before it is updated below. A repeated down event
                // is no new press, while a press and release within one frame set down_ and up_
                // and leave held_ false.
                if (e.down && !held_[idx(e.key)]) down_[idx(e.key)] = true;
                // The window's own keys (frame rate, full screen, screenshot) say nothing of how one plays.
                if (e.down && (e.key < Key::F1 || e.key > Key::F12)) touchLast_ = false;
                if (!e.down && held_[idx(e.key)]) up_[idx(e.key)] = true;
                held_[idx(e.key)] = e.down;
                break;
            case Event::TextEv:
                typed_ += e.text;
                break;
            case Event::Pointer:
                // Several moves in one frame add up: x going 10, 14, 11 gives 4 - 3 = 1. The delta
                // must be taken before mouse_ is overwritten.
                mouseDelta_ = mouseDelta_ + (e.p - mouse_);
                mouse_ = e.p;
                break;
            case Event::Button:
                // Other button numbers would index outside the three-button arrays.
                if (e.id < 0 || e.id > 2) break;
                if (e.down && !mouseHeld_[e.id]) mouseDown_[e.id] = true;
                mouseHeld_[e.id] = e.down;
                break;
            case Event::Scroll:
                scroll_ += e.f;
                break;
            case Event::TouchEv: {
                if (e.phase == TouchPhase::Began) touchLast_ = true;
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.id == e.id; });
                if (it == touches_.end()) {
                    // The end of a touch that is not being tracked is dropped; any other phase
                    // with a new id starts a touch as Began.
                    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) break;
                    touches_.push_back({e.id, e.p, {}, TouchPhase::Began});
                } else {
                    it->delta = it->delta + (e.p - it->position);
                    it->position = e.p;
                    // Began survives later moves in the same frame, so readers do not miss the
                    // start. An end or cancel overrides it, so a tap that fits in one frame shows
                    // only its final phase.
                    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                        e.phase == TouchPhase::Canceled)
                        it->phase = e.phase;
                }
                break;
            }
        }
    }
    work_.clear();
}

}  // namespace gb
