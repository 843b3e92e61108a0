// settings/stored_settings.h — the player's settings as the progress store keeps them, and applying them.
//
// Keys the settings menu owns (integers, absent = the default in brackets; their names are in
// core/progress_keys.h):
//   "SoundActive"      1 = sound effects on [on]
//   "MusicActive"      1 = music on (shared with the challenges that swap music) [Boot writes 1]
//   "QualityLevel"     graphics quality 0 … 5 [the engine's current level]
//   "SteerSensitivity" steering sensitivity in percent, 50 … 200 [100]
//   "ControlMode"      0 = steering buttons, 1 = on-screen wheel [0]
//   "BodyColor" N, "WheelColor" N   paint of vehicle N as an index into the menu's palettes [its own]
// The sound and music switches set the volume of the effects and music channels (AudioMix), which every
// scene's sources play through; the stored switches are applied again after every scene load.
#pragma once

#include <string>

#include "core/progress_keys.h"

namespace gb {

class Game;
class ProgressStore;

inline constexpr int kMinSensitivity = 50, kMaxSensitivity = 200, kDefaultSensitivity = 100;
enum class ControlMode : int { Buttons = 0, Wheel = 1 };

bool soundOn(const ProgressStore& store);
bool musicOn(const ProgressStore& store);
int steeringSensitivity(const ProgressStore& store);  // percent, clamped to 50 … 200
ControlMode controlMode(const ProgressStore& store);  // an unknown stored value reads as Buttons

// Writes "MusicActive" = 1 when the key is absent (music on for a player who never opens the menu).
void seedMusicDefault(ProgressStore& store);
// Sets the channels' volumes and the graphics quality from the store.
void applyStoredSettings(Game& game);

}  // namespace gb
