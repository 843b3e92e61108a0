#include "platform/app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gb {

namespace {
bool toDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == 0 && end != s;
}
bool toInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == 0 && end != s;
}
}  // namespace

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    auto bad = [&](const std::string& m) { o.errors.push_back(m); };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                bad(a + " needs " + what);
                return nullptr;
            }
            return argv[++i];
        };
        double d;
        long long n;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--dt") {
            if (const char* v = value("SECONDS")) {
                if (toDouble(v, d) && d > 0 && d <= 1)
                    o.dt = d;
                else
                    bad("--dt wants seconds between 0 and 1, got " + std::string(v));
            }
        } else if (a == "--seconds") {
            if (const char* v = value("N")) {
                if (toDouble(v, d) && d >= 0)
                    o.seconds = d;
                else
                    bad("--seconds wants a number of seconds, got " + std::string(v));
            }
        } else if (a == "--seed") {
            if (const char* v = value("N")) {
                if (toInt(v, n) && n >= 0)
                    o.seed = static_cast<uint64_t>(n);
                else
                    bad("--seed wants a whole number, got " + std::string(v));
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
        } else if (a == "--ads") {
            if (const char* v = value("SETTINGS")) o.ads = v;
        } else if (a == "--size") {
            if (const char* v = value("WxH")) {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') &&
                    w >= 160 && h >= 90 && w <= 16384 && h <= 16384) {
                    o.width = w;
                    o.height = h;
                } else {
                    bad("--size wants WIDTHxHEIGHT such as 1280x720, got " + std::string(v));
                }
            }
        } else if (a == "--screenshot") {
            if (const char* v = value("FILE")) o.screenshot = v;
        } else if (a == "--at") {
            if (const char* v = value("SECONDS")) {
                if (toDouble(v, d) && d >= 0)
                    o.screenshotAt = d;
                else
                    bad("--at wants seconds, got " + std::string(v));
            }
        } else if (a == "--demo") {
            if (const char* v = value("DIR")) o.demoDir = v;
        } else if (a == "--level") {
            if (const char* v = value("N")) {
                if (toInt(v, n) && n >= 1 && n <= 20)
                    o.level = static_cast<int>(n);
                else
                    bad("--level wants a level from 1 to 20, got " + std::string(v));
            }
        } else if (a == "--vehicle") {
            if (const char* v = value("V")) {
                if (toInt(v, n) && n >= 1 && n <= 99)
                    o.vehicle = static_cast<int>(n);
                else
                    bad("--vehicle wants a vehicle number from 1, got " + std::string(v));
            }
        } else if (a == "--course") {
            if (const char* v = value("N")) {
                if (toInt(v, n) && n >= 0 && n <= 12)
                    o.course = static_cast<int>(n);
                else
                    bad("--course wants a city course from 0 to 12, got " + std::string(v));
            }
        } else if (a == "--mode") {
            if (const char* v = value("checkpoint|drift|time")) {
                const std::string m = v;
                if (m == "checkpoint" || m == "drift" || m == "time")
                    o.mode = m;
                else
                    bad("--mode wants checkpoint, drift or time, got " + m);
            }
        } else {
            bad("unknown option " + a);
        }
    }
    if (!o.mode.empty() && o.course < 0) bad("--mode goes with --course");
    if (!o.mode.empty() && o.course >= 5)
        bad("--mode is for the road courses 0 to 4; course " + std::to_string(o.course) +
            (o.course >= 8 ? " is a stunt run" : " is a parkour run"));
    if (o.course >= 0 && o.level != 0) bad("--course and --level do not go together");
    return o;
}

std::string optionsHelp() {
    return "usage: gearbolt [options]\n"
           "  --headless              step the game with no window (frames of --dt)\n"
           "  --dt SECONDS            headless frame time (default 0.0166667)\n"
           "  --seconds N             stop after N seconds (headless default: 30)\n"
           "  --seed N                random seed (default 1)\n"
           "  --save PATH             save file (default $XDG_DATA_HOME/gearbolt/progress.db; :memory: keeps "
           "nothing)\n"
           "  --scene NAME            open this scene first\n"
           "  --script FILE|-         run a scenario script (implies --headless); see README\n"
           "  --ads SETTINGS          ad SDK behaviour, e.g. fill=1,latency=0.5\n"
           "  --size WxH              window size (default 1280x720)\n"
           "  --fullscreen            start fullscreen (F11 toggles)\n"
           "  --no-vsync              do not wait for the display's refresh\n"
           "  --screenshot FILE       write a PNG at --at SECONDS and quit (works without a display)\n"
           "  --at SECONDS            when to take --screenshot (default 1)\n"
           "  --demo DIR              the autopilot demo, writing screenshots to DIR\n"
           "  --autopilot             the autopilot drives the player's robot and car\n"
           "  --level N               open campaign level N (1-20) directly\n"
           "  --vehicle V             with --level or --course: the vehicle to drive\n"
           "  --course N              open the city on course N (0-12) and start its run\n"
           "  --mode MODE             with --course 0-4: checkpoint (default), drift or time\n"
           "  --help                  this list\n";
}

}  // namespace gb
