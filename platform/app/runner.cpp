/*
 * Plays a scenario script against a game and counts what fails. run() reads a line, runLine()
 * splits it and looks up its command, and the command drives the game or compares a query's answer
 * with an expected value. Commands let time pass through frames(), which also releases the keys
 * they pressed. Problems go through error(), which adds to failures_; commands compare that count
 * before and after a helper to learn whether it has already reported. The final count is the
 * result of run().
 */
#include "platform/app/runner.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "platform/app/internal/runner_words.h"
#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"

namespace gb {

using runner::isQuoted;
using runner::join;
using runner::parseInt;
using runner::parseReal;
using runner::unquote;

// --- the runner -----------------------------------------------------------------------------------------

ScenarioRunner::ScenarioRunner(Game& game, std::ostream& out, double frameDt)
    : game_(game), out_(out), dt_(frameDt > 0 ? frameDt : 1.0 / 60.0) {
    logCursor_ = game_.log().next();
}

void ScenarioRunner::say(const std::string& text) {
    out_ << text << "\n";
}

void ScenarioRunner::error(const std::string& message) {
    // While cmdUntil polls, a failing query is not yet a failure: the message is kept, the newest
    // replacing the one before, and failures_ stays as it is.
    if (holdErrors_) {
        heldError_ = message;
        return;
    }
    ++failures_;
    out_ << "ERROR line " << line_ << ": " << message << "\n";
}

// Finds an object by the form of its name: "@" for an alias, "tag:" for a tag, "/" for a path,
// anything else for a plain name. Each null result has already been reported through error(), so
// callers just return.
Object* ScenarioRunner::object(std::string_view name) {
    std::string n = unquote(std::string(name));
    Object* o = nullptr;
    if (!n.empty() && n[0] == '@') {
        const RunnerAliasFn* a = RunnerExtensions::alias(n);
        if (!a) {
            error("unknown object alias " + n);
            return nullptr;
        }
        o = (*a)(game_);
        if (!o) error("object alias " + n + " names nothing in this scene");
        return o;
    }
    // rfind with position 0 matches at the start only, so it is a prefix test.
    if (n.rfind("tag:", 0) == 0) {
        o = game_.findWithTag(n.substr(4));
        if (!o) error("no active object with tag " + n.substr(4));
        return o;
    }
    if (!n.empty() && n[0] == '/') {  // a path from the roots: reaches objects no name finds first
        o = runner::objectFromRoots(game_, std::string_view(n).substr(1));
        if (!o) error("no object at " + n);
        return o;
    }
    o = game_.findAny(n);
    if (!o) error("no object named " + n);
    return o;
}

void ScenarioRunner::frames(int n) {
    // A quit request ends the wait early, so fewer than n frames may run.
    for (int i = 0; i < n && !game_.quitRequested(); ++i) {
        game_.frame(dt_);
        // The release is queued after the frame, so a key from cmdKey is down for one whole frame.
        // Several keys queued before the same frame are held together.
        for (int k : keysUp_) game_.input().queueKey(static_cast<Key>(k), false);
        keysUp_.clear();
    }
}

void ScenarioRunner::step(double seconds) {
    // Whole frames of the runner's frame time; under a full-screen advert they pass without game time.
    double n = std::round(seconds / dt_);
    // Out-of-range times are cut to the limits here, without the error that framesFor() gives: a
    // negative time runs no frame.
    frames(static_cast<int>(std::clamp(n, 0.0, static_cast<double>(kMaxFrames))));
}

// Turns seconds into whole frames, or reports and returns -1, which callers must test before using
// the count. At 1/60 s per frame, 0.1 s is 6 frames and 0.005 s rounds to none.
long long ScenarioRunner::framesFor(double seconds, const char* command) {
    if (seconds > kMaxSeconds) {
        error(std::string(command) + " takes at most " + formatReal(kMaxSeconds) + " seconds");
        return -1;
    }
    double n = std::round(seconds / dt_);
    // Written as a negation so that NaN, which fails every comparison, is refused too. Passing it
    // also keeps the count small enough for the casts that follow.
    if (!(n <= static_cast<double>(kMaxFrames))) {
        error(std::string(command) + " would take more than " + std::to_string(kMaxFrames) + " frames of " +
              formatReal(dt_) + " s");
        return -1;
    }
    return static_cast<long long>(n);
}

int ScenarioRunner::run(std::istream& script, std::string_view scriptName) {
    std::string line;
    int number = 0;
    for (;;) {
        // One line, at most kMaxLineBytes long: the rest of a longer one is skipped and it is an error.
        line.clear();
        // `any` tells an empty line from the end of the input: a lone newline sets it. A last line
        // without a newline is therefore still run.
        bool any = false, tooLong = false;
        for (int c; (c = script.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') break;
            if (line.size() < kMaxLineBytes)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
        if (!any) break;
        ++number;
        if (tooLong) {
            // runLine() normally sets this, but an overlong line does not get there, and error()
            // prints it.
            line_ = number;
            error("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        } else {
            runLine(line, number);
        }
        // The lines after a quit are not run and do not count as failures.
        if (game_.quitRequested()) break;
    }
    out_ << scriptName << ": " << (failures_ == 0 ? "passed" : "FAILED") << " (" << failures_ << " failed)\n";
    return failures_;
}

void ScenarioRunner::runLine(std::string_view raw, int number) {
    line_ = number;
    if (raw.find('\0') != std::string_view::npos) return error("the line holds a NUL byte");
    bool ok = true;
    Words w = splitWords(raw, &ok);
    // Tested before the quote check, so a comment with an unpaired quote, such as an apostrophe,
    // is no error.
    if (w.empty() || w[0][0] == '#') return;
    if (!ok) return error("unclosed quote");
    const runner::LineFn* c = runner::lineCommand(w[0]);
    if (!c) return error("unknown command " + w[0]);
    runner::LineFn run = *c;  // a command may add to the table while it runs
    run(*this, w);
}

// --- the built-in commands ------------------------------------------------------------------------------

namespace {
bool need(ScenarioRunner& r, const std::vector<std::string>& w, size_t n, const char* usage) {
    // n counts the arguments alone, while w also holds the command itself, hence the + 1.
    if (w.size() >= n + 1) return true;
    r.error(std::string("usage: ") + usage);
    return false;
}
}  // namespace

void ScenarioRunner::cmdScene(const Words& w) {
    if (!need(*this, w, 1, "scene NAME")) return;
    if (!game_.loadScene(unquote(w[1]))) error("no scene named " + unquote(w[1]));
}

void ScenarioRunner::cmdStep(const Words& w) {
    double s;
    if (!need(*this, w, 1, "step SECONDS")) return;
    if (!parseReal(w[1], s) || s < 0) return error("step wants seconds, got " + w[1]);
    long long n = framesFor(s, "step");
    // A negative count means framesFor() has already reported the problem.
    if (n >= 0) frames(static_cast<int>(n));
}

void ScenarioRunner::cmdFrames(const Words& w) {
    long long n;
    if (!need(*this, w, 1, "frames N")) return;
    if (!parseInt(w[1], n) || n < 0 || n > kMaxFrames) return error("frames wants a count, got " + w[1]);
    frames(static_cast<int>(n));
}

void ScenarioRunner::cmdClick(const Words& w) {
    if (!need(*this, w, 1, "click OBJECT")) return;
    Object* o = object(w[1]);
    if (!o) return;
    Button* b = o->get<Button>();
    if (!b) return error(o->name() + " is not a button");
    b->click();  // a refusal is one log line, not an error
}

namespace {
// A script argument as an operation argument: integers, reals, true/false, else a string.
Arg parseArg(const std::string& s) {
    long long i;
    double d;
    // Integers are tried first because parseReal would take "5" as well. One outside the int range
    // falls through and becomes a float: 3000000000 is passed as 3e9.
    if (parseInt(s, i) && i >= INT_MIN && i <= INT_MAX) return Arg{static_cast<int>(i)};
    if (s == "true") return Arg{true};
    if (s == "false") return Arg{false};
    if (parseReal(s, d))  // past the float range: infinity, which the caller refuses
        return Arg{std::fabs(d) <= FLT_MAX ? static_cast<float>(d) : std::numeric_limits<float>::infinity()};
    return Arg{s};
}
}  // namespace

void ScenarioRunner::cmdCall(const Words& w) {
    if (!need(*this, w, 1, "call [OBJECT] Class.Op [ARG]")) return;
    size_t at = 1;
    Object* on = nullptr;
    auto classPart = [](const std::string& s) { return s.substr(0, s.find('.')); };
    // The first word names an object if it has no dot, or if the part before its dot is no known
    // class and the next word has a dot. "call Lamp.001 Light.On" thus takes Lamp.001 as the
    // object when no class is called Lamp, while in "call Timer.Set 1.5" a known class Timer keeps
    // 1.5 as the argument.
    if (w[1].find('.') == std::string::npos ||
        (!ClassInfo::byName(classPart(w[1])) && w.size() >= 3 && w[2].find('.') != std::string::npos)) {
        if (!need(*this, w, 2, "call [OBJECT] Class.Op [ARG]")) return;
        on = object(w[1]);
        if (!on) return;
        at = 2;
    }
    std::string target = w[at];
    size_t dot = target.find('.');
    if (dot == std::string::npos) return error("call wants Class.Op, got " + target);
    std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
    // With no object given, `on` is null and the search is for an active component of that class
    // in the scene.
    Component* c = game_.findComponentByClass(cls, on);
    if (!c) return error(on ? on->name() + " has no " + cls : "no active " + cls + " in the scene");
    // Checked ahead of the call so that a mistyped operation gets its own message, not the general
    // one below.
    if (!c->classInfo().findOp(op)) return error(cls + " has no operation " + op);
    Arg a;
    // Quotes force a string: a quoted 5 is passed as text, a bare 5 as an integer. Bare words are
    // joined first, so unquoted text may hold blanks.
    if (at + 1 < w.size()) a = isQuoted(w[at + 1]) ? Arg{unquote(w[at + 1])} : parseArg(join(w, at + 1));
    // Catches the infinity parseArg returns for a number too large for a float, before the
    // operation sees it.
    if (auto* f = std::get_if<float>(&a); f && !std::isfinite(*f))
        return error("call wants a number within the float range, got " + join(w, at + 1));
    if (!c->callOp(op, a)) error("call " + target + " failed (see log)");
}

void ScenarioRunner::cmdKey(const Words& w) {
    if (!need(*this, w, 1, "key NAME")) return;
    Key k = keyFromName(w[1]);
    if (k == Key::Unknown) return error("unknown key " + w[1]);
    // A refused key is a log line and not a failure, and nothing is queued for release.
    if (game_.modal()) {
        game_.log().f("key %s refused: a full-screen advert is on screen", w[1].c_str());
        return;
    }
    game_.input().queueKey(k, true);
    // frames() queues the matching release after its next frame, so the press takes effect only
    // once a later command lets a frame run.
    keysUp_.push_back(static_cast<int>(k));
}

void ScenarioRunner::cmdControl(const Words& w) {
    // Four commands share this handler; the command word picks the control and shapes the message.
    const std::string& cmd = w[0];
    if (!need(*this, w, 2, "slider|toggle|dropdown|type OBJECT VALUE")) return;
    Object* o = object(w[1]);
    if (!o) return;
    std::string v = unquote(join(w, 2));
    Control* target = nullptr;
    for (auto& comp : o->components()) {
        auto* c = dynamic_cast<Control*>(comp.get());
        // setCommand() may be null, so it is tested before the comparison. The first live control
        // whose command word matches is taken, so "slider" on an object that has just a toggle is
        // refused.
        if (c && !c->destroyed() && c->setCommand() && c->setCommand() == cmd) {
            target = c;  // the control that command sets, whatever its kind
            break;
        }
    }
    if (!target) return error(o->name() + " is not " + (cmd == "type" ? "an input field" : "a " + cmd));
    // An empty string means the control took the value; anything else is the error to report.
    if (std::string wrong = target->setFromText(v); !wrong.empty()) return error(wrong);
}

void ScenarioRunner::cmdContact(const Words& w) {
    const std::string& cmd = w[0];
    if (!need(*this, w, 2, "enter|exit OBJECT VOLUME / collide OBJECT OTHER")) return;
    Object* a = object(w[1]);
    // The second name is looked up only if the first was found, so a line with two bad names
    // reports one error.
    Object* b = a ? object(w[2]) : nullptr;
    if (!a || !b) return;
    // As with a refused key, this goes to the log and does not fail the script.
    if (!a->activeInHierarchy()) {
        game_.log().f("%s refused: %s is inactive", cmd.c_str(), a->name().c_str());
        return;
    }
    if (cmd == "enter") {
        // Both sides are told, each as the first object in its own call.
        Contacts::sendTriggerEnter(game_, *a, *b);
        Contacts::sendTriggerEnter(game_, *b, *a);
    } else if (cmd == "exit") {
        Contacts::sendTriggerExit(game_, *a, *b);
        Contacts::sendTriggerExit(game_, *b, *a);
    } else {
        // The normal points from b towards a, and b gets it reversed: with a at (0, 2, 0) and b at
        // the origin, a receives (0, 1, 0) and b (0, -1, 0). Both calls use b's position as the
        // contact point.
        Vec3 n = (a->position() - b->position()).normalized();
        Contacts::sendCollisionEnter(game_, *a, *b, b->position(), n, 0);
        Contacts::sendCollisionEnter(game_, *b, *a, b->position(), -n, 0);
    }
}

void ScenarioRunner::cmdTeleport(const Words& w) {
    if (!need(*this, w, 2, "teleport OBJECT TARGET")) return;
    Object* a = object(w[1]);
    Object* b = a ? object(w[2]) : nullptr;
    if (!a || !b) return;
    // Takes over the target's rotation as well as its position.
    a->setPose(b->position(), b->rotation());
}

void ScenarioRunner::cmdSetpref(const Words& w) {
    if (!need(*this, w, 2, "setpref KEY INT")) return;
    long long v;
    // If evalInt() reports a problem itself, failures_ has grown and the general message below is
    // left out, so one mistake counts once.
    int before = failures_;
    if (!evalInt(join(w, 2), v)) {
        if (failures_ == before) error("setpref wants an integer, got " + join(w, 2));
        return;
    }
    // The expression is worked out in 64 bits but stored as an int: 2147483648 is refused here,
    // where the cast would change its value.
    if (v < INT_MIN || v > INT_MAX) return error("setpref value out of the 32-bit range");
    game_.store().setInt(unquote(w[1]), static_cast<int>(v));
}

void ScenarioRunner::cmdPrint(const Words& w) {
    if (w.size() >= 2) {
        const std::string& what = w[1];
        // These listings take no further words. Each use below returns either way, so a line with
        // extra words ends with the usage error and does not go on to the query.
        auto alone = [&](const char* usage) {
            if (w.size() == 2) return true;
            error(std::string("usage: ") + usage);
            return false;
        };
        if (what == "objects") {
            if (w.size() > 3) return error("usage: print objects [OBJECT]");
            const Object* below = nullptr;
            if (w.size() == 3 && !(below = object(w[2]))) return;
            return printObjects(below);
        }
        if (what == "buttons") return alone("print buttons") ? printButtons() : void();
        if (what == "controls") return alone("print controls") ? printControls() : void();
        if (what == "volumes") return alone("print volumes") ? printVolumes() : void();
        if (what == "scenes") return alone("print scenes") ? printScenes() : void();
        if (what == "keys") return alone("print keys") ? printKeys() : void();
        if (what == "prefs") return alone("print prefs") ? printPrefs() : void();
    }
    // Any other word is treated as a query. No answer means there is nothing to print.
    auto v = query(w, 1);
    if (!v) return;
    // Log lines are printed one to a line, not as a single list value.
    if (v->kind == Value::Kind::List && w[1] == "log") {
        for (auto& l : v->list) say(l.text);
    } else {
        say(v->print());
    }
}

void ScenarioRunner::cmdLet(const Words& w) {
    if (!need(*this, w, 2, "let NAME QUERY")) return;
    auto v = query(w, 2);
    if (!v) return;
    // Variables hold whole numbers only. A real is taken if it has no fraction, so 3.0 is stored
    // as 3 and 2.5 is refused; the 9.0e18 bound keeps the cast within long long.
    if (v->kind == Value::Kind::Int)
        vars_[w[1]] = v->i;
    else if (v->kind == Value::Kind::Real && std::isfinite(v->r) && v->r == std::floor(v->r) &&
             std::fabs(v->r) < 9.0e18)
        vars_[w[1]] = static_cast<long long>(v->r);
    else if (w[2] == "pref" && v->kind == Value::Kind::Text && v->text == "absent")
        error("pref " + unquote(w[3]) + " is absent");
    else
        error("let wants an integer, got " + v->print());
}

void ScenarioRunner::cmdExpect(const Words& w) {
    if (!need(*this, w, 2, "expect QUERY VALUE")) return;
    // The query's own length shows where the expected value starts: in "expect pref coins 5" the
    // query takes 2 words, so the value is word 3.
    size_t qwords = queryWords(w, 1);
    auto v = query(w, 1);
    if (!v) return;
    if (1 + qwords >= w.size()) return error("expect needs a value");
    std::string expectedText = join(w, 1 + qwords);
    Value want;
    int before = failures_;
    if (!parseExpected(w[1], expectedText, want)) {
        if (failures_ == before) error("cannot read the expected value " + expectedText);
        return;
    }
    if (failures_ != before) return;  // an unknown $NAME or an overflow in the expected value
    if (!matches(*v, want)) {
        // A wrong value is counted here directly and printed as FAIL; error() prints ERROR, for
        // lines that could not be carried out.
        ++failures_;
        std::string got = v->print();
        if (v->kind == Value::Kind::List && w[1] == "log") got = v->list.empty() ? "no lines" : v->print();
        out_ << "FAIL line " << line_ << ": expected " << expectedText << ", got " << got << "\n";
    }
}

void ScenarioRunner::cmdUntil(const Words& w) {
    static const char* kUsage = "usage: until QUERY VALUE within SECONDS";
    size_t qwords = queryWords(w, 1);
    if (w.size() < 2) return error(kUsage);
    if (qwords == 0) return error("unknown query " + w[1]);
    // After the query there must be at least one word of value, then "within" and the seconds:
    // "until pref coins 5 within 2" has exactly the 1 + 2 + 3 words needed.
    if (w.size() < 1 + qwords + 3 || w[w.size() - 2] != "within") return error(kUsage);
    double seconds;
    if (!parseReal(w.back(), seconds) || seconds < 0) return error("until wants seconds, got " + w.back());
    // Used only to refuse a wait that is too long; the loop below measures game time and does not
    // count down these frames.
    long long gameFrames = framesFor(seconds, "until");
    if (gameFrames < 0) return;
    std::string expectedText = join(w, 1 + qwords, w.size() - 2);
    Value want;
    int before = failures_;
    // The expected value is read once, before the wait, so it does not change while frames pass.
    if (!parseExpected(w[1], expectedText, want)) {
        if (failures_ == before) error("cannot read the expected value " + expectedText);
        return;
    }
    if (failures_ != before) return;

    // Game time stands still at time scale 0 and under a full-screen advert: the frames are bounded too,
    // at twice what SECONDS takes at full speed (a frame counts at most Time::kMaxFrame of game time).
    double perFrame = std::min(dt_, static_cast<double>(Time::kMaxFrame));
    // At 1/60 s per frame, 2 s take 120 frames, so the limit is 240 unless kMaxFrames is lower.
    // Without it, a wait in stopped game time would not end.
    long long frameLimit =
        std::min<long long>(2 * static_cast<long long>(std::ceil(seconds / perFrame)), kMaxFrames);
    double start = game_.time().time;
    std::string got;
    // The query is tried before the first frame, so a condition that already holds passes without
    // any time going by, and "within 0" checks the present state.
    for (long long f = 0;; ++f) {
        // Held only around the query: an object that does not exist yet means "not yet", and its
        // message is shown if time runs out. Left on, it would swallow the errors of later lines.
        holdErrors_ = true;
        heldError_.clear();
        std::optional<Value> v = query(w, 1);
        holdErrors_ = false;
        if (v && matches(*v, want)) return;
        got = v ? v->print() : heldError_;
        if (v && v->kind == Value::Kind::List && w[1] == "log") got = "no such line";
        double passed = game_.time().time - start;
        // The small allowance absorbs rounding in the summed frame times: 120 frames of 1/60 s may
        // add up to just under 2 s and would otherwise cost one more frame.
        bool timeUp = passed + 1e-6 >= seconds;
        if (!timeUp && !game_.quitRequested() && f < frameLimit) {
            frames(1);
            continue;
        }
        // Elapsed time is tested first, so a quit or stopped game time is named only when the full
        // wait did not pass.
        std::string why = timeUp                  ? ""
                          : game_.quitRequested() ? "; the game quit"
                                                  : "; game time stood still (time scale 0 or a full-screen "
                                                    "advert) over " +
                                                        std::to_string(f) + " frames";
        ++failures_;
        out_ << "FAIL line " << line_ << ": expected " << expectedText << " within " << w.back() << " s, got "
             << got << " after " << formatReal(passed) << " s of game time" << why << "\n";
        return;
    }
}

}  // namespace gb
