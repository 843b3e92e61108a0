// The scenario runner's hold buttons: `hold OBJECT` puts a finger down on a button (the pedals, the nitro)
// and `lift OBJECT` takes it away, as a player would: refused with the control's one log line while the
// button is inactive, not interactable or under a full-screen advert.
#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/ui/controls.h"

namespace gb {

namespace {
Button* buttonArg(ScenarioRunner& r, const std::vector<std::string>& args, const char* usage) {
    if (args.size() != 1) {
        r.error(std::string("usage: ") + usage);
        return nullptr;
    }
    Object* o = r.object(args[0]);
    if (!o) return nullptr;
    Button* b = o->get<Button>();
    if (!b) r.error(o->name() + " is not a button");
    return b;
}

const RunnerRegistration holdCommand("hold", "hold OBJECT    a finger goes down on a button and stays",
                                     [](ScenarioRunner& r, const std::vector<std::string>& args) {
                                         if (Button* b = buttonArg(r, args, "hold OBJECT")) b->press();
                                     });
const RunnerRegistration liftCommand("lift", "lift OBJECT    the finger on a held button lifts",
                                     [](ScenarioRunner& r, const std::vector<std::string>& args) {
                                         if (Button* b = buttonArg(r, args, "lift OBJECT")) b->release();
                                     });
}  // namespace

}  // namespace gb
