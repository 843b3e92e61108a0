// scenes/sandbox.h — the "Sandbox" scene: a small world that uses every engine feature, for the runner,
// the tests and the renderer until (and beside) the game's own scenes.
#pragma once

#include <string>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class SandboxScript final : public Component {
    GB_COMPONENT(SandboxScript)
    static void describe(ClassInfo& c);

    Handle<Text> countText;     // "Count: N"
    Handle<Text> clockText;     // whole seconds since start, ticked by a routine
    Handle<Text> pingText;      // "pong" once the delayed call ran
    Handle<Image> progressBar;  // filled by a value tween over 2 s

    int count = 0;
    int ticks = 0;
    float speed = 1;
    bool music = true;
    int quality = 5;
    std::string playerName;
    bool doorOpened = false;
    float progress = 0;

    void Start() override;
    void Count();                 // +1, shown on countText
    void Ping();                  // the delayed call: shows "pong"
    void SetSpeed(float v);       // the slider
    void SetMusic(bool on);       // the toggle
    void SetQuality(int level);   // the dropdown: the engine's quality level
    void SetName(std::string n);  // the input field
    void OpenDoor();              // sets the door animator's "open" parameter
    void DoorOpened();            // the door animation's end
    void OnProgress(float v);     // the tween's update
    void ProgressDone();          // the tween's completion

private:
    Routine clock();
};

void buildSandbox(Game& game);

}  // namespace gb
