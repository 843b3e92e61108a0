/*
 * Polls one key each frame and forwards its press to the button on the same object.
 */
#include "extras/run_button.h"

#include "platform/ui/controls.h"

namespace gb {

void RunButton::describe(ClassInfo& c) {
    c.reading<RunButton>("keyPress",
                         [](const RunButton& r) { return Value::of(std::string(keyName(r.keyPress))); });
}

bool RunButton::textFieldFocused(Game& game) {
    for (InputField* f : game.findObjectsOfType<InputField>())
        if (f->focused) return true;
    return false;
}

void RunButton::Update() {
    // Testing the key first limits the input field search to frames with a press.
    if (keyPress == Key::Unknown || !game().input().keyDown(keyPress)) return;
    if (textFieldFocused(game())) return;
    if (Button* b = get<Button>()) b->click();
}

}  // namespace gb
