/*
 * Registers some fields of labels and images by name with their class descriptions.
 */
#include "platform/ui/graphics.h"

namespace gb {

void Text::describe(ClassInfo& c) {
    c.field("text", &Text::text);
    c.field("color", &Text::color);
}

void Image::describe(ClassInfo& c) {
    c.field("color", &Image::color);
    c.field("fillAmount", &Image::fillAmount);
}

}  // namespace gb
