// The scenario runner's one table: the built-in commands and queries (with their usage, the one source of
// --help's list and the README's), and those the layers above add through RunnerExtensions.
#include <algorithm>
#include <map>

#include "platform/app/internal/runner_words.h"
#include "platform/app/runner.h"

namespace gb {

using runner::LineFn;
using runner::unquote;

// --- the command table ----------------------------------------------------------------------------------

namespace {
// Either kind of command is started through `run`. `added` is filled just for commands from
// addCommand, so it stays empty in a built-in entry.
struct CommandEntry {
    std::vector<std::string> words;  // "slider", "toggle", ... share one entry
    std::vector<RunnerUsage> usages;
    LineFn run;             // gets every word of the line, quoted words with their quotes
    RunnerCommandFn added;  // an added command's function (run unquotes its words for it)
    // Set for entries made by RunnerBuiltIns; it blocks replacement by addCommand and puts the
    // entry first in the usage.
    bool builtIn = false;
};

struct QueryEntry {
    std::string word;
    RunnerUsage usage;
    RunnerQueryFn fn;
    // How many words follow the query's own word: 1 for `pref KEY`, 0 for `scene`.
    int args = 0;
    bool builtIn = false;
};

// command() and query() return pointers into the vectors, so a later addition that grows the
// vector leaves them dangling. Look an entry up again after adding rather than keeping its
// pointer.
struct Table {
    std::vector<CommandEntry> commands;  // the built-ins first, in the order the usage lists them
    std::vector<QueryEntry> queries;
    // The transparent std::less<> lets find() take a string_view without building a string. Being
    // a map, it also lists the aliases in sorted order.
    std::map<std::string, RunnerAliasFn, std::less<>> aliases;
    Table();

    CommandEntry* command(std::string_view word) {
        // A linear search over every word of every entry, so "toggle" finds the same entry as
        // "slider".
        for (CommandEntry& c : commands)
            if (std::find(c.words.begin(), c.words.end(), word) != c.words.end()) return &c;
        return nullptr;
    }
    QueryEntry* query(std::string_view word) {
        for (QueryEntry& q : queries)
            if (q.word == word) return &q;
        return nullptr;
    }
};

// Built at the first call, so the built-ins are in place before any extension is added, even one
// registered during static initialisation.
Table& table() {
    static Table t;
    return t;
}

// "SYNOPSIS  what it does": the first run of two or more spaces parts the two.
RunnerUsage splitUsage(const std::string& usage) {
    // For "jump N  hop N times" the gap is at 6 and the help starts at 8, giving "jump N" and "hop
    // N times". Without a double space the whole text is the synopsis, and spaces with nothing
    // after them give an empty help.
    size_t gap = usage.find("  ");
    if (gap == std::string::npos) return {usage, ""};
    size_t help = usage.find_first_not_of(' ', gap);
    return {usage.substr(0, gap), help == std::string::npos ? "" : usage.substr(help)};
}

// One usage as text lines: the synopsis from `indent`, what it does from column 30 (or two spaces after a
// longer synopsis), wrapped at 108 columns.
void formatUsage(const RunnerUsage& u, size_t indent, std::vector<std::string>& out) {
    constexpr size_t kColumn = 30, kWidth = 108;  // --help indents by two
    std::string line = std::string(indent, ' ') + u.synopsis;
    if (u.help.empty()) return out.push_back(line);
    // A line of 20 characters puts the help at column 30; one of 35 puts it at 37, keeping two
    // spaces between them.
    size_t start = std::max(kColumn, line.size() + 2);
    std::vector<std::string> words;
    for (size_t i = 0; i < u.help.size();) {
        size_t j = u.help.find(' ', i);
        if (j == std::string::npos) j = u.help.size();
        // Skips the empty pieces between neighbouring spaces, so repeated spaces in the help
        // collapse to one when the lines are put together.
        if (j > i) words.push_back(u.help.substr(i, j - i));
        i = j + 1;
    }
    // Help made of spaces alone leaves no words, and front() below needs one.
    if (words.empty()) return out.push_back(line);
    // With a line of 100 characters start is 102, and a first word of 7 would reach 109, past 108.
    // The synopsis then stands alone and the help begins on the next line at column 30.
    if (start + words.front().size() > kWidth) {  // a long synopsis: what it does goes below
        out.push_back(line);
        line.clear();
        start = kColumn;
    }
    // Pads and never cuts: the line is either empty or at least two characters shorter than start.
    line.resize(start, ' ');
    bool fresh = true;
    for (const std::string& w : words) {
        // The 1 is the joining space. A word too wide for the column still goes on a fresh line,
        // since breaking before it again would only put out a blank line.
        if (!fresh && line.size() + 1 + w.size() > kWidth) {
            out.push_back(line);
            line = std::string(kColumn, ' ');
            fresh = true;
        }
        line += (fresh ? "" : " ") + w;
        fresh = false;
    }
    out.push_back(line);
}
}  // namespace

// Adding the same word again replaces the earlier entry in place, usage included; a new word is
// appended.
void RunnerExtensions::addCommand(std::string word, std::string usage, RunnerCommandFn fn) {
    Table& t = table();
    CommandEntry* c = t.command(word);
    // The lookup covers shared words too, so adding "toggle" or "exit" is ignored just as "slider"
    // is.
    if (c && c->builtIn) return;  // the built-in language stays as it is
    CommandEntry e;
    e.words = {word};
    // For "a\nb" the pieces are 0 to 1 and 2 to 3, then at becomes 4 and the loop ends. The min
    // turns npos into the text's end on the last line. Empty lines are dropped, so an empty usage
    // gives a command that runs but is not listed.
    for (size_t at = 0; at <= usage.size();) {  // one usage line per text line
        size_t end = std::min(usage.find('\n', at), usage.size());
        if (end > at) e.usages.push_back(splitUsage(usage.substr(at, end - at)));
        at = end + 1;
    }
    e.added = std::move(fn);
    // The function itself has moved into `added`, so the lambda keeps just the word and finds the
    // function when the line runs. Arguments start at w[1], after the command word, and lose their
    // quotes, so the function cannot tell "5" in quotes from a bare 5.
    e.run = [word](ScenarioRunner& r, const std::vector<std::string>& w) {
        std::vector<std::string> args;
        for (size_t i = 1; i < w.size(); ++i) args.push_back(unquote(w[i]));
        if (const RunnerCommandFn* f = RunnerExtensions::command(word)) (*f)(r, args);
    };
    // c is still valid here because nothing has been appended since the lookup.
    if (c)
        *c = std::move(e);
    else
        t.commands.push_back(std::move(e));
}

// A second function for the same alias replaces the first; there are no built-in aliases to
// protect.
void RunnerExtensions::addAlias(std::string alias, RunnerAliasFn fn) {
    table().aliases[std::move(alias)] = std::move(fn);
}

// Follows addCommand's rules: a built-in word is left alone, an added one is replaced, a new one
// appended. A negative args counts as 0.
void RunnerExtensions::addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args) {
    Table& t = table();
    QueryEntry* q = t.query(word);
    if (q && q->builtIn) return;
    QueryEntry e{word, splitUsage(usage), std::move(fn), std::max(args, 0), false};
    if (q)
        *q = std::move(e);
    else
        t.queries.push_back(std::move(e));
}

