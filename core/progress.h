// core/progress.h — the typed readers and writers of the campaign and garage progress keys
// (core/progress_keys.h), so every scene reads a key with the same default and the same clamp.
//
// Readers clamp; writers store the value as given (the level after the last one is written as it is, and
// the scene that reads it back clamps it).
#pragma once

#include "core/content_counts.h"

namespace gb {

class ProgressStore;

namespace progress {

// "C_Level", the level to play, held to 1 … last (absent, 0 or less: 1; above `last`: `last`). `last` is
// the number of levels the reader can show (the campaign's twenty unless a scene holds fewer); a `last`
// below 1 counts as 1.
int currentLevel(const ProgressStore& store, int last = kLevelCount);
void setCurrentLevel(ProgressStore& store, int level);

// "T_Levels", the levels unlocked, read with its default 1 and held to 1 … kLevelCount.
int unlockedLevels(const ProgressStore& store);
void setUnlockedLevels(ProgressStore& store, int count);

// "SelectedCar", the vehicle to drive, held to 1 … count (absent or 0: 1; above `count`: `count`); a
// `count` below 1 counts as 1.
int selectedCar(const ProgressStore& store, int count = kVehicleCount);
void setSelectedCar(ProgressStore& store, int vehicle);

// Vehicle 1 is always owned; vehicle n ≥ 2 when "Bus" n "Status" is 1.
bool vehicleOwned(const ProgressStore& store, int vehicle);
void setVehicleOwned(ProgressStore& store, int vehicle);

}  // namespace progress
}  // namespace gb
