// platform/ui/graphics.h — text labels and images.
#pragma once

#include <string>

#include "platform/ui/painter.h"
#include "platform/ui/widget.h"

namespace gb {

class Text : public Widget {
    GB_COMPONENT(Text)
    static void describe(ClassInfo& c);

    std::string text;
    float fontSize = 48;  // canvas units
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color backColor =
        Color::clear();  // a rounded plate filling the rectangle behind the text (alpha 0: none)

    void setText(std::string t) { text = std::move(t); }
    Text() { raycastTarget = false; }
    void paint(Painter& p) const override;
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };

class Image : public Widget {
    GB_COMPONENT(Image)
    static void describe(ClassInfo& c);

    Color color = Color::white();
    std::string sprite;    // a procedural icon name ("lock", "arrow_left", ...); empty = a plain rectangle
    float fillAmount = 1;  // 0 … 1 of the image shown (progress bars)
    FillMethod fillMethod = FillMethod::Horizontal;
    float cornerRadius = 0;

    void setFill(float f) { fillAmount = clamp01(f); }
    void paint(Painter& p) const override;
};

}  // namespace gb
