/*
 * Steps a scene frame by frame to an outcome and turns that into a printed line and an exit code.
 * runHeadless only builds the line; finishHeadlessRun prints it and commits the store, so it has
 * to be called afterwards.
 */
#include "core/headless_run.h"

#include <cstdio>

#include "platform/store/progress_store.h"

namespace gb {

namespace {
std::string oneDecimal(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}
}  // namespace

HeadlessRunLine runHeadless(Game& game, const std::string& name, const std::string& scene,
                            const std::string& missing, double limit, double dt,
                            const std::function<HeadlessRunState(Game&)>& check) {
    HeadlessRunLine out;
    if (!game.loadScene(scene)) {
        out.line = name + " failed: " + missing;
        return out;
    }
    // Counted from the clock as it stands after loading: at time 5 with a limit of 60, the run
    // stops at 65.
    const double end = game.time().time + limit;
    while (!game.quitRequested()) {
        game.frame(dt);
        const HeadlessRunState s = check(game);
        if (s.outcome == HeadlessRunState::Outcome::Complete) {
            out.complete = true;
            out.line = name + " complete in " + oneDecimal(s.seconds) + " s";
            return out;
        }
        if (s.outcome == HeadlessRunState::Outcome::Failed) {
            out.line = name + " failed: " + s.reason;
            return out;
        }
        // Tested after the outcome, so a run that completes in the very frame that reaches the
        // limit still counts as complete.
        if (game.time().time >= end) {
            out.line = name + " failed: the time ran out after " + oneDecimal(limit) + " s";
            return out;
        }
    }
    // Reached only when a quit was requested before any outcome or the time limit ended the loop.
    out.line = name + " failed: the game quit";
    return out;
}

int finishHeadlessRun(Game& game, const HeadlessRunLine& run) {
    game.log().flushEcho();
    std::fprintf(stdout, "%s\n", run.line.c_str());
    std::fflush(stdout);
    game.store().commit();
    return run.complete ? 0 : 1;
}

}  // namespace gb
