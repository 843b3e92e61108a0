/*
 * Turns the city's JSON text into a CityData, or into one line of error text. loadCity reads the
 * file and hands its text to parseCity, which walks the document with small helpers that each read
 * and check one kind of value. A helper that meets a bad value throws, and parseCity catches it
 * and returns false. The courses are read before the tables, because CheckpointArray is checked
 * against the checkpoints they hold.
 */
#include "freeroam/city_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/data_path.h"

namespace gb {

namespace {
using nlohmann::json;

// Courses are numbered from 0 and the tables are indexed by that number; the time and drift tables
// have entries for the road courses alone, which come first.
constexpr int kCourses = 13, kRoadCourses = 5;
constexpr long long kMaxCash = 1000000;
constexpr double kMinTime = 1, kMaxTime = 3600;

// A problem with one field: what the caller prints.
struct Bad {
    // `field` is the path to the value and `why` completes the sentence: with the file
    // "city.json", a short table reads "city.json: CashArray must have 13 entries".
    std::string field, why;
};

Vec3 vec(const json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 3) throw Bad{field, "must be [x, y, z]"};
    Vec3 v;
    // Pointers to the three components let one loop check and store them in order; a throw halfway
    // drops the partly filled `v`.
    float* out[] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) throw Bad{field, "must be three numbers"};
        const double d = j[i].get<double>();
        if (!std::isfinite(d)) throw Bad{field, "must be finite"};
        *out[i] = static_cast<float>(d);
    }
    return v;
}

// The result refers into `j`, so it is valid only as long as that document. The contains test must
// come first: reading an absent key from a const json is undefined.
const json& need(const json& j, const char* key, const std::string& at) {
    if (!j.is_object() || !j.contains(key)) throw Bad{at.empty() ? key : at + "." + key, "is missing"};
    return j[key];
}

// Builds the dotted path for messages: "courses[3]" and "points" give "courses[3].points", and at
// the top level, where `at` is empty, the key stands alone.
std::string sub(const std::string& at, const char* key) {
    return at.empty() ? key : at + "." + key;
}
// Indices count from 0, so the third zone is "zones[2]".
std::string item(const std::string& at, size_t i) {
    return at + "[" + std::to_string(i) + "]";
}

CityBox box(const json& j, const std::string& at) {
    CityBox b;
    b.pos = vec(need(j, "pos", at), sub(at, "pos"));
    // A box without "size" keeps the 1 × 1 × 1 of CityBox, and one without "yaw" keeps 0. A name
    // that is not text is passed over without an error.
    if (j.contains("size")) b.size = vec(j["size"], sub(at, "size"));
    if (j.contains("yaw")) {
        if (!j["yaw"].is_number()) throw Bad{sub(at, "yaw"), "must be a number"};
        b.yaw = j["yaw"].get<float>();
    }
    if (j.contains("name") && j["name"].is_string()) b.name = j["name"].get<std::string>();
    return b;
}

CityPose pose(const json& j, const std::string& at) {
    CityPose p;
    p.pos = vec(need(j, "pos", at), sub(at, "pos"));
    if (j.contains("yaw")) p.yaw = j["yaw"].get<float>();
    return p;
}

std::vector<CityBox> boxes(const json& j, const char* key) {
    std::vector<CityBox> out;
    // An absent list is the same as an empty one here, so the city may leave out roads, water or
    // ramps.
    if (!j.contains(key)) return out;
    if (!j[key].is_array()) throw Bad{key, "must be a list"};
    for (size_t i = 0; i < j[key].size(); ++i) out.push_back(box(j[key][i], item(key, i)));
    return out;
}

std::vector<Vec3> points(const json& j, const char* key, const std::string& at) {
    std::vector<Vec3> out;
    if (!j.contains(key)) return out;
    const std::string field = sub(at, key);
    if (!j[key].is_array()) throw Bad{field, "must be a list"};
    for (size_t i = 0; i < j[key].size(); ++i) out.push_back(vec(j[key][i], item(field, i)));
    return out;
}

// Reads a table of exactly `count` numbers, each within `lo` … `hi`, both ends allowed. With
// `integer` set, a number written as 5.0 is refused too, because the parser stores it as a real.
template <class T>
std::vector<T> table(const json& j, const char* key, size_t count, double lo, double hi, bool integer) {
    const json& t = need(j, key, "");
    if (!t.is_array()) throw Bad{key, "must be a list"};
    if (t.size() != count) throw Bad{key, "must have " + std::to_string(count) + " entries"};
    std::vector<T> out;
    for (size_t i = 0; i < count; ++i) {
        const json& e = t[i];
        if (!e.is_number() || (integer && !e.is_number_integer()))
            throw Bad{item(key, i), "must be a number"};
        const double v = e.get<double>();
        // The range is checked on the double, before the cast, so that the value fits `T` when it
        // is converted. The finite test is separate because a NaN would pass both comparisons.
        if (!std::isfinite(v) || v < lo || v > hi) {
            // A stream prints the limits short, "1 … 3600" rather than with six decimals; a limit
            // of 1000000 comes out as 1e+06.
            std::ostringstream why;
            why << "must lie within " << lo << " … " << hi;
            throw Bad{item(key, i), why.str()};
        }
        out.push_back(static_cast<T>(v));
    }
    return out;
}
}  // namespace

