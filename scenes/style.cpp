/*
 * Builds the styled widgets that scene builders share out of the plain ui:: ones, and picks
 * colours for them. The functions that take a rectangle do the work; the overloads that take a
 * ScreenLayout look their key up and forward to those. Cards and titles are the base that dialogs,
 * counters and HUD panels are assembled from. Full-screen panels come back inactive, so a caller
 * fills them in first and activates them when they are needed.
 */
#include "scenes/style.h"

#include <algorithm>
#include <cmath>

#include "scenes/screen_layout.h"

namespace gb::style {

// Compares the name exactly, case included, with each row in turn. On a miss `out` is left
// untouched, so a caller can keep its own default there. kInk has no row and cannot be asked for
// by name.
bool colorNamed(std::string_view name, Color& out) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"backdrop", kBackdrop},
        {"card", kCard},
        {"cardEdge", kCardEdge},
        {"bar", kBar},
        {"primary", kPrimary},
        {"buy", kBuy},
        {"secondary", kSecondary},
        {"danger", kDanger},
        {"video", kVideo},
        {"muted", kMuted},
        {"text", kText},
        {"gold", kGold},
        {"diamond", kDiamond},
        {"tile", kTile},
        {"panel", kPanel},
        {"track", kTrack},
        {"loading", kLoading},
        {"sky", kSky},
        {"hud", kHud},
        {"shade", kShade},
        {"control", kControl},
        {"stop", kStop},
        {"reward", kReward},
        {"white", Color::white()},
        {"glow", kGlow},
    };
    for (const auto& [n, c] : kNames)
        if (n == name) return out = c, true;
    return false;
}

// Ignores alpha: a translucent colour is judged as if it were opaque.
Color readableOn(Color back) {
    auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    // The channels are made linear before they are weighted, since contrast is defined on linear
    // light. White's contrast at the limit is 1.05 / (0.183 + 0.05), about 4.51. kSecondary comes
    // to about 0.17 and gets white; kBuy comes to about 0.45 and gets the ink.
    const float l = 0.2126f * lin(back.r) + 0.7152f * lin(back.g) + 0.0722f * lin(back.b);
    // White stands out 4.5 : 1 from anything at or below this luminance; the dark ink from the rest.
    return l <= 0.183f ? kText : kInk;
}

Panel& card(Object& parent, std::string name, RectLayout rect, Color color) {
    Panel& p = ui::panel(parent, std::move(name), rect, color);
    p.cornerRadius = kCardRadius;
    return p;
}

