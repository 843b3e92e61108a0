// scenes/style.h — the game's look, shared by every scene builder (front end and level HUD): a phone
// game's colours, big buttons, rounded cards, dialogs and loading bars on the 2560 × 1440 canvas. The
// layout files (data/ui/*.json) name these colours in their "style" fields.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/builder.h"

namespace gb {
class ScreenLayout;
}

namespace gb::style {

// Colours.
inline constexpr Color kBackdrop = Color::hex(0x0d1b2a, 0.78f);  // dims the screen under a dialog
inline constexpr Color kCard = Color::hex(0x1b263b, 0.96f);
inline constexpr Color kCardEdge = Color::hex(0x415a77);
inline constexpr Color kBar = Color::hex(0x0d1b2a, 0.85f);  // top and bottom bars
inline constexpr Color kPrimary = Color::hex(0x2fbf4a);     // play, select, yes
inline constexpr Color kBuy = Color::hex(0xf4a100);         // buy, prices
inline constexpr Color kSecondary = Color::hex(0x2d6cdf);
inline constexpr Color kDanger = Color::hex(0xc43a3a);  // no, exit
inline constexpr Color kVideo = Color::hex(0x8e44ad);   // rewarded-video buttons
inline constexpr Color kMuted = Color::hex(0x5a6b80);
inline constexpr Color kText = Color::white();
inline constexpr Color kInk = Color::hex(0x111419);  // labels on light buttons
inline constexpr Color kGold = Color::hex(0xffd166);
inline constexpr Color kDiamond = Color::hex(0x7fdbff);
inline constexpr Color kTile = Color::hex(0x263a57);         // a card inside a card
inline constexpr Color kPanel = Color::hex(0x1b263b, 0.9f);  // a screen's big panels
inline constexpr Color kTrack = Color::hex(0x0b1320, 0.9f);  // under a progress bar or a counter
inline constexpr Color kLoading = Color::hex(0x0d1b2a, 0.97f);
inline constexpr Color kSky = Color::hex(0x13315c);          // the front end's backdrop
inline constexpr Color kGlow = Color::hex(0x1f6fd1, 0.35f);  // behind the boot logo
// The level's HUD.
inline constexpr Color kHud = Color::hex(0x10151f, 0.86f);    // its panels
inline constexpr Color kShade = Color::hex(0x000000, 0.45f);  // dims the level under a panel
inline constexpr Color kControl = Color::hex(0x3a4150, 0.85f);
inline constexpr Color kStop = Color::hex(0xd8322b);    // fail, brake
inline constexpr Color kReward = Color::hex(0xe0a526);  // video rewards in a level

// The label colour that stands out at least 4.5 : 1 from `back`: white on dark colours, kInk on light ones.
Color readableOn(Color back);
// A colour by its name in a layout file ("primary", "gold", …); false for a name it does not know.
bool colorNamed(std::string_view name, Color& out);

// Font sizes (canvas units).
inline constexpr float kTitle = 104, kHeading = 80, kBody = 52, kSmall = 44;
// Panel shapes: corner radii (canvas units).
inline constexpr float kCardRadius = 36, kTileRadius = 28;

// A filled, rounded panel.
Panel& card(Object& parent, std::string name, RectLayout rect, Color color = kCard);
// A big button with a bold label (font ≥ 44).
Button& bigButton(Object& parent, std::string name, RectLayout rect, std::string label, Color color,
                  std::string sprite = "", float fontSize = 60);
// The same laid out by `layout`'s entry `key` (its rectangle, style and font), named after the key's last
// part ("Card/OkButton" is "OkButton").
Button& bigButton(Object& parent, const ScreenLayout& layout, const std::string& key, std::string label,
                  std::string sprite = "");
Text& title(Object& parent, std::string name, RectLayout rect, std::string value, float size = kTitle);
Text& label(Object& parent, std::string name, RectLayout rect, std::string value, float size = kBody,
            Color color = kText, TextAlign align = TextAlign::Center);
// A label laid out by `layout`'s entry `key`, with the entry's font and colour (else the defaults given).
Text& label(Object& parent, const ScreenLayout& layout, const std::string& key, std::string value,
            float size = kBody, Color color = kText, TextAlign align = TextAlign::Center);
// A full-screen, inactive dialog: a dimmer named `name` holding a card (child "Card", at `card`) with a
// heading and a message. Add its buttons to the returned card.
Object& dialog(Object& canvas, std::string name, RectLayout card, std::string heading, std::string message);
// The level's panels: a full-screen shade named `name` (inactive) over a card (child "Box", at `box`)
// with a title; returns the shade (its contents go into its "Box").
Object& hudPanel(Object& canvas, std::string name, RectLayout box, std::string title);
// A progress bar: a dark track with a filled image named `barName` (fill 0) inside it.
Image& progressBar(Object& parent, std::string trackName, RectLayout rect,
                   std::string barName = "loadingBar");
// A full-screen loading panel (inactive) with a title and a progress bar named "loadingBar".
Object& loadingPanel(Object& canvas, std::string name, std::string caption);
// A coloured icon followed by a bold number label named `labelName` (the wallet's look).
Text& counter(Object& parent, std::string name, RectLayout rect, std::string icon, Color iconColor,
              std::string labelName, std::string value);

}  // namespace gb::style
