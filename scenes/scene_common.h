// scenes/scene_common.h — what every front-end scene builder starts with, and the pieces both play scenes
// ("City" and "Levels") build alike.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/game.h"
#include "platform/scene/material.h"

namespace gb {

// The two ad managers, first in every scene (later copies destroy themselves at once).
void addAdManagers(Game& game);
// The main camera at `position` looking at `target`, clearing to `background`.
Object& addCamera(Game& game, Vec3 position, Vec3 target, Color background);
// A lamp above `at` (the sun is the renderer's own).
void addLamp(Game& game, std::string name, Vec3 at, float intensity = 1.2f);

// The play scenes' pieces: the cars' contact router plays the two effects, the run controllers the sounds.
// "PointEffect": the green checkpoint burst, played once (the caller says how it is started; it leaves
// the object active).
Object& addPointEffect(Game& game);
// "blastEffect": the explosion burst and its boom, both playing when shown; created inactive.
Object& addBlastEffect(Game& game);
// A sound object: music loops on the music channel, other clips play once on the effects channel.
Object& addSound(Game& game, const char* name, const char* clip, bool music, bool playOnAwake);
// A main camera at `at` for driving (60° field of view, 2 km far), with the colour curves when asked.
Object& addDrivingCamera(Game& game, const char* name, Vec3 at, bool colourCurves = false);
// The checkered grass both play scenes lay under their world.
std::shared_ptr<Material> grassMaterial();

}  // namespace gb