std::string cityDataPath() {
    return dataPath("city.json");
}

bool parseCity(const std::string& text, const std::string& file, CityData& out, std::string& error) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw, so it
    // shares one message with text that is valid JSON but not an object.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    try {
        // Everything is gathered in a local value and moved to `out` after the last check, so a
        // refused file leaves the caller's data as it was.
        CityData d;
        d.roads = boxes(j, "roads");
        d.buildings = boxes(j, "buildings");
        d.water = boxes(j, "water");
        d.ramps = boxes(j, "ramps");
        d.carPosition = pose(need(j, "carPosition", ""), "carPosition");
        d.StuntPosition = pose(need(j, "StuntPosition", ""), "StuntPosition");
        d.Stunts = vec(need(j, "Stunts", ""), "Stunts");
        if (j.contains("zones")) {
            for (size_t i = 0; i < j["zones"].size(); ++i) {
                const json& z = j["zones"][i];
                const std::string at = item("zones", i);
                const json& tag = need(z, "tag", at);
                if (!tag.is_string()) throw Bad{sub(at, "tag"), "must be a text"};
                d.zones.push_back({tag.get<std::string>(), vec(need(z, "pos", at), sub(at, "pos"))});
            }
        }
        d.cash = points(j, "cash", "");
        d.diamonds = points(j, "diamonds", "");
        d.completeCheckpoints = points(j, "completeCheckpoints", "");

        const json& courses = need(j, "courses", "");
        if (!courses.is_array() || courses.size() != kCourses)
            throw Bad{"courses", "must list " + std::to_string(kCourses) + " courses"};
        for (size_t i = 0; i < courses.size(); ++i) {
            const json& c = courses[i];
            const std::string at = item("courses", i);
            CityCourse course;
            course.start.pos = vec(need(c, "start", at), sub(at, "start"));
            if (c.contains("yaw")) course.start.yaw = c["yaw"].get<float>();
            course.points = points(c, "points", at);
            // `points` returns an empty list for an absent key, so this one test covers both a
            // missing and an empty list.
            if (course.points.empty()) throw Bad{sub(at, "points"), "needs at least one checkpoint"};
            if (c.contains("platforms"))
                for (size_t k = 0; k < c["platforms"].size(); ++k)
                    course.platforms.push_back(box(c["platforms"][k], item(sub(at, "platforms"), k)));
            if (c.contains("finishes"))
                for (size_t k = 0; k < c["finishes"].size(); ++k)
                    course.finishes.push_back(box(c["finishes"][k], item(sub(at, "finishes"), k)));
            course.actions = points(c, "actions", at);
            course.bombs = points(c, "bombs", at);
            d.courses.push_back(std::move(course));
        }
        d.CheckpointArray = table<int>(j, "CheckpointArray", kCourses, 1, 1e9, true);
        // Both lists are known to have 13 entries by now, so `i` is valid in each. A course with 6
        // checkpoints accepts 1 … 6 and refuses 7.
        for (size_t i = 0; i < d.CheckpointArray.size(); ++i)
            if (d.CheckpointArray[i] > static_cast<int>(d.courses[i].points.size()))
                throw Bad{item("CheckpointArray", i), "is more than course " + std::to_string(i) + "'s " +
                                                          std::to_string(d.courses[i].points.size()) +
                                                          " checkpoints"};
        d.CashArray = table<int>(j, "CashArray", kCourses, 0, kMaxCash, true);
        d.TimeArray = table<float>(j, "TimeArray", kRoadCourses, kMinTime, kMaxTime, false);
        // The lower limit keeps a target above 0, and the upper one lies just under the largest
        // float, so the cast cannot overflow.
        d.TotalDriftDistance = table<float>(j, "TotalDriftDistance", kRoadCourses, 1e-6, 3.4e38, false);
        d.DriftCashArray = table<int>(j, "DriftCashArray", kRoadCourses, 0, kMaxCash, true);
        out = std::move(d);
        return true;
    } catch (const Bad& b) {
        error = file + ": " + b.field + " " + b.why;
    } catch (const json::exception& e) {
        // Wrong types that the helpers do not test themselves, such as a pose's "yaw" given as
        // text, arrive here with the library's own wording.
        error = file + ": " + e.what();
    }
    return false;
}

bool loadCity(const std::string& path, CityData& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    // An empty file gives empty text, which parseCity then refuses as not a JSON object.
    ss << in.rdbuf();
    return parseCity(ss.str(), path, out, error);
}

}  // namespace gb
