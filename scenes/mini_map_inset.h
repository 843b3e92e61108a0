// scenes/mini_map_inset.h — the mini-map of a play scene: a top-down orthographic camera drawn into an
// inset at the top left, beside the driving aids' column and below the level's panel (free of banners,
// the HUD and the driving controls), kept above the driven vehicle by `MiniMap`.
#pragma once

#include "platform/engine/game.h"

namespace gb {

// The inset on the canvas (canvas units, origin bottom left) and the ground it shows around the vehicle.
inline constexpr Rect kMiniMapInset{390, 830, 320, 320};
inline constexpr float kMiniMapHalfHeight = 40;  // metres of ground from the inset's centre to its top

// Adds "mapPlane" (at `groundY`), "miniMapCamera" and the "MiniMap" object; returns the camera's object.
Object& addMiniMap(Game& g, float groundY);

}  // namespace gb
