/*
 * Resolves a command's single argument to a button, then presses or releases it.
 */
#include "campaign/runner_commands.h"

#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/ui/controls.h"

namespace gb {

namespace {
// Null tells the command to do nothing more. A wrong argument count and an object without a button
// are reported here; a name that finds no object adds no message at this point.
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
}  // namespace

void runHold(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (Button* b = buttonArg(r, args, "hold OBJECT")) b->press();
}

void runLift(ScenarioRunner& r, const std::vector<std::string>& args) {
    if (Button* b = buttonArg(r, args, "lift OBJECT")) b->release();
}

}  // namespace gb
