/*
 * Turns key state into button presses and releases once per frame. beforeFrame() drops dead
 * bindings, releases buttons whose keys came up, then presses for bound keys and lastly for
 * unbound fallback keys. Handles are used throughout, so a button may be destroyed while bound or
 * held.
 */
#include "platform/ui/key_buttons.h"

#include <algorithm>

#include "platform/ui/controls.h"

namespace gb {

namespace {
const char* fallbackName(Key k) {
    switch (k) {
        case Key::N:
            return "NitroButton";
        case Key::R:
            return "ResetButton";
        default:
            return nullptr;
    }
}
constexpr Key kFallbackKeys[] = {Key::N, Key::R};
}  // namespace

KeyButtons::KeyButtons(Game& game) : game_(game) {
    game_.addSystem(this);
}

KeyButtons::~KeyButtons() {
    game_.removeSystem(this);
}

void KeyButtons::bind(Key key, Button& button) {
    // Keeps one entry per key. A press in progress is unaffected, since held_ has its own handle.
    unbind(key);
    bindings_.push_back({key, Handle<Button>(&button)});
}

void KeyButtons::unbind(Key key) {
    std::erase_if(bindings_, [&](const Entry& e) { return e.key == key; });
}

Button* KeyButtons::buttonFor(Key key) const {
    for (const Entry& e : bindings_)
        if (e.key == key) return e.button.get();
    if (const char* name = fallbackName(key))
        if (Object* o = game_.find(name)) return o->get<Button>();
    return nullptr;
}

void KeyButtons::beforeFrame(Game& game) {
    std::erase_if(bindings_, [](const Entry& e) { return !e.button.get(); });
    const Input& in = game.input();
    // Releases first, so a key let go and pressed again within one frame still presses.
    for (size_t i = 0; i < held_.size();) {
        // keyDown on a held key means it was let go and pressed again; the old press ends here and
        // pressKey starts a new one.
        if (!in.key(held_[i].key) || in.keyDown(held_[i].key)) {
            Handle<Button> b = held_[i].button;
            // Erased before release(), whose click bindings may run code that changes held_.
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            if (Button* button = b.get()) button->release(true);
        } else {
            ++i;
        }
    }
    auto pressKey = [&](Key k) {
        if (!in.keyDown(k)) return;
        Button* b = buttonFor(k);
        if (!b || !b->press()) return;
        if (b->onPress.empty() && b->onRelease.empty())
            b->release(true);  // a plain button: a tap
        else
            held_.push_back({k, Handle<Button>(b)});
    };
    // Iterates a copy because a button's bindings may call bind() or unbind().
    for (const Entry& e : std::vector<Entry>(bindings_)) pressKey(e.key);
    for (Key k : kFallbackKeys)
        if (std::none_of(bindings_.begin(), bindings_.end(), [&](const Entry& e) { return e.key == k; }))
            pressKey(k);
}

}  // namespace gb
