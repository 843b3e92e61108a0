// platform/app/window_input.h — SDL events into the game's input queue (gb::Input), in canvas points.
//
// Keys map to gb::Key (auto-repeats are dropped); text input is queued for input fields; the mouse moves
// the pointer, presses mouse buttons and is touch 0 while its left button is down; fingers are touches
// 1, 2, …; the wheel scrolls. A game controller (SDL_GameController): left stick x → "Horizontal", the
// triggers → "Vertical" (right forward, left back; the left stick's y when the triggers rest), A → Space
// (handbrake), B → R (reset), X → N (nitro), Y → C (camera), Start / Back → Escape, the d-pad → arrows.
// Window positions are turned into canvas points through the letterbox, so a click in a scaled,
// letterboxed window lands where the widget is drawn.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/engine/input.h"
#include "platform/imgui/draw_letterbox.h"

namespace gb {

// The game's key for an SDL key code, or Key::Unknown.
Key keyFromSdl(SDL_Keycode k);

class WindowInput {
public:
    // Queues what `e` means for the game. Returns true when the event was used.
    bool handle(const SDL_Event& e, Input& input, const Letterbox& box);
    // The window lost focus: lifts every held key, button and touch (nothing stays pressed).
    void releaseAll(Input& input);

private:
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    bool keys_[static_cast<size_t>(Key::Count)] = {};
    float trigger_[2] = {0, 0};
    float stickY_ = 0;
};

}  // namespace gb
