/*
 * Leaves the finished level through three operations bound by name, each of which loads a scene
 * directly and puts the time scale back to 1. The level number in the store tells the next scene
 * what to play.
 */
#include "campaign/game_complete_script.h"

#include "campaign/game_play_script.h"
#include "core/progress.h"
#include "platform/store/progress_store.h"

namespace gb {

void GameCompleteScript::describe(ClassInfo& c) {
    c.op("NextClicked", &GameCompleteScript::NextClicked);
    c.op("RestartClicked", &GameCompleteScript::RestartClicked);
    c.op("HomeClicked", &GameCompleteScript::HomeClicked);
}

void GameCompleteScript::NextClicked() {
    game().setTimeScale(1);
    const int next = progress::currentLevel(game().store()) + 1;
    progress::setCurrentLevel(game().store(), next);
    // From level 9, next is 10 and the level scene loads again; from 10, next is 11 and "MainMenu"
    // opens, with 11 already stored.
    game().loadScene(next > kLastLevel ? "MainMenu" : game().sceneName());
}

void GameCompleteScript::RestartClicked() {
    Game& g = game();  // outside a frame the load replaces the scene, this component included, at once
    g.loadScene(g.sceneName());
    // Goes through the saved reference, because calling game() here could read a component that is
    // already destroyed.
    g.setTimeScale(1);
}

void GameCompleteScript::HomeClicked() {
    game().setTimeScale(1);
    game().loadScene("MainMenu");
}

}  // namespace gb
