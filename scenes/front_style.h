// scenes/front_style.h — the front end's look, shared by its scene builders: a phone game's colours, big
// buttons, rounded cards, dialogs and loading bars on the 2560 × 1440 canvas.
#pragma once

#include <string>

#include "platform/ui/builder.h"

namespace gb::style {

// Colours.
inline constexpr Color kBackdrop = Color::hex(0x0d1b2a, 0.78f);  // dims the screen under a dialog
inline constexpr Color kCard = Color::hex(0x1b263b, 0.96f);
inline constexpr Color kCardEdge = Color::hex(0x415a77);
inline constexpr Color kBar = Color::hex(0x0d1b2a, 0.85f);  // top and bottom bars
inline constexpr Color kPrimary = Color::hex(0x2fbf4a);     // play, select, yes
inline constexpr Color kBuy = Color::hex(0xf4a100);         // buy, prices
inline constexpr Color kSecondary = Color::hex(0x2d6cdf);
inline constexpr Color kDanger = Color::hex(0xd64545);  // no, exit
inline constexpr Color kVideo = Color::hex(0x8e44ad);   // rewarded-video buttons
inline constexpr Color kMuted = Color::hex(0x5a6b80);
inline constexpr Color kText = Color::white();
inline constexpr Color kGold = Color::hex(0xffd166);
inline constexpr Color kDiamond = Color::hex(0x7fdbff);

// Font sizes (canvas units).
inline constexpr float kTitle = 104, kHeading = 80, kBody = 52, kSmall = 44;

// A filled, rounded panel.
Panel& card(Object& parent, std::string name, RectLayout rect, Color color = kCard);
// A big button with a bold label (font ≥ 44).
Button& bigButton(Object& parent, std::string name, RectLayout rect, std::string label, Color color,
                  std::string sprite = "", float fontSize = 60);
Text& title(Object& parent, std::string name, RectLayout rect, std::string value, float size = kTitle);
Text& label(Object& parent, std::string name, RectLayout rect, std::string value, float size = kBody,
            Color color = kText, TextAlign align = TextAlign::Center);
// A full-screen, inactive dialog: a dimmer named `name` holding a card (child "Card", `cardSize` large,
// centred) with a heading and a message. Add its buttons to the returned card.
Object& dialog(Object& canvas, std::string name, Vec2 cardSize, std::string heading, std::string message);
// A progress bar: a dark track with a filled image named `barName` (fill 0) inside it.
Image& progressBar(Object& parent, std::string trackName, RectLayout rect,
                   std::string barName = "loadingBar");
// A full-screen loading panel (inactive) with a title and a progress bar named "loadingBar".
Object& loadingPanel(Object& canvas, std::string name, std::string caption);
// A coloured icon followed by a bold number label named `labelName` (the wallet's look).
Text& counter(Object& parent, std::string name, RectLayout rect, std::string icon, Color iconColor,
              std::string labelName, std::string value);

}  // namespace gb::style
