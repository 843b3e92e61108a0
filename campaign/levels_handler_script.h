// campaign/levels_handler_script.h — lays out the level being played: at start it switches off the
// handler's per-level children, copies the level's template into the scene and puts the chosen robot on the
// level's start marker.
//
// "C_Level" is read clamped to 1 … the number of templates and markers (0 or absent: level 1), so no index
// ever leaves its array; a scene with no templates or markers logs one line and lays out nothing.
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {

class LevelsHandlerScript final : public Component {
    GB_COMPONENT(LevelsHandlerScript)
    static void describe(ClassInfo& c);

    ObjectRef CarsPositions;        // parent of the start markers: child n − 1 is level n's
    std::vector<ObjectRef> Levels;  // layout template of each level: entry n − 1 is level n

    void Start() override;
    void InitializeLevels();   // children off, the level's layout copied in, the robot on its marker
    void DeactiveAllLevels();  // every child of the handler's object off
    void EnableNextPoint();    // activates point `point` of the level's child; logs "NEXT" and the point

    int level() const { return currentLevel_; }       // `currentLevel`, 1-based
    Object* layout() const { return layout_.get(); }  // the copy made at start

private:
    int currentLevel_ = 1;
    ObjectRef layout_;
};

// The shared fields of LevelsHandlerScript.
struct LevelsHandlerShared {
    int point = 0;                     // the point EnableNextPoint activates; 0 at every start
    ObjectRef lastCheckPointPosition;  // the point before `point`, recorded by EnableNextPoint
};

}  // namespace gb
