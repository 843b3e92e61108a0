// platform/imgui/draw_icons.h — the procedural sprite icons, drawn into a rectangle with one colour.
//
// Names: lock, arrow_left, arrow_right, pause, play, home, restart, next, nitro, abs, esp, lights, repair,
// reset, star, coin, diamond, video, close, settings, sound, music, cart, gas, brake, handbrake, run, jump.
// Unknown names draw nothing.
#pragma once

#include <imgui.h>

#include <string_view>

namespace gb {

// Draws icon `name` centred in [min, max] (window pixels), keeping its square proportions. False when the
// name is not an icon.
bool drawIcon(ImDrawList* dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);
bool isIcon(std::string_view name);

}  // namespace gb
