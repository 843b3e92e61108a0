// extras/run_button.h — a key that clicks the button on the same object.
//
// When `keyPress` goes down, the button is clicked as a player's tap would click it: only while it is
// active and interactable, never under a full-screen advert (the refusal is the control's one log line),
// and not at all while a text field has the focus (the key is typing).
#pragma once

#include "platform/engine/game.h"

namespace gb {

class RunButton final : public Component {
    GB_COMPONENT(RunButton)
    static void describe(ClassInfo& c);

    Key keyPress = Key::Unknown;

    void Update() override;

    // Whether an active input field has the focus (keys then belong to it).
    static bool textFieldFocused(Game& game);
};

}  // namespace gb
