/*
 * Builds UI by creating an object for each element, adding its component and writing the arguments
 * straight into the component's fields. Apart from canvas(), the helpers place the object under
 * `parent`, in the parent's game, and return the component and not the object, so a caller can go
 * on setting fields. button() and toggle() call text() for a child label when the label is not
 * empty.
 */
#include "platform/ui/builder.h"

namespace gb::ui {

Object& canvas(Game& game, std::string name, int sortOrder) {
    Object& o = game.createObject(std::move(name));
    o.add<Canvas>().sortOrder = sortOrder;
    return o;
}

Panel& panel(Object& parent, std::string name, RectLayout rect, Color color) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Panel& p = o.add<Panel>();
    p.rect = rect;
    p.color = color;
    // A panel with alpha 0 also has raycastTarget off; any alpha above 0, even 0.01, turns it on.
    p.raycastTarget = color.a > 0;
    return p;
}

Text& text(Object& parent, std::string name, RectLayout rect, std::string value, float fontSize, Color color,
           TextAlign align) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Text& t = o.add<Text>();
    t.rect = rect;
    t.text = std::move(value);
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

Image& image(Object& parent, std::string name, RectLayout rect, Color color, std::string sprite) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Image& im = o.add<Image>();
    im.rect = rect;
    im.color = color;
    im.sprite = std::move(sprite);
    return im;
}

Button& button(Object& parent, std::string name, RectLayout rect, std::string label, std::string sprite,
               Color color) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Button& b = o.add<Button>();
    b.rect = rect;
    b.sprite = std::move(sprite);
    b.color = color;
    // Replaces the component's fixed default so that the pressed look follows the given colour:
    // (1, 0.5, 0.2) becomes (0.7, 0.35, 0.14) with the same alpha.
    b.pressedColor = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a);
    if (!label.empty()) {
        // The label takes 45% of the button's height, held between 28 and 64: height 120 gives 54,
        // 200 gives 64 instead of 90, and 40 gives 28 instead of 18.
        float size = std::min(rect.size.y * 0.45f, 64.f);
        if (size < 28) size = 28;
        text(o, "Text", RectLayout::stretch(), std::move(label), size);
    }
    return b;
}

Slider& slider(Object& parent, std::string name, RectLayout rect, float min, float max, float value) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Slider& s = o.add<Slider>();
    s.rect = rect;
    s.minValue = min;
    s.maxValue = max;
    // Stored as given: setValue() is not used, so there is no clamping to min and max and no
    // binding fires.
    s.value = value;
    return s;
}

Toggle& toggle(Object& parent, std::string name, RectLayout rect, std::string label, bool on) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Toggle& t = o.add<Toggle>();
    t.rect = rect;
    t.isOn = on;
    if (!label.empty()) {
        // The label's offsets scale with the toggle's height. At height 80 the shift is 48 and the
        // width change -96, twice the shift, so the two factors belong together; the font size is
        // 40.
        RectLayout l = RectLayout::stretch();
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 1};
        l.position = {rect.size.y * 0.6f, 0};
        l.size = {-rect.size.y * 1.2f, 0};
        text(o, "Label", l, std::move(label), std::min(rect.size.y * 0.5f, 56.f), Color::white(),
             TextAlign::Left);
    }
    return t;
}

Dropdown& dropdown(Object& parent, std::string name, RectLayout rect, std::vector<std::string> options,
                   int value) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    Dropdown& d = o.add<Dropdown>();
    d.rect = rect;
    d.options = std::move(options);
    d.value = value;
    return d;
}

InputField& inputField(Object& parent, std::string name, RectLayout rect, std::string value,
                       std::string placeholder) {
    Object& o = parent.game().createObject(std::move(name), &parent);
    InputField& f = o.add<InputField>();
    f.rect = rect;
    f.text = std::move(value);
    f.placeholder = std::move(placeholder);
    return f;
}

}  // namespace gb::ui
