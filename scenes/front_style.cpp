/*
 * Composes the front end's shared widgets from the basic ui builders, with the larger ones made
 * from the smaller: a dialog uses card, title and label, and a loading panel uses title, label and
 * progressBar. Each function returns the piece a caller goes on to use, which is not always the
 * outermost object. Dialogs and loading panels are switched off once their children are built.
 */
#include "scenes/front_style.h"

#include <algorithm>

namespace gb::style {

Panel& card(Object& parent, std::string name, RectLayout rect, Color color) {
    Panel& p = ui::panel(parent, std::move(name), rect, color);
    p.cornerRadius = 36;
    return p;
}

Button& bigButton(Object& parent, std::string name, RectLayout rect, std::string label, Color color,
                  std::string sprite, float fontSize) {
    Button& b = ui::button(parent, std::move(name), rect, "", std::move(sprite), color);
    // The corners follow the height up to a cap: a button 100 high gets 30, one 160 high gets 40
    // rather than 48.
    b.cornerRadius = std::min(rect.size.y * 0.3f, 40.f);
    // The button itself is made with an empty label and its caption is added here as a bold child;
    // with no label there is no "Text" child, which suits a button showing just a sprite.
    if (!label.empty()) {
        Text& t = ui::text(b.object(), "Text", RectLayout::stretch(), std::move(label), fontSize);
        t.bold = true;
    }
    return b;
}

Text& title(Object& parent, std::string name, RectLayout rect, std::string value, float size) {
    Text& t = ui::text(parent, std::move(name), rect, std::move(value), size, kText);
    t.bold = true;
    return t;
}

Text& label(Object& parent, std::string name, RectLayout rect, std::string value, float size, Color color,
            TextAlign align) {
    return ui::text(parent, std::move(name), rect, std::move(value), size, color, align);
}

Object& dialog(Object& canvas, std::string name, Vec2 cardSize, std::string heading, std::string message) {
    Panel& dim = ui::panel(canvas, std::move(name), RectLayout::stretch(), kBackdrop);
    Panel& c = card(dim.object(), "Card", RectLayout::centered({0, 0}, cardSize));
    title(c.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -110}, {cardSize.x - 120, 120}),
          std::move(heading), kHeading);
    if (!message.empty())
        label(c.object(), "Message", RectLayout::at({0.5f, 1}, {0, -250}, {cardSize.x - 160, 160}),
              std::move(message), kBody);
    // The dimmer is switched off but the card is returned, so showing the dialog means activating
    // the card's parent; activating the card alone leaves it hidden.
    dim.object().setActive(false);
    return c.object();
}

Image& progressBar(Object& parent, std::string trackName, RectLayout rect, std::string barName) {
    Image& track = ui::image(parent, std::move(trackName), rect, Color::hex(0x0b1320, 0.9f));
    track.cornerRadius = rect.size.y / 2;
    // The fill is a child stretched over the track and has the same radius, so its rounded ends
    // match. Progress is shown by changing fillAmount on the returned image, not by resizing it.
    Image& bar = ui::image(track.object(), std::move(barName), RectLayout::stretch(), kPrimary);
    bar.cornerRadius = rect.size.y / 2;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;
    return bar;
}

Object& loadingPanel(Object& canvas, std::string name, std::string caption) {
    Panel& p = ui::panel(canvas, std::move(name), RectLayout::stretch(), Color::hex(0x0d1b2a, 0.97f));
    title(p.object(), "Caption", RectLayout::centered({0, 140}, {1800, 140}), std::move(caption), kTitle);
    label(p.object(), "Hint", RectLayout::centered({0, 10}, {1800, 80}), "Loading...", kBody, kGold);
    progressBar(p.object(), "Track", RectLayout::centered({0, -140}, {1500, 70}));
    // Here the returned object is the one switched off, so a caller can activate it directly,
    // unlike with dialog.
    p.object().setActive(false);
    return p.object();
}

Text& counter(Object& parent, std::string name, RectLayout rect, std::string icon, Color iconColor,
              std::string labelName, std::string value) {
    Panel& box = card(parent, std::move(name), rect, Color::hex(0x0b1320, 0.8f));
    box.cornerRadius = rect.size.y / 2;
    ui::image(box.object(), "Icon",
              RectLayout::at({0, 0.5f}, {rect.size.y * 0.55f, 0}, {rect.size.y * 0.7f, rect.size.y * 0.7f}),
              iconColor, std::move(icon));
    // The label's rect is shifted and narrowed in proportion to the height to leave room for the
    // icon. At a height of 100 the icon is 70 wide and placed at 55, while the label moves by 50
    // and loses 120 of width. Its font is 60 there and stops growing at 64.
    RectLayout l = RectLayout::stretch();
    l.position = {rect.size.y * 0.5f, 0};
    l.size = {-rect.size.y * 1.2f, 0};
    Text& t = ui::text(box.object(), std::move(labelName), l, std::move(value),
                       std::min(rect.size.y * 0.6f, 64.f), kText, TextAlign::Left);
    t.bold = true;
    return t;
}

}  // namespace gb::style