// Gives null for a built-in word as well as an unknown one, because a built-in has no `added`
// function. runner::lineCommand finds both kinds.
const RunnerCommandFn* RunnerExtensions::command(std::string_view w) {
    CommandEntry* c = table().command(w);
    return c && !c->builtIn ? &c->added : nullptr;
}

const RunnerAliasFn* RunnerExtensions::alias(std::string_view a) {
    auto& aliases = table().aliases;
    auto it = aliases.find(a);
    return it == aliases.end() ? nullptr : &it->second;
}

// Unlike command(), this finds built-in queries too. The args pointer may be null, and what it
// points to is left unchanged when the word is unknown.
const RunnerQueryFn* RunnerExtensions::query(std::string_view w, int* args) {
    QueryEntry* q = table().query(w);
    if (!q) return nullptr;
    if (args) *args = q->args;
    return &q->fn;
}

std::vector<std::string> RunnerExtensions::usages() {
    Table& t = table();
    std::vector<std::string> out;
    // Sorts pointers, not entries, so the table keeps its own order and each call works the order
    // out afresh.
    auto inOrder = [](auto& entries, auto key) {
        std::vector<decltype(&entries[0])> v;
        for (auto& e : entries) v.push_back(&e);
        // Two built-ins compare as equal, and the stable sort then keeps them in table order.
        // Adding "zoom" and then "boost" lists every built-in first, then boost, then zoom.
        std::stable_sort(v.begin(), v.end(), [&](auto* a, auto* b) {
            if (a->builtIn != b->builtIn) return a->builtIn;
            return !a->builtIn && key(*a) < key(*b);  // built-ins as listed, added ones by word
        });
        return v;
    };
    for (CommandEntry* c : inOrder(t.commands, [](const CommandEntry& e) { return e.words[0]; }))
        for (const RunnerUsage& u : c->usages) formatUsage(u, 0, out);
    out.push_back("QUERY, for print, expect, let and until:");
    for (QueryEntry* q : inOrder(t.queries, [](const QueryEntry& e) { return e.word; }))
        formatUsage(q->usage, 2, out);
    if (!t.aliases.empty()) {
        std::string line = "OBJECT aliases:";
        for (auto& [a, f] : t.aliases) line += " " + a;
        out.push_back(line);
    }
    return out;
}

// The built-in language, in the order its usage lists it.
struct RunnerBuiltIns {
    using R = ScenarioRunner;
    using Words = std::vector<std::string>;

