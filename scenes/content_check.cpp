#include "scenes/content_check.h"

#include "campaign/level_data.h"
#include "core/content_counts.h"
#include "platform/engine/game.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

std::string contentCountRefusal(Game& game) {
    const std::string levelsFile = levelsDataPath();
    const LevelsData levels = loadLevels(levelsFile, game.log());
    std::string refusal =
        countRefusal(levelsFile, "levels", static_cast<int>(levels.levels.size()), kLevelCount);
    if (!refusal.empty()) return refusal;
    const auto& vehicles = VehicleCatalog::of(game).vehicles();
    return countRefusal(VehicleCatalog::defaultPath(), "vehicles", static_cast<int>(vehicles.size()),
                        kVehicleCount);
}

std::string checkContentCounts() {
    Game probe;  // a game of its own: the catalog and the level reader log to it, not to the run's log
    return contentCountRefusal(probe);
}

}  // namespace gb
