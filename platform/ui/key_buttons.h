// platform/ui/key_buttons.h — keys that press a scene's own on-screen buttons (N → nitro, R → reset).
//
// A key bound to a button presses it as a finger would, so the game's rules for that button apply (it is
// refused, with the control's one log line, while inactive, not interactable or under a full-screen advert):
//   key goes down → Button::press(); a button with no press/release bindings is released (clicked) at once;
//   key comes up  → Button::release(), which clicks a hold button too, as lifting a finger over it does.
// Unbound keys fall back to buttons found by name: N → "NitroButton", R → "ResetButton" (the first active
// object of that name). Where the scene has neither, the key does nothing and logs nothing.
// Works in every backend: the registry is a System of the game, stepped in beforeFrame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/handle.h"
#include "platform/engine/input.h"

namespace gb {

class Button;

class KeyButtons : public System {
public:
    explicit KeyButtons(Game& game);
    ~KeyButtons() override;
    KeyButtons(const KeyButtons&) = delete;
    KeyButtons& operator=(const KeyButtons&) = delete;

    // Binds `key` to `button` (replaces an earlier binding of that key). Bindings to buttons that are gone
    // are dropped when next used.
    void bind(Key key, Button& button);
    void unbind(Key key);
    // The button `key` presses now: its binding, else the fallback by name, else nullptr.
    Button* buttonFor(Key key) const;

    void beforeFrame(Game& game) override;
    void sceneUnloaded(Game&) override {
        bindings_.clear();
        held_.clear();
    }

private:
    struct Entry {
        Key key;
        Handle<Button> button;
    };
    Game& game_;
    std::vector<Entry> bindings_;
    std::vector<Entry> held_;  // buttons pressed by a key that is still down
};

}  // namespace gb
