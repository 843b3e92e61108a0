// scenes/placeholder_scenes.h — stand-ins for the play scenes "City" and "Levels" until they are built,
// so that every front-end button leads somewhere. Each holds the garage's vehicles as Car<N> and Robot<N>
// with a VehicleManagerScript (the chosen vehicle's robot stands in the middle), says that the scene is
// still being built, and offers the way back.
//
// They are registered only under names no real scene has taken (at program start, after every scene has
// registered), so the real "City" and "Levels" replace them without any change here.
#pragma once

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class PlaceholderSceneScript final : public Component {
    GB_COMPONENT(PlaceholderSceneScript)
    static void describe(ClassInfo& c);

    Handle<Text> LevelTitle;  // "Level N" ("C_Level" read as 1 … 20) in the level stand-in
    bool campaign = false;    // the "Levels" stand-in

    void Start() override;
    void Home();    // "MainMenu"
    void Garage();  // "VehicleSelection"
    void Levels();  // "LevelSelection"
};

// Registers "City" and "Levels" stand-ins for the names that have no scene yet.
class App;
// Adds the stand-ins under the names no scene has taken; called after every real scene is listed.
void registerPlaceholderScenes(App& app);

}  // namespace gb