Button& bigButton(Object& parent, std::string name, RectLayout rect, std::string label, Color color,
                  std::string sprite, float fontSize) {
    // The button is created with an empty label because the text child is made below, where its
    // place and colour can depend on the icon and the background.
    Button& b = ui::button(parent, std::move(name), rect, "", std::move(sprite), color);
    // The radius grows with the height up to 40: a height of 100 gives 30, while 200 would give 60
    // and is held at 40.
    b.cornerRadius = std::min(rect.size.y * 0.3f, 40.f);
    if (!label.empty()) {
        // Beside an icon (drawn in a square at the button's left end) the label centres in what is left.
        RectLayout l = RectLayout::stretch();
        // Reads the sprite back from the button, since the parameter has been moved from. At
        // height 200 the label is 160 narrower than the button and shifted right by 80, so it
        // spans from 160 to the right edge.
        if (!b.sprite.empty()) {
            l.position.x = rect.size.y * 0.4f;
            l.size.x = -rect.size.y * 0.8f;
        }
        Text& t = ui::text(b.object(), "Text", l, std::move(label), fontSize, readableOn(color));
        t.bold = true;
    }
    return b;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key is returned.
static std::string lastPart(const std::string& key) {
    return key.substr(key.rfind('/') + 1);
}

// kSecondary and 60 apply when the entry gives no style or font. The label's ink or white follows
// from the colour the layout gives, so restyling in the data file recolours the text too.
Button& bigButton(Object& parent, const ScreenLayout& layout, const std::string& key, std::string label,
                  std::string sprite) {
    return bigButton(parent, lastPart(key), layout.rect(key), std::move(label), layout.color(key, kSecondary),
                     std::move(sprite), layout.font(key, 60));
}

// `size` and `color` are fallbacks here: values in the layout entry win over them.
Text& label(Object& parent, const ScreenLayout& layout, const std::string& key, std::string value, float size,
            Color color, TextAlign align) {
    return label(parent, lastPart(key), layout.rect(key), std::move(value), layout.font(key, size),
                 layout.color(key, color), align);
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

Object& dialog(Object& canvas, std::string name, RectLayout cardRect, std::string heading,
               std::string message) {
    // The heading and message are sized from the card, 120 and 160 narrower than it, and hang from
    // its top edge. A card 1200 wide gets a heading of 1080.
    const Vec2 cardSize = cardRect.size;
    Panel& dim = ui::panel(canvas, std::move(name), RectLayout::stretch(), kBackdrop);
    Panel& c = card(dim.object(), "Card", cardRect);
    title(c.object(), "Heading", RectLayout::at({0.5f, 1}, {0, -110}, {cardSize.x - 120, 120}),
          std::move(heading), kHeading);
    // With an empty message no "Message" child exists, so code that looks it up must allow for
    // that.
    if (!message.empty())
        label(c.object(), "Message", RectLayout::at({0.5f, 1}, {0, -250}, {cardSize.x - 160, 160}),
              std::move(message), kBody);
    // The dimmer is what gets hidden, but the card is what is returned. To show the dialog a
    // caller must activate the card's parent, not the card.
    dim.object().setActive(false);
    return c.object();
}

Image& progressBar(Object& parent, std::string trackName, RectLayout rect, std::string barName) {
    Image& track = ui::image(parent, std::move(trackName), rect, kTrack);
    // Half the height rounds the ends fully: a height of 70 gives a radius of 35. The bar fills
    // the track and takes the same radius so that their outlines match.
    track.cornerRadius = rect.size.y / 2;
    Image& bar = ui::image(track.object(), std::move(barName), RectLayout::stretch(), kPrimary);
    bar.cornerRadius = rect.size.y / 2;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;
    // Returns the bar, not the track, because the bar's fillAmount is what a caller moves from 0
    // to 1.
    return bar;
}

Object& loadingPanel(Object& canvas, std::string name, std::string caption) {
    Panel& p = ui::panel(canvas, std::move(name), RectLayout::stretch(), kLoading);
    title(p.object(), "Caption", RectLayout::centered({0, 140}, {1800, 140}), std::move(caption), kTitle);
    label(p.object(), "Hint", RectLayout::centered({0, 10}, {1800, 80}), "Loading...", kBody, kGold);
    // Keeps the default bar name, so the bar is found from the panel as "Track/loadingBar";
    // changing either name breaks that lookup.
    progressBar(p.object(), "Track", RectLayout::centered({0, -140}, {1500, 70}));
    p.object().setActive(false);
    return p.object();
}

Text& counter(Object& parent, std::string name, RectLayout rect, std::string icon, Color iconColor,
              std::string labelName, std::string value) {
    Panel& box = card(parent, std::move(name), rect, kTrack);
    box.cornerRadius = rect.size.y / 2;
    ui::image(box.object(), "Icon",
              RectLayout::at({0, 0.5f}, {rect.size.y * 0.2f, 0}, {rect.size.y * 0.7f, rect.size.y * 0.7f}),
              iconColor, std::move(icon));
    // The label clears the icon: at height 100 it starts 110 from the left edge and stops 10 short
    // of the right one. Its font would be 60 there, and the cap of 64 takes over from a height of
    // about 107.
    RectLayout l = RectLayout::stretch();
    l.position = {rect.size.y * 0.5f, 0};
    l.size = {-rect.size.y * 1.2f, 0};
    Text& t = ui::text(box.object(), std::move(labelName), l, std::move(value),
                       std::min(rect.size.y * 0.6f, 64.f), kText, TextAlign::Left);
    t.bold = true;
    return t;
}

// Returns the shade, unlike dialog(), which returns its card. The caller can activate the result
// directly but has to go down to "Box" to add contents.
Object& hudPanel(Object& canvas, std::string name, RectLayout box, std::string heading) {
    Panel& p = ui::panel(canvas, std::move(name), RectLayout::stretch(), kShade);
    Panel& c = card(p.object(), "Box", box, kHud);
    title(c.object(), "Title", RectLayout::at({0.5f, 1}, {0, -110}, {box.size.x - 100, 130}),
          std::move(heading), 96);
    p.object().setActive(false);
    return p.object();
}

}  // namespace gb::style
