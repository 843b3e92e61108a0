// platform/ui/builder.h — small helpers for scene builders laying out UI, as a scene editor would.
//
//     Object& canvas = ui::canvas(game, "Canvas");
//     Button& b = ui::button(canvas, "PauseButton", RectLayout::at({1, 1}, {-80, -80}, {120, 120}), "",
//     "pause"); b.onClick.push_back(bind(gamePlay, "pausebuttonclicked"));
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widget.h"

namespace gb::ui {

Object& canvas(Game& game, std::string name, int sortOrder = 0);
// A rectangle for children; `color` with alpha 0 draws nothing.
Panel& panel(Object& parent, std::string name, RectLayout rect, Color color = Color::clear());
Text& text(Object& parent, std::string name, RectLayout rect, std::string value, float fontSize = 48,
           Color color = Color::white(), TextAlign align = TextAlign::Center);
Image& image(Object& parent, std::string name, RectLayout rect, Color color = Color::white(),
             std::string sprite = "");
// A button with an optional label (child "Text") and icon.
Button& button(Object& parent, std::string name, RectLayout rect, std::string label = "",
               std::string sprite = "", Color color = Color::hex(0x2d6cdf));
Slider& slider(Object& parent, std::string name, RectLayout rect, float min, float max, float value);
Toggle& toggle(Object& parent, std::string name, RectLayout rect, std::string label, bool on);
Dropdown& dropdown(Object& parent, std::string name, RectLayout rect, std::vector<std::string> options,
                   int value = 0);
InputField& inputField(Object& parent, std::string name, RectLayout rect, std::string text = "",
                       std::string placeholder = "");

}  // namespace gb::ui
