/*
 * Turns the command line into AppOptions and lays out the --help text. parseOptions walks argv
 * once from left to right, adds each problem to errors and carries on, so one start can report
 * several mistakes. The number parsers leave their output alone on failure, so a field keeps its
 * earlier value after a bad one. The platform's own names are tried first, and the game's entries
 * in `extra` see only what is left.
 */
#include "platform/app/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace gb {

bool parseUnsigned(const std::string& text, uint64_t& out) {
    // strtoull would skip blanks and take a minus sign, turning "-1" into 18446744073709551615.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;  // no sign, no blanks
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // 18446744073709551616 fails through ERANGE, and "12x" because the parse stops before the end
    // of the text.
    if (errno == ERANGE || !end || *end != 0) return false;
    out = static_cast<uint64_t>(v);
    return true;
}

bool parseFinite(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod itself accepts "inf" and "nan" and turns "1e999" into infinity; isfinite refuses all
    // three. Trailing text such as "1.5s" fails on *end.
    if (!end || *end != 0 || end == text.c_str() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

namespace {

std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A time in seconds between `lo` and `hi`; "" when good, else the error line.
std::string seconds(const char* option, const std::string& v, double lo, double hi, bool loOpen,
                    double& out) {
    double d = 0;
    const std::string range =
        std::string(loOpen ? "more than " : "from ") + shortNumber(lo) + " to " + shortNumber(hi);
    if (!parseFinite(v, d)) return std::string(option) + " wants seconds (" + range + "), got " + v;
    // Tested apart from the lower bound so that the message names the limit: --at 4000 answers
    // that 4000 is past its upper bound of 3600 s.
    if (d > hi)
        return std::string(option) + " " + v + " is past its upper bound of " + shortNumber(hi) + " s";
    if (d < lo || (loOpen && d == lo))
        return std::string(option) + " wants seconds (" + range + "), got " + v;
    out = d;
    return "";
}

}  // namespace

AppOptions parseOptions(int argc, char** argv, const std::vector<AppOption>& extra) {
    AppOptions o;
    auto bad = [&](const std::string& m) { o.errors.push_back(m); };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The value of an option; another option in its place means the value is missing.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                bad(a + " needs " + what);
                return nullptr;
            }
            // Only two dashes mark an option, so "--script -" gets its value and "--at -5" reaches
            // the range check. i stays put here, so the option found in the value's place is still
            // parsed on the next turn.
            if (std::strncmp(argv[i + 1], "--", 2) == 0) {
                bad(a + " needs " + what + " before the next option " + argv[i + 1]);
                return nullptr;
            }
            // Moves i past the value, or the loop would read it as an option of its own.
            return argv[++i];
        };
        auto check = [&](const std::string& error) {
            if (!error.empty()) bad(error);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--dt") {
            if (const char* v = value("SECONDS")) check(seconds("--dt", v, kMinFrameSeconds, 1, false, o.dt));
        } else if (a == "--seconds") {
            // Parsed into a local because o.seconds is optional: a bad value must not make it look
            // as if a limit had been given.
            double s = 0;
            if (const char* v = value("N")) {
                std::string e = seconds("--seconds", v, 0, kMaxRunSeconds, false, s);
                check(e);
                if (e.empty()) o.seconds = s;
            }
        } else if (a == "--at") {
            if (const char* v = value("SECONDS"))
                check(seconds("--at", v, 0, kMaxScreenshotAt, false, o.screenshotAt));
        } else if (a == "--seed") {
            if (const char* v = value("N")) {
                uint64_t n = 0;
                if (parseUnsigned(v, n))
                    o.seed = n;
                else
                    bad("--seed wants a whole number from 0 to 18446744073709551615, got " + std::string(v));
            }
        } else if (a == "--save") {
            if (const char* v = value("PATH")) o.savePath = v;
        } else if (a == "--scene") {
            if (const char* v = value("NAME")) o.scene = v;
        } else if (a == "--script") {
            if (const char* v = value("FILE")) {
                o.script = v;
                o.headless = true;
            }
        } else if (a == "--size") {
            if (const char* v = value("WxH")) {
                int w = 0, h = 0;
                char x = 0, more = 0;
                // The fourth conversion is there to fail: "1280x720" fills three fields, while
                // "1280x720p" fills four and is refused.
                if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &more) == 3 && (x == 'x' || x == 'X') &&
                    w >= 160 && h >= 90 && w <= 16384 && h <= 16384) {
                    o.width = w;
                    o.height = h;
                } else {
                    bad("--size wants WIDTHxHEIGHT such as 1280x720, got " + std::string(v));
                }
            }
        } else if (a == "--screenshot") {
            if (const char* v = value("FILE")) o.screenshot = v;
        } else {
            const AppOption* known = nullptr;
            for (const AppOption& e : extra)
                if (e.name == a) known = &e;
            if (!known) {
                bad("unknown option " + a);
                // Nothing is known of its arguments, so "--foo 5" gives two errors, one for --foo
                // and one for 5.
                continue;
            }
            std::string v;
            if (!known->arg.empty()) {
                const char* got = value(known->arg.c_str());
                if (!got) continue;
                v = got;
            }
            // The setter works on the options read so far, so what stands later on the command
            // line can still overwrite what it sets. An entry without a setter is accepted and
            // does nothing.
            if (known->set) check(known->set(v, o));
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (!o.screenshot.empty() && !o.script.empty())
        bad("--screenshot draws a window's picture and --script runs headless: give one of them");
    return o;
}

