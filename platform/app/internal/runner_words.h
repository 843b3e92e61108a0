// platform/app/internal/runner_words.h — the scenario runner's word and path helpers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {
class Game;
class Object;
class ScenarioRunner;
}  // namespace gb

namespace gb::runner {

// A whole-word integer / finite real ("1e9" is a real, "inf" and "nan" are neither).
bool parseInt(std::string_view s, long long& out);
bool parseReal(std::string_view s, double& out);
// Words split by splitWords keep their double quotes as a marker of a text value.
bool isQuoted(const std::string& w);
std::string unquote(const std::string& w);
// w[from] … w[to - 1] joined by single spaces.
std::string join(const std::vector<std::string>& w, size_t from, size_t to = std::string::npos);
// A name as a listing shows it: as it is, or double quoted (with \" and \\) when it holds blanks, quotes
// or backslashes, so that it can be pasted back into a script. Control characters show as \xHH, so that
// every listed item stays on one line.
std::string listed(const std::string& s);
// A text in double quotes, escaped the same way.
std::string quotedText(const std::string& s);

// A command of the runner's table: it gets every word of its line (quoted words keep their quotes).
using LineFn = std::function<void(ScenarioRunner&, const std::vector<std::string>& words)>;
// The command a line starts with, built-in or added, or nullptr.
const LineFn* lineCommand(std::string_view word);

// A path from the roots, "Root/Child/#2" (what OBJECT means by "/Root/Child/#2"): its first step is the
// first live root of that name or, as #i, the i-th live root. nullptr when it leads nowhere.
Object* objectFromRoots(const Game& game, std::string_view path);

}  // namespace gb::runner
