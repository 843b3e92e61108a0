// platform/imgui/draw_ads.h — where the adverts of the simulated ad SDKs sit on the canvas.
//
// Banner sizes are phone points; the canvas is a phone of 853 × 480 points, so one point is 3 canvas units
// (a 320 × 50 banner is 960 × 150 units). A full-screen advert covers the whole canvas; its close button
// sits in the top right corner.
#pragma once

#include "platform/ads/ad_display.h"
#include "platform/engine/math.h"

namespace gb {

constexpr float kAdUnitsPerPoint = 3.f;

// The banner's rectangle on a canvas of `canvas` units (Game::canvasSize).
Rect adBannerRect(const AdBannerView& banner, Vec2 canvas = {2560, 1440});
// The full-screen advert's card and its close button, on the canvas.
Rect adCardRect(Vec2 canvas = {2560, 1440});
Rect adCloseRect(Vec2 canvas = {2560, 1440});
// What a tap on a full-screen advert does: "close" (its close button, early: a video forfeits its reward),
// "finish" (its close button once the advert has played to its end), "click" (anywhere else on the card:
// its call to action), "" (no advert). A splash closes wherever it is tapped.
const char* adTapAction(const AdFullScreenView& view, Vec2 canvasPoint, Vec2 canvas = {2560, 1440});

}  // namespace gb
