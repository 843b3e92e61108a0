// campaign/scene_refs.h — small helpers for the scene references the level components hold.
//
// A reference the scene left empty (or whose object is gone) is skipped: the level flow never crashes on a
// missing panel, it only loses that panel's effect.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb::campaign {

// Activates or deactivates the referenced object, if it exists.
inline void setActive(const ObjectRef& ref, bool on) {
    if (Object* o = ref.get()) o->setActive(on);
}
// Activates or deactivates the object of a referenced component (a label, an image, a button).
template <class T>
void setActive(const Handle<T>& ref, bool on) {
    if (T* c = ref.get()) c->object().setActive(on);
}
// Writes a label's text, if the label exists.
inline void setText(const Handle<Text>& ref, std::string value) {
    if (Text* t = ref.get()) t->setText(std::move(value));
}
// Makes a button accept or refuse taps, if it exists.
inline void setInteractable(const Handle<Button>& ref, bool on) {
    if (Button* b = ref.get()) b->setInteractable(on);
}

}  // namespace gb::campaign
