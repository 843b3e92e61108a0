// platform/scene/environment.h — the light and air of the world: the sun, the sky's ground colour, fog.
// A game service (game.service<RenderEnvironment>()); scenes may change it, the renderer reads it each frame.
// The sky's colours come from the drawing camera's `background` (zenith darker, horizon lighter).
#pragma once

#include "platform/engine/math.h"

namespace gb {

struct RenderEnvironment {
    Vec3 sunDirection{-0.45f, 0.75f, -0.5f};  // towards the sun (any length)
    Color sunColor{1.0f, 0.95f, 0.85f, 1};
    Color groundColor = Color::hex(0x5b5347);  // ambient light from below, and the sky under the horizon
    float fogDensity = 0.0032f;                // per metre; 0 turns fog off
    float shadowDistance = 70;                 // metres around the camera's view that cast shadows
    float clouds = 0;                          // cloud cover of the sky, 0 … 1
    Color cloudColor{1, 1, 1, 1};
    float horizonGlow = 0.45f;  // how much lighter than the camera's background the horizon and fog are
};

}  // namespace gb
