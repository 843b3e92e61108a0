/*
 * Opens and closes the pause panel and runs its exits, stopping game time by setting the time
 * scale to 0. Update turns the keys into Open or Resume, and LeaveRun and Home both go through
 * Resume first.
 */
#include "freeroam/city_pause.h"

#include "freeroam/game_controller.h"

namespace gb {

void CityPause::describe(ClassInfo& c) {
    c.op("Open", &CityPause::Open);
    c.op("Resume", &CityPause::Resume);
    c.op("LeaveRun", &CityPause::LeaveRun);
    c.op("Home", &CityPause::Home);
    c.reading<CityPause>("open", [](const CityPause& p) { return Value::of(p.open()); });
}

bool CityPause::open() const {
    // The panel itself holds the state, so there is no flag to keep in step; a panel under an
    // inactive parent counts as closed.
    Object* p = PausePanel.get();
    return p && p->activeInHierarchy();
}

void CityPause::Update() {
    const Input& in = game().input();
    if (!in.keyDown(Key::Escape) && !in.keyDown(Key::P)) return;
    if (open())
        Resume();
    else
        Open();
}

void CityPause::Open() {
    if (Object* p = PausePanel.get()) p->setActive(true);
    game().setTimeScale(0);
}

void CityPause::Resume() {
    game().setTimeScale(1);
    if (Object* p = PausePanel.get()) p->setActive(false);
}

void CityPause::LeaveRun() {
    Resume();
    GameController* gc = game().shared<GameControllerShared>().instence.live("GameController.instence");
    if (!gc) return;
    // The stunt ending goes first, while `isStunt` still tells which kind of run is on.
    if (game().shared<GameControllerShared>().isStunt) gc->StuntModeComplete();
    gc->LeaveCurrentLevel();
}

void CityPause::Home() {
    Resume();
    // The tally is paid before the loading screen that leads out of the city is shown.
    if (GameController* gc = game().shared<GameControllerShared>().instence.get()) gc->payDueTally();
    if (Object* h = HomeLoading.get()) h->setActive(true);
}

}  // namespace gb
