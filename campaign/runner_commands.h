// campaign/runner_commands.h — the scenario runner's hold buttons (the pedals, the nitro):
//   hold OBJECT    a finger goes down on a button and stays
//   lift OBJECT    the finger on a held button lifts
// Refused with the control's one log line while the button is inactive, not interactable or under a
// full-screen advert, as a player's finger would be.
#pragma once

#include <string>
#include <vector>

namespace gb {

class ScenarioRunner;

void runHold(ScenarioRunner& r, const std::vector<std::string>& args);
void runLift(ScenarioRunner& r, const std::vector<std::string>& args);

}  // namespace gb
