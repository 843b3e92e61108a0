/*
 * Translates SDL events into the game's own input: keys, text, pointer, touches, scroll and axes.
 * Each event passes through WindowInput::handle, which queues the result on Input and remembers
 * what is held, and releaseAll uses that memory to let go of it when the window loses focus. The
 * left mouse button doubles as touch 0, and gamepad buttons arrive as keys, so the game needs no
 * separate path for either.
 */
#include "platform/app/window_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace gb {

// Letters, digits and F1 to F12 are mapped by offset, so Key must keep each of these runs unbroken
// and in SDL's order: SDLK_d is 3 past SDLK_a and gives Key::A + 3. Keys without a counterpart
// give Key::Unknown.
Key keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The back key of a phone acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        default:
            return Key::Unknown;
    }
}

namespace {
// Gives a pad button the key it stands in for; buttons not listed give Key::Unknown and are
// ignored by handle.
Key keyFromPad(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::R;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::N;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::C;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}
// Scales to -1 … 1. The lowest raw value, -32768, would land just below -1, hence the clamp.
// Values outside the dead zone aren't rescaled: 3000 (0.09) gives 0, 6000 gives 0.18. Triggers
// pass through here too.
float stick(Sint16 v) {
    float f = std::max(-1.f, v / 32767.f);
    return std::fabs(f) < 0.15f ? 0.f : f;  // dead zone
}
}  // namespace

// Returns true when the event was one it deals with, even if nothing was queued, as for a key
// repeat.
bool WindowInput::handle(const SDL_Event& e, Input& in, const Letterbox& box) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::Unknown) return false;
            bool down = e.type == SDL_KEYDOWN;
            // Remembers the key as held, so that releaseAll can let go of it.
            keys_[static_cast<size_t>(k)] = down;
            in.queueKey(k, down);
            return true;
        }
        case SDL_TEXTINPUT:
            in.queueText(e.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL made from a touch are dropped; the finger events below report
            // that touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = box.toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            in.queuePointer(p);
            // A drag with the left button held also moves touch 0.
            if (mouseDown_) in.queueTouch(0, p, TouchPhase::Moved);
            lastMouse_ = p;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = box.toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Left is 0, right is 1, and the middle and extra buttons all become 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            in.queuePointer(p);
            in.queueMouseButton(b, down);
            // Touch 0 follows changes only. After releaseAll has cancelled it, the late button
            // release doesn't end it a second time.
            if (b == 0 && down != mouseDown_) {
                in.queueTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
                mouseDown_ = down;
            }
            lastMouse_ = p;
            return true;
        }
        case SDL_MOUSEWHEEL:
            // The precise value carries the fractions of smooth scrolling; the whole steps serve
            // when it is zero.
            in.queueScroll(e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0 … 1 across the window.
            Vec2 p = box.toCanvas(e.tfinger.x * static_cast<float>(box.windowW),
                                  e.tfinger.y * static_cast<float>(box.windowH));
            // Finger ids start at 1 because 0 is the mouse. The mask keeps the low 30 bits, so the
            // sum fits a positive int: finger 0 becomes 1, finger 5 becomes 6.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            in.queueTouch(id, p, ph);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends axis and button events only for controllers that have been opened.
            SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            float v = stick(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    in.setAxis("Horizontal", v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL counts downwards as positive; the sign is turned so that pushing up
                    // gives a positive value.
                    stickY_ = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    trigger_[0] = std::max(0.f, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    trigger_[1] = std::max(0.f, v);
                    break;
                default:
                    return false;
            }
            // Right trigger forwards, left trigger back: 0.8 and 0.3 give 0.5. The stick counts
            // only while the triggers cancel out or rest, so the two sources aren't added
            // together.
            float t = trigger_[0] - trigger_[1];
            in.setAxis("Vertical", std::fabs(t) > 0.01f ? t : stickY_);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Key k = keyFromPad(e.cbutton.button);
            if (k == Key::Unknown) return false;
            in.queueKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            // Shares the held-key table with the keyboard, so releaseAll covers pad buttons as
            // well.
            keys_[static_cast<size_t>(k)] = e.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        }
        default:
            return false;
    }
}

// Queues a release for each key noted as held and clears the notes, so a second call queues no
// further key releases.
void WindowInput::releaseAll(Input& in) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        if (keys_[i]) {
            in.queueKey(static_cast<Key>(i), false);
            keys_[i] = false;
        }
    if (mouseDown_) {
        in.queueMouseButton(0, false);
        // Cancelled rather than ended, so it can be told apart from a finished press. No event
        // supplies a position here, so the last one seen is used.
        in.queueTouch(0, lastMouse_, TouchPhase::Canceled);
        mouseDown_ = false;
    }
    in.setAxis("Horizontal", 0);
    in.setAxis("Vertical", 0);
    // Clears the stored parts too, or the next axis event would mix old trigger or stick values
    // into "Vertical".
    trigger_[0] = trigger_[1] = stickY_ = 0;
}

}  // namespace gb
