// scenes/levels_world.h — the world around a level's track: terrain, props, sky, fog and the track's dress
// (kerbs, edge posts, chevrons, the start gate, checkpoint arches and the finish gate), by the level's theme.
//
// Everything here is drawn only: no collider, no trigger. The terrain keeps a valley under and beside the
// road deeper than the road's fail volumes, so a car that leaves the track still falls into one; arches
// stand outside the road's edges and high above it.
#pragma once

#include <string>

#include "platform/engine/game.h"
#include "scenes/levels_track.h"

namespace gb::levels {

struct WorldTheme {
    std::string name = "meadow";
    Color sky = Color::hex(0x86b5e8);  // the cameras' background (the sky's colours come from it)
    Color sun = Color::hex(0xfff1d6);
    Vec3 sunDirection{-0.45f, 0.75f, -0.5f};
    Color ambientGround = Color::hex(0x5b5347);
    Color grass = Color::hex(0x5e8c3e), dirt = Color::hex(0x8a6d4a), rock = Color::hex(0x7d776c);
    float snowLine = 1e4f;  // m; snow above it
    bool snow = false;
    float fog = 0.0016f;
    float clouds = 0.45f;
    Color cloudColor = Color::white();
    float horizonGlow = 0.45f;
    bool night = false;  // the cars carry beams that light the road
    // Props scattered over the terrain: kinds and how many of each.
    struct Scatter {
        const char* kind;
        int count;
    };
    std::vector<Scatter> props;
};

// The theme named `name` (meadow, desert, snow, dusk, night); meadow for any other.
WorldTheme worldTheme(const std::string& name);

// Builds the scenery root "Scenery" around the track `track` describes, and sets the sky, sun and fog.
// Returns the root.
Object& buildWorld(Game& game, const LayoutInfo& track, const WorldTheme& theme);

// Gives `car` (after its existing children) the object "NightBeams": two headlight beams, active when
// `on`.
void addNightBeams(Game& game, Object& car, bool on);

}  // namespace gb::levels
