/*
 * Turns the levels JSON into a LevelsData: the reward list and one LevelDef per level with its
 * name, width, theme and track pieces. loadLevels reads the file and hands its text to
 * parseLevels, which calls parsePiece for each entry of a level's pieces. Faulty parts are
 * replaced or dropped instead of ending the load: a bad piece is left out, a bad amount counts as
 * 0, a bad width or theme keeps the default, and each of these writes a log line. checkLevels
 * builds on that by running the same load with a log of its own and returning the lines.
 */
#include "campaign/level_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/data_path.h"

namespace gb {

namespace {
using json = nlohmann::json;

struct KindName {
    const char* name;
    PieceKind kind;
};
// The key names the kind and also holds the piece's main number: {"straight": 40} becomes a
// Straight with value 40. A kind without a row here is rejected as unknown.
constexpr KindName kKinds[] = {
    {"straight", PieceKind::Straight},
    {"curve", PieceKind::Curve},
    {"ramp", PieceKind::Ramp},
    {"descent", PieceKind::Descent},
    {"gap", PieceKind::Gap},
    {"width", PieceKind::Width},
    {"robotStart", PieceKind::RobotStart},
    {"spot", PieceKind::Spot},
    {"checkpoint", PieceKind::Checkpoint},
    {"action", PieceKind::Action},
    {"complete", PieceKind::Complete},
    {"nos", PieceKind::Nos},
    {"bomb", PieceKind::Bomb},
    {"block", PieceKind::Block},
    {"mover", PieceKind::Mover},
    {"hurdle", PieceKind::Hurdle},
};

// A finite number at `key`, or `fallback`; a value of the wrong type is reported.
bool number(const json& j, const char* key, float& out, const std::string& where, Log& log) {
    auto it = j.find(key);
    // An absent key counts as success and leaves `out` untouched, so the default in TrackPiece
    // stands.
    if (it == j.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        log.f("levels: %s: \"%s\" is not a number; the piece is left out", where.c_str(), key);
        return false;
    }
    out = it->get<float>();
    return true;
}

bool parsePiece(const json& j, TrackPiece& p, const std::string& where, Log& log) {
    if (!j.is_object()) {
        log.f("levels: %s is not an object; left out", where.c_str());
        return false;
    }
    const KindName* found = nullptr;
    // The scan goes on after a match so that a piece naming two kinds is refused instead of taking
    // whichever comes first in the table.
    for (const KindName& k : kKinds)
        if (j.contains(k.name)) {
            if (found) {
                log.f("levels: %s names two pieces (%s and %s); left out", where.c_str(), found->name,
                      k.name);
                return false;
            }
            found = &k;
        }
    if (!found) {
        log.f("levels: %s is no known piece; left out", where.c_str());
        return false;
    }
    p.kind = found->kind;
    // The chain stops at the first bad number, so a piece logs one complaint. "rise" and "drop"
    // both fill height; if both are given, "drop" wins. Either is written as a positive number,
    // since a negative height is refused below.
    bool ok = number(j, found->name, p.value, where, log) && number(j, "radius", p.radius, where, log) &&
              number(j, "rise", p.height, where, log) && number(j, "drop", p.height, where, log) &&
              number(j, "w", p.width, where, log) && number(j, "speed", p.speed, where, log) &&
              number(j, "travel", p.travel, where, log) && number(j, "period", p.period, where, log);
    if (!ok) return false;
    if (j.contains("lane")) {
        if (!number(j, "lane", p.lane, where, log)) return false;
        // Tells an explicit lane of 0 from no lane at all.
        p.hasLane = true;
    }
    if (auto it = j.find("size"); it != j.end()) {
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            log.f("levels: %s: \"size\" wants [w, h, d]; left out", where.c_str());
            return false;
        }
        p.size = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    // Sizes that would build nothing sensible.
    const bool lengthPiece = isRoad(p.kind) && p.kind != PieceKind::Curve;
    // A curve's value may be negative, so it is checked by magnitude: -90 with radius 20 passes,
    // -200 does not. The tests on width, height, speed, period and size apply to every kind, so
    // the TrackPiece defaults must pass them too, or pieces that omit those keys would be dropped.
    if ((lengthPiece && (p.value <= 0 || p.value > 1000)) ||
        (p.kind == PieceKind::Curve && (std::fabs(p.value) > 180 || p.radius < 5 || p.radius > 1000)) ||
        (p.kind == PieceKind::Width && (p.value < 2 || p.value > 60)) ||
        (p.kind == PieceKind::Hurdle && (p.value < 0 || p.value > 1)) || p.width < 0 || p.width > 60 ||
        p.height < 0 || p.height > 50 || p.speed < 0 || p.period <= 0 || p.size.x <= 0 || p.size.y <= 0 ||
        p.size.z <= 0) {
        log.f("levels: %s (%s) has a value out of range; left out", where.c_str(), found->name);
        return false;
    }
    return true;
}
}  // namespace

// parsePiece also uses this to pick the pieces whose value is a length; a new road kind missing
// here would skip the 0 to 1000 check.
bool isRoad(PieceKind k) {
    return k == PieceKind::Straight || k == PieceKind::Curve || k == PieceKind::Ramp ||
           k == PieceKind::Descent || k == PieceKind::Gap;
}

std::string levelsDataPath() {
    return dataPath("levels.json");
}

LevelsData loadLevels(const std::string& path, Log& log) {
    std::ifstream in(path);
    if (!in) {
        log.wf("levels: cannot read %s; the campaign has no levels", path.c_str());
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseLevels(ss.str(), log);
}

// The parsed levels are thrown away; an empty list means the load had nothing to report.
std::vector<std::string> checkLevels(const std::string& path) {
    Log log;
    (void)loadLevels(path, log);
    return {log.lines().begin(), log.lines().end()};
}

LevelsData parseLevels(const std::string& text, Log& log) {
    LevelsData out;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.warn("levels: the file is not a JSON object; the campaign has no levels");
        return out;
    }
    if (auto it = root.find("Levelscash"); it != root.end() && it->is_array()) {
        for (const json& v : *it) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
                log.line(
                    "levels: Levelscash holds a value that is not a whole amount from 0 to 1000000000; "
                    "it counts as 0");
                // A bad entry still takes its place, because the list is indexed by level number:
                // skipping entry 3 would pay level 3 the amount meant for level 4.
                out.Levelscash.push_back(0);
            } else {
                out.Levelscash.push_back(v.get<int>());
            }
        }
    } else {
        log.line("levels: no Levelscash list; levels pay nothing");
    }
    auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array()) {
        log.line("levels: no levels list");
        return out;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& lj = (*levels)[i];
        LevelDef def;
        const std::string lwhere = "level " + std::to_string(i + 1);
        if (!lj.is_object()) {
            log.f("levels: %s is not an object; it is built empty", lwhere.c_str());
            // An empty level is added for the same reason: dropping it would renumber all the
            // levels after it.
            out.levels.push_back(def);
            continue;
        }
        if (auto n = lj.find("name"); n != lj.end() && n->is_string()) def.name = n->get<std::string>();
        if (auto w = lj.find("width"); w != lj.end()) {
            if (w->is_number() && w->get<double>() >= 2 && w->get<double>() <= 60)
                def.width = w->get<float>();
            else
                log.f("levels: %s: its \"width\" is not a number from 2 to 60 m; the level's road keeps %g m",
                      lwhere.c_str(), double(def.width));
        }
        if (auto t = lj.find("theme"); t != lj.end()) {
            // A theme that is not a string becomes "", which matches no known name and so ends in
            // the log line, where dump() shows the original value.
            const std::string name = t->is_string() ? t->get<std::string>() : "";
            const auto& known = levelThemes();
            if (std::find(known.begin(), known.end(), name) != known.end())
                def.theme = name;
            else
                log.f("levels: %s: \"theme\" %s is none of meadow, desert, snow, dusk, night; it keeps %s",
                      lwhere.c_str(), t->dump().c_str(), def.theme.c_str());
        }
        if (auto ps = lj.find("pieces"); ps != lj.end() && ps->is_array()) {
            for (size_t k = 0; k < ps->size(); ++k) {
                TrackPiece p;
                // Numbers count the entries in the file, dropped ones included, so "level 2 piece
                // 4" is the fourth entry as written.
                if (parsePiece((*ps)[k], p, lwhere + " piece " + std::to_string(k + 1), log))
                    def.pieces.push_back(p);
            }
        } else {
            log.f("levels: %s has no pieces", lwhere.c_str());
        }
        out.levels.push_back(std::move(def));
    }
    return out;
}

// The list of accepted names; the message in parseLevels spells them out by hand and must change
// with it.
const std::vector<std::string>& levelThemes() {
    static const std::vector<std::string> kThemes = {"meadow", "desert", "snow", "dusk", "night"};
    return kThemes;
}

}  // namespace gb