std::string optionsHelp(const std::vector<AppOption>& extra, const HelpFacts& facts) {
    std::string scenes;
    for (const std::string& s : facts.scenes) scenes += (scenes.empty() ? "" : ", ") + s;
    const std::string save = facts.savePath.empty() ? "$XDG_DATA_HOME/gearbolt/progress.db" : facts.savePath;
    const std::string log = facts.logPath.empty() ? "$XDG_STATE_HOME/gearbolt/log.txt" : facts.logPath;
    // The ranges and defaults below are plain text: change them together with the checks in
    // parseOptions and the constants and field defaults in options.h.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"--headless", "step the game with no window (frames of --dt)"},
        {"--dt SECONDS", "headless frame time, 0.0001 to 1 (default 0.0166667)"},
        {"--seconds N", "stop after N seconds, 0 to 86400 (default: headless 30, the window no limit)"},
        {"--seed N", "random seed, a whole number of up to 64 bits (default 1)"},
        {"--save PATH", "save file (default " + save + "; :memory: keeps nothing; a missing folder is made)"},
        {"--scene NAME", "open this scene first (default Boot): " + scenes},
        {"--script FILE|-", "run a scenario script headless (not with --screenshot); see README"},
        {"--size WxH", "window size, 160x90 to 16384x16384 (default 1280x720)"},
        {"--fullscreen", "start fullscreen (F11 toggles)"},
        {"--no-vsync", "do not wait for the display's refresh"},
        {"--screenshot FILE", "write a PNG at --at SECONDS and quit (works without a display)"},
        {"--at SECONDS", "when to take --screenshot, 0 to 3600 (default 1)"},
        {"--verbose",
         "the window's terminal shows every log line (default: warnings and errors only; the "
         "whole log of the last runs is in " +
             log + ")"},
    };
    for (const AppOption& e : extra) rows.push_back({e.name + (e.arg.empty() ? "" : " " + e.arg), e.help});
    rows.push_back({"--help", "this list"});

    constexpr size_t kHead = 24, kWidth = 110;
    std::string out = "usage: gearbolt [options]\n";
    for (auto& [head, text] : rows) {
        std::string line = "  " + head;
        // Text starts in column 24 when the head leaves two blanks before it: "  --seconds N" is
        // 13 characters and is padded to 24. A head of 30 characters gives a line of 32 and pushes
        // its first text line to column 34.
        line.resize(std::max(line.size() + 2, kHead), ' ');
        size_t at = 0;
        while (at < text.size()) {
            size_t room = kWidth - line.size();
            // Looks for the last blank at or before the limit, so a word may end exactly at the
            // edge. After a 24-column head there is room for 86 characters.
            size_t end = text.size() - at <= room ? text.size() : text.rfind(' ', at + room);
            // Without a blank to break at, the word is cut at the limit; end must move past at or
            // the loop would not advance.
            if (end == std::string::npos || end <= at) end = std::min(text.size(), at + room);
            line += text.substr(at, end - at);
            out += line + "\n";
            // The blank at the break is swallowed, so that continuation lines stay aligned.
            at = end < text.size() && text[end] == ' ' ? end + 1 : end;
            line.assign(kHead, ' ');
        }
    }
    return out;
}

}  // namespace gb