    // Runs inside Table's constructor, so it must work on the t it is given. Calling table() from
    // here would enter the static's initialisation a second time.
    static void add(Table& t) {
        auto cmd = [&](std::vector<std::string> words, std::vector<RunnerUsage> usages,
                       void (R::*fn)(const Words&)) {
            CommandEntry e;
            e.words = std::move(words);
            e.usages = std::move(usages);
            // Wraps the member function as a LineFn. Built-in handlers get the line's words
            // untouched, command word and quotes included, where an added command gets unquoted
            // arguments only.
            e.run = [fn](R& r, const Words& w) { (r.*fn)(w); };
            e.builtIn = true;
            t.commands.push_back(std::move(e));
        };
        cmd({"scene"}, {{"scene NAME", "load a scene at once"}}, &R::cmdScene);
        cmd({"step"},
            {{"step SECONDS",
              "advance game time, in whole frames (at most 86400 s; under a full-screen advert the "
              "frames pass without game time)"}},
            &R::cmdStep);
        cmd({"frames"}, {{"frames N", "advance N frames (at most 100000000)"}}, &R::cmdFrames);
        cmd({"click"},
            {{"click OBJECT",
              "press a button as a player would (refused with one log line if inactive, not "
              "interactable or under a full-screen advert)"}},
            &R::cmdClick);
        cmd({"call"},
            {{"call [OBJECT] Class.Op [ARG]",
              "run a named operation (without OBJECT: the scene's single component of Class); never "
              "refused"}},
            &R::cmdCall);
        cmd({"key"}, {{"key NAME", "a key goes down this frame (refused under a full-screen advert)"}},
            &R::cmdKey);
        // One handler serves all four words; the word actually used reaches it as the first of the
        // line.
        cmd({"slider", "toggle", "dropdown", "type"},
            {{"slider|toggle|dropdown|type OBJECT VALUE", "set a control as a player would"}},
            &R::cmdControl);
        cmd({"enter", "exit", "collide"},
            {{"enter|exit OBJECT VOLUME", "report a trigger contact"},
             {"collide OBJECT OTHER", "report a collision"}},
            &R::cmdContact);
        cmd({"teleport"},
            {{"teleport OBJECT TARGET", "move to TARGET's position and rotation and let physics see it"}},
            &R::cmdTeleport);
        cmd({"setpref"}, {{"setpref KEY INT", "store an integer (INT may be an integer expression)"}},
            &R::cmdSetpref);
        cmd({"print"},
            {{"print QUERY", "print a query's value"},
             {"print objects [OBJECT]",
              "the hierarchy (below OBJECT), one path a line, with (inactive) marks and components"},
             {"print buttons", "the buttons a tap reaches now, as OBJECT paths, each with its label"},
             {"print controls",
              "sliders with their range, toggles, dropdowns with their options, input fields"},
             {"print volumes", "active trigger volumes and tagged objects, with their tags"},
             {"print scenes", "the scene names"},
             {"print keys", "the key names `key` takes"},
             {"print prefs", "every stored key and its value"}},
            &R::cmdPrint);
        cmd({"expect"},
            {{"expect QUERY VALUE", "a check: FAIL line N: expected X, got Y when it does not hold"}},
            &R::cmdExpect);
        cmd({"let"}, {{"let NAME QUERY", "save an integer; later values may use $NAME"}}, &R::cmdLet);
        cmd({"until"},
            {{"until QUERY VALUE within SECONDS",
              "step frames until QUERY equals VALUE; FAIL when SECONDS of game time pass first (or twice its "
              "frames, when game time stands still)"}},
            &R::cmdUntil);

        // Every built-in query goes through ScenarioRunner::builtInQuery, with its word bound
        // here. A new one therefore needs a line below and handling in that method, and its count
        // must match its usage.
        auto query = [&](std::string word, RunnerUsage usage, int args) {
            auto fn = [word](R& r, const Words& a) { return r.builtInQuery(word, a); };
            t.queries.push_back({word, std::move(usage), fn, args, true});
        };
        query("pref", {"pref KEY", "the stored integer, or absent for a key never written"}, 1);
        query("record",
              {"record N", "level N's best time in milliseconds of game time, or none when never completed"},
              1);
        query("text", {"text OBJ", "a label's (or an input field's) text, in double quotes"}, 1);
        query("active", {"active OBJ", "true when the object is active in the scene"}, 1);
        query("interactable", {"interactable OBJ", "a control's interactable flag"}, 1);
        query("fill", {"fill OBJ", "an image's fill amount, 0 to 1"}, 1);
        query("color", {"color OBJ", "r,g,b,a of an image, button, text, panel or mesh"}, 1);
        query("position", {"position OBJ", "the world position x,y,z"}, 1);
        query("value",
              {"value Class.field[i]",
               "shared fields, and registered public fields of the scene's single Class"},
              1);
        query("scene", {"scene", "the scene's name"}, 0);
        query("timescale", {"timescale", "the game's time scale"}, 0);
        query("log", {"log", "the log lines since the last log query (expect: one of them holds the text)"},
              0);
    }
};

Table::Table() {
    RunnerBuiltIns::add(*this);
}

// Finds built-in and added commands alike and returns null for an unknown word.
const LineFn* runner::lineCommand(std::string_view word) {
    CommandEntry* c = table().command(word);
    return c ? &c->run : nullptr;
}

}  // namespace gb
