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

// Commands, aliases and queries added by the layers above (through App when the program starts).
class RunnerExtensions {
public:
    // A command word (e.g. "ads", "ad"); `usage` is shown by --help.
    static void addCommand(std::string word, std::string usage, RunnerCommandFn fn);
    // An object alias such as "@car": resolved each time it is used.
    static void addAlias(std::string alias, RunnerAliasFn fn);
    // A query word for print / expect / let taking `args` words (e.g. "speed OBJ": 1).
    static void addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args = 1);
    static const RunnerCommandFn* command(std::string_view word);
    static const RunnerAliasFn* alias(std::string_view alias);
    static const RunnerQueryFn* query(std::string_view word, int* args = nullptr);
    static std::vector<std::string> usages();
};

class ScenarioRunner {
public:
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
    // Resolves OBJECT: a name or Parent/Child path (active or not, surviving objects included), an alias
    // such as @car, or tag:TAG (the first active object with that tag). Reports an error and returns nullptr
    // when nothing matches.
    Object* object(std::string_view name);
    // Steps frames of the runner's frame time until `seconds` of game time have passed (under a modal
    // advert: until that much real time has passed, without game time).
    void step(double seconds);
    void frames(int n);

private:
    std::optional<Value> query(const std::vector<std::string>& words, size_t from);
    bool parseExpected(const std::string& text, Value& out);
    bool matches(const Value& got, const Value& expected) const;

    Game& game_;
    std::ostream& out_;
    double dt_;
    int line_ = 0;
    int failures_ = 0;
    uint64_t logCursor_ = 0;
    std::map<std::string, long long, std::less<>> vars_;
    std::vector<int> keysUp_;  // keys pressed by `key`, released after the next frame
    bool evalInt(const std::string& expr, long long& out);
};

// Splits a line into words; "double quoted" words keep their spaces (quotes removed, \" and \\ escapes).
std::vector<std::string> splitWords(std::string_view line, bool* ok = nullptr);

}  // namespace gb
