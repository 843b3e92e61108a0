// platform/app/runner.h — the scenario runner: QA scripts in a small command language, run headless.
//
//     scene VehicleSelection
//     click right
//     step 1.5
//     expect text cashText "500"
//
// The language (one command per line, `#` comments) is an interface that QA scripts outside this repository
// rely on: extend it only by adding. Layers above the runner add commands and object aliases through
// App::addCommand and its kin (registerGame), since platform code never includes game code.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/value.h"

namespace gb {

class Game;
class Object;
class ScenarioRunner;

using RunnerCommandFn = std::function<void(ScenarioRunner&, const std::vector<std::string>& args)>;
using RunnerAliasFn = std::function<Object*(Game&)>;
using RunnerQueryFn =
    std::function<std::optional<Value>(ScenarioRunner&, const std::vector<std::string>& args)>;

// One line of the language's usage: what to write and what it does.
struct RunnerUsage {
    std::string synopsis;  // "click OBJECT"
    std::string help;      // "press a button as a player would"
};

// The runner's one table of commands, queries and object aliases. The built-in commands and queries are in
// it from the start; the layers above add theirs through App when the program starts (registerGame).
// Built-in words are never replaced.
class RunnerExtensions {
public:
    // A command word (e.g. "ads", "ad"); `usage` is "SYNOPSIS  what it does" (two spaces apart; one such
    // line per form, parted by "\n"), as --help and the README list it. `fn` gets the words after the
    // command, quotes removed.
    static void addCommand(std::string word, std::string usage, RunnerCommandFn fn);
    // An object alias such as "@car": resolved each time it is used.
    static void addAlias(std::string alias, RunnerAliasFn fn);
    // A query word for print / expect / let / until taking `args` words (e.g. "speed OBJ": 1); `fn` gets
    // those words as written (a quoted word keeps its quotes).
    static void addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args = 1);
    // An extension command (nullptr for a built-in word or an unknown one).
    static const RunnerCommandFn* command(std::string_view word);
    static const RunnerAliasFn* alias(std::string_view alias);
    // Any query, built-in or added, with the number of words it takes.
    static const RunnerQueryFn* query(std::string_view word, int* args = nullptr);
    // The whole language, one text line each: the built-in commands in their order, the added commands,
    // the queries and the aliases. --help prints these lines and the README's script section shows them.
    static std::vector<std::string> usages();
};

class ScenarioRunner {
public:
    // Bounds that keep every count and time in a script finite: `frames` and the frames a `step` or an
    // `until` takes, the seconds of one `step` or `until`, and the bytes of one script line.
    static constexpr long long kMaxFrames = 100'000'000;
    static constexpr double kMaxSeconds = 86'400;
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    ScenarioRunner(Game& game, std::ostream& out, double frameDt = 1.0 / 60.0);

    // Runs a whole script; returns the number of failures and errors (0 = passed).
    int run(std::istream& script, std::string_view scriptName = "script");
    // Runs one line (exposed for tests).
    void runLine(std::string_view line, int lineNumber);

    Game& game() { return game_; }
    double frameDt() const { return dt_; }
    int line() const { return line_; }
    int failures() const { return failures_; }

    // For commands: reports an error on the current line ("ERROR line N: ...") and counts it.
    void error(const std::string& message);
    // Writes one output line.
    void say(const std::string& text);
    // Resolves OBJECT: a name or Parent/Child path (active or not, surviving objects included), a path from
    // the roots "/Root/Child" ("/#2" for the third root), an alias such as @car, or tag:TAG (the first
    // active object with that tag). Reports an error and returns nullptr when nothing matches.
    Object* object(std::string_view name);
    // Steps frames of the runner's frame time until `seconds` of game time have passed (under a modal
    // advert: until that much real time has passed, without game time).
    void step(double seconds);
    void frames(int n);

private:
    friend struct RunnerBuiltIns;
    using Words = std::vector<std::string>;

    // Built-in commands; each gets every word of its line (quoted words keep their quotes).
    void cmdScene(const Words& w);
    void cmdStep(const Words& w);
    void cmdFrames(const Words& w);
    void cmdClick(const Words& w);
    void cmdCall(const Words& w);
    void cmdKey(const Words& w);
    void cmdControl(const Words& w);
    void cmdContact(const Words& w);
    void cmdTeleport(const Words& w);
    void cmdSetpref(const Words& w);
    void cmdPrint(const Words& w);
    void cmdExpect(const Words& w);
    void cmdLet(const Words& w);
    void cmdUntil(const Words& w);

    // Listings of `print` (one output line each).
    void printObjects(const Object* below);
    void printButtons();
    void printControls();
    void printVolumes();
    void printScenes();
    void printKeys();
    void printPrefs();

    // The query starting at w[at] (its words are counted by the table), or nullopt after an error.
    std::optional<Value> query(const Words& w, size_t at);
    std::optional<Value> builtInQuery(const std::string& word, const Words& args);
    // How many words the query at w[at] spans (itself included), or 0 for an unknown query word.
    size_t queryWords(const Words& w, size_t at) const;
    // The expected VALUE of expect / until for the query `queryWord`.
    bool parseExpected(const std::string& queryWord, const std::string& text, Value& out);
    bool matches(const Value& got, const Value& expected) const;
    bool evalInt(const std::string& expr, long long& out);
    // The frames `seconds` of the runner's frame time take, or -1 (after an error) past the bounds.
    long long framesFor(double seconds, const char* command);

    Game& game_;
    std::ostream& out_;
    double dt_;
    int line_ = 0;
    int failures_ = 0;
    uint64_t logCursor_ = 0;
    std::map<std::string, long long, std::less<>> vars_;
    std::vector<int> keysUp_;  // keys pressed by `key`, released after the next frame
    // While `until` polls its query, errors are held here instead of being reported.
    bool holdErrors_ = false;
    std::string heldError_;
};

// Splits a line into words; "double quoted" words keep their spaces (quotes removed, \" and \\ escapes).
std::vector<std::string> splitWords(std::string_view line, bool* ok = nullptr);

}  // namespace gb
