// platform/engine/input.h — what the player pressed and touched this frame.
//
// Backends (the window, the scenario runner) queue events at any time; the frame loop applies them at the
// start of the next frame, so "went down this frame" means the same thing to every component of that frame.
// Positions are canvas points: 2560 × 1440, origin bottom left, y up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace gb {

enum class Key : uint8_t {
    Unknown,
    Escape,  // also the phone's back key
    Space,
    Enter,
    Backspace,
    Tab,
    Delete,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    LeftShift,
    RightShift,
    LeftCtrl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
Key keyFromName(std::string_view name);  // "Escape", "Space", "W", "F3", "Up", "1", ... (case-insensitive)
const char* keyName(Key k);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;
    Vec2 delta;  // movement since the last frame, canvas points
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr float kPointerAxisScale = 0.01f;  // "Mouse X" / "Mouse Y" per canvas unit moved
    static constexpr float kScrollAxisScale = 0.1f;    // "Mouse ScrollWheel" per wheel step

    // --- what components read ---
    bool keyDown(Key k) const { return down_[idx(k)]; }  // went down this frame
    bool key(Key k) const { return held_[idx(k)]; }      // held
    bool keyUp(Key k) const { return up_[idx(k)]; }      // released this frame
    bool backKey() const { return keyDown(Key::Escape); }
    // "Mouse X", "Mouse Y" (pointer movement this frame in canvas units × 0.01: a full-width drag is 25.6),
    // "Mouse ScrollWheel" (wheel steps this frame × 0.1), "Horizontal", "Vertical" (−1 … 1 from keys or a
    // stick), "Handbrake" (1 while Space is held). Any other name reads what setAxis / addHeldAxis put there.
    // Keys, the analogue value and held contributions add up, clamped to −1 … 1.
    float axis(std::string_view name) const;
    bool mouseButton(int button = 0) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool mouseButtonDown(int button = 0) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    Vec2 mousePosition() const { return mouse_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Whether the player's last input was a touch (or the mouse, which acts as a finger) rather than a key
    // or a gamepad: true until the first key or stick. The on-screen driving controls are drawn only then.
    bool touchLastUsed() const { return touchLast_; }
    // Any text typed this frame (for input fields).
    const std::string& typedText() const { return typed_; }

    // --- what backends write (applied at the next frame start) ---
    void queueKey(Key k, bool down);
    void queueText(std::string_view utf8);
    void queuePointer(Vec2 canvasPoint);  // the mouse moved to
    void queueMouseButton(int button, bool down);
    void queueScroll(float steps);
    void queueTouch(int id, Vec2 canvasPoint, TouchPhase phase);
    // Gamepad and analogue values, held until changed (any axis name).
    void setAxis(std::string_view name, float value);
    // On-screen hold buttons: adds `delta` to a named axis until taken back with the opposite delta, so two
    // buttons on one axis (left and right) add up instead of overwriting each other.
    void addHeldAxis(std::string_view name, float delta);

    // Called by the frame loop: clears last frame's edges and applies the queue.
    void beginFrame();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    struct Event {
        enum Kind : uint8_t { KeyEv, TextEv, Pointer, Button, Scroll, TouchEv } kind = KeyEv;
        Key key = Key::Unknown;
        bool down = false;
        int id = 0;
        Vec2 p;
        float f = 0;
        TouchPhase phase = TouchPhase::Began;
        std::string text;
    };
    std::array<bool, size_t(Key::Count)> down_{}, held_{}, up_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{};
    Vec2 mouse_, mouseDelta_;
    float scroll_ = 0;
    float horizontal_ = 0, vertical_ = 0;  // analogue (gamepad) parts of the axes
    struct NamedAxis {
        std::string name;
        float analogue = 0;  // setAxis
        float held = 0;      // addHeldAxis
    };
    std::vector<NamedAxis> named_;  // a handful of names; a linear search is the cheapest lookup
    const NamedAxis* namedAxis(std::string_view name) const;
    NamedAxis& namedAxis(std::string_view name);
    std::vector<Touch> touches_;
    bool touchLast_ = true;
    std::string typed_;
    std::vector<Event> queue_, work_;
};

}  // namespace gb
