/*
 * Wraps the raw integer store in typed accessors. Clamping happens on the way out only, so an
 * out-of-range number stays in the store and each read corrects it afresh.
 */
#include "core/progress.h"

#include <algorithm>

#include "core/progress_keys.h"
#include "platform/store/progress_store.h"

namespace gb::progress {

int currentLevel(const ProgressStore& store, int last) {
    // The inner max keeps the upper bound from dropping below 1, which std::clamp requires. A
    // stored 21 with last 20 reads as 20.
    return std::clamp(store.getInt(keys::kCLevel), 1, std::max(1, last));
}

void setCurrentLevel(ProgressStore& store, int level) {
    store.setInt(keys::kCLevel, level);
}

int unlockedLevels(const ProgressStore& store) {
    return std::clamp(store.getInt(keys::kTLevels, keys::kTLevelsDefault), 1, kLevelCount);
}

void setUnlockedLevels(ProgressStore& store, int count) {
    store.setInt(keys::kTLevels, count);
}

int selectedCar(const ProgressStore& store, int count) {
    return std::clamp(store.getInt(keys::kSelectedCar), 1, std::max(1, count));
}

void setSelectedCar(ProgressStore& store, int vehicle) {
    store.setInt(keys::kSelectedCar, vehicle);
}

bool vehicleOwned(const ProgressStore& store, int vehicle) {
    // Vehicle 1 is answered without the store; for the others, any value but 1 means not owned.
    return vehicle == 1 || store.getInt(keys::busStatus(vehicle)) == 1;
}

void setVehicleOwned(ProgressStore& store, int vehicle) {
    store.setInt(keys::busStatus(vehicle), 1);
}

}  // namespace gb::progress
