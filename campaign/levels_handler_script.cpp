/*
 * Lays out the current level when the scene starts: hides the handler's children, copies the
 * level's template, and puts the selected robot on the matching start marker. The copy is kept in
 * layout_ for the HUD and the driver. Level numbers start at 1, while templates, markers and
 * children are indexed from 0.
 */
#include "campaign/levels_handler_script.h"

#include <algorithm>

#include "core/progress.h"
#include "core/vehicle_manager.h"
#include "platform/store/progress_store.h"

namespace gb {

void LevelsHandlerScript::describe(ClassInfo& c) {
    c.op("InitializeLevels", &LevelsHandlerScript::InitializeLevels);
    c.op("DeactiveAllLevels", &LevelsHandlerScript::DeactiveAllLevels);
    c.op("EnableNextPoint", &LevelsHandlerScript::EnableNextPoint);
    c.reading<LevelsHandlerScript>("currentLevel",
                                   [](const LevelsHandlerScript& h) { return Value::of(h.currentLevel_); });
    c.shared("point", &LevelsHandlerShared::point);
}

void LevelsHandlerScript::Start() {
    Object* markers = CarsPositions.get();
    int count = static_cast<int>(Levels.size());
    // The smaller count is used so that a level has both a template and a marker: 20 templates
    // with 18 markers give 18.
    if (markers) count = std::min(count, static_cast<int>(markers->childCount()));
    if (count == 0) {
        game().log().line("LevelsHandlerScript: the scene has no level templates or start markers");
        return;
    }
    currentLevel_ = progress::currentLevel(game().store(), count);
    InitializeLevels();
    game().shared<LevelsHandlerShared>().point = 0;
}

void LevelsHandlerScript::InitializeLevels() {
    DeactiveAllLevels();
    const size_t index = static_cast<size_t>(currentLevel_ - 1);
    // A level number of 0 would wrap to a huge index, which this test turns away.
    if (index < Levels.size())
        if (Object* templ = Levels[index].get()) {
            Object* copy = game().instantiate(*templ);
            if (copy) {
                // The copy is switched on explicitly, as its template may be inactive.
                copy->setActive(true);
                layout_ = copy->ref();
            }
        }
    Object* markers = CarsPositions.get();
    Object* marker = markers ? markers->child(index) : nullptr;
    if (Object* robot = VehicleManagerScript::selectedRobot(game()); robot && marker) {
        robot->setPosition(marker->position());
        robot->setRotation(marker->rotation());
    }
}

void LevelsHandlerScript::DeactiveAllLevels() {
    for (Object* child : object().children()) child->setActive(false);
}

// Switches on the child numbered `point` and remembers the one before it: at 2, child 2 comes on
// and child 1 becomes lastCheckPointPosition. At 0 there is none before, so the old reference
// stays. `point` itself is not advanced here.
void LevelsHandlerScript::EnableNextPoint() {
    auto& s = game().shared<LevelsHandlerShared>();
    Object* levelChild = object().child(static_cast<size_t>(currentLevel_ - 1));
    if (levelChild) {
        if (Object* p = levelChild->child(static_cast<size_t>(std::max(0, s.point)))) p->setActive(true);
        if (s.point != 0)
            if (Object* before = levelChild->child(static_cast<size_t>(s.point - 1)))
                s.lastCheckPointPosition = before->ref();
    }
    game().log().f("NEXT%d", s.point);
}

}  // namespace gb
