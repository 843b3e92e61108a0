/*
 * Turns a vehicles JSON text into vehicle definitions and wheel looks, and keeps them for lookup
 * by id. loadFile reads the text and loadFromString hands it to parseCatalog, which calls
 * vehicle() and wheelModel() per entry and gathers the problem lines for the log; check() runs the
 * same parsing without a game. Errors go two ways: a thrown ParseError or JSON exception drops the
 * entry being read, while a note from Physical keeps the entry and its default value. A load
 * replaces the stored lists, so a pointer from an earlier find() must not be kept across it.
 */
#include "platform/vehicle/vehicle_definition.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/data_path.h"

namespace gb {

using nlohmann::json;

namespace {

// Thrown to give up on the whole entry being read. It does not derive from std::exception, so
// callers need a handler of their own for it beside the one for json::exception.
struct ParseError {
    std::string what;
};

// An absent key is fine and gives the fallback, but a present key of the wrong type throws. This
// is stricter than Physical::number, which notes the problem and goes on.
float num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    return v.get<float>();
}

// Six significant digits hide the float rounding of a default: 1.8f widened to double still prints
// as 1.8. Large bounds come out in exponent form, so 1e7 reads 1e+07.
std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A vehicle's physical values, each with its finite valid range. A value outside it (or not a number) is
// ignored: the key keeps its default and one note names the vehicle and the key; the vehicle stays.
struct Physical {
    // Both members are references: the object must not outlive the definition whose id it names or
    // the list it appends to.
    const std::string& vehicle;
    std::vector<std::string>& notes;

    // `kept` is text rather than a number, so that a whole vector, a pair of values or a word such
    // as "gearbox" can stand in the same sentence.
    void note(const std::string& key, const std::string& what, const std::string& kept) {
        notes.push_back("vehicle \"" + vehicle + "\": " + key + " " + what + "; the default " + kept +
                        " is kept");
    }
    // `out` holds the default on entry.
    void number(const json& j, const std::string& section, const char* key, float& out, double lo,
                double hi) {
        if (!j.contains(key)) return;
        const json& v = j.at(key);
        const std::string name = section + "." + key;
        if (!v.is_number()) {
            note(name, "is not a number", shortNumber(out));
            return;
        }
        // The range is checked in double, before narrowing, so a value like 1e300 is turned away
        // without reaching the float. The test is written as "not inside", which a NaN would fail
        // as well.
        const double x = v.get<double>();
        if (!(x >= lo && x <= hi)) {
            note(name, shortNumber(x) + " is outside " + shortNumber(lo) + " … " + shortNumber(hi),
                 shortNumber(out));
            return;
        }
        out = static_cast<float>(x);
    }
    // Takes JSON integers only: a driveType of 1.0 is stored as a floating number and is refused
    // with a note, just as 3 is.
    void whole(const json& j, const std::string& section, const char* key, int& out, int lo, int hi) {
        if (!j.contains(key)) return;
        const json& v = j.at(key);
        const std::string name = section + "." + key;
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            note(name, "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
                 std::to_string(out));
            return;
        }
        out = v.get<int>();
    }
    void vector(const json& j, const std::string& section, const char* key, Vec3& out, double lo, double hi) {
        if (!j.contains(key)) return;
        const json& v = j.at(key);
        const std::string name = section + "." + key;
        // Built before the checks, while `out` still holds the default that the note has to quote.
        const std::string kept =
            "[" + shortNumber(out.x) + ", " + shortNumber(out.y) + ", " + shortNumber(out.z) + "]";
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            note(name, "is not three numbers", kept);
            return;
        }
        // One component out of range refuses the whole vector, so defaults and file values never
        // mix. A colliderSize of [2, 0, 4] fails on the 0, which is below 0.1, and [1.8, 0.9, 4.2]
        // stays.
        for (const json& e : v)
            if (!(e.get<double>() >= lo && e.get<double>() <= hi)) {
                note(name,
                     "holds " + shortNumber(e.get<double>()) + ", outside " + shortNumber(lo) + " … " +
                         shortNumber(hi),
                     kept);
                return;
            }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
};

bool flag(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_boolean()) throw ParseError{std::string("\"") + key + "\" is not true or false"};
    return v.get<bool>();
}

// The throwing counterpart of Physical::vector, used for model parts: it has no range beyond
// finite values, and a bad vector costs the entry instead of leaving a note.
Vec3 vec3(const json& j, const char* key, Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ParseError{std::string("\"") + key + "\" is not three numbers"};
    const Vec3 out{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
        throw ParseError{std::string("\"") + key + "\" holds a number too large"};
    return out;
}

std::string text(const json& j, const char* key, const std::string& fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_string()) throw ParseError{std::string("\"") + key + "\" is not text"};
    return v.get<std::string>();
}

// An optional sub-object of an entry ("handling", "wheels", ...); empty when absent.
json section(const json& j, const char* key) {
    json s = j.value(key, json::object());
    if (!s.is_object()) throw ParseError{"\"" + std::string(key) + "\" is not an object"};
    return s;
}

// Accepts a hex string or an array of three or four numbers; with three, alpha is 1, so [1, 0.5,
// 0] is opaque. A string that parseHexColor rejects falls through to the same throw as a wrong
// type.
Color color(const json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (v.is_string()) {
        Color c;
        if (parseHexColor(v.get<std::string>(), c)) return c;
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        bool ok = true;
        for (const json& e : v) ok = ok && e.is_number();
        if (ok)
            return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                    v.size() == 4 ? v[3].get<float>() : 1.f};
    }
    throw ParseError{std::string("\"") + key + "\" is not a colour (\"#rrggbb\" or [r, g, b(, a)])"};
}

// `a` comes in by value holding the defaults, and each readable key overwrites one field. A front
// axle of {"spring": 50} is below 100, so it adds a note and returns with the spring still at
// 40000.
AxleDefinition axle(const json& j, const char* key, AxleDefinition a, Physical& phys) {
    if (!j.contains(key)) return a;
    const json& x = j.at(key);
    if (!x.is_object()) {
        phys.note(std::string("handling.") + key, "is not an object", "axle");
        return a;
    }
    const std::string at = std::string("handling.") + key;
    phys.number(x, at, "suspensionDistance", a.suspensionDistance, 0.01, 2);
    phys.number(x, at, "spring", a.spring, 100, 1e7);
    phys.number(x, at, "damper", a.damper, 0, 1e6);
    phys.number(x, at, "targetPosition", a.targetPosition, 0, 0.9);
    phys.number(x, at, "camber", a.camber, -30, 30);
    return a;
}

// Builds one model part from its JSON object. A throw here is not caught in vehicle(), so a single
// bad part leaves out the whole vehicle.
ModelPrimitive primitive(const json& j) {
    if (!j.is_object()) throw ParseError{"a model part is not an object"};
    ModelPrimitive p;
    if (j.contains("role")) {
        if (!j["role"].is_string()) throw ParseError{"a part's \"role\" is not text"};
        p.role = j["role"].get<std::string>();
    }
    const std::string shape = j.value("shape", std::string("box"));
    if (shape == "box")
        p.shape = ModelPrimitive::Shape::Box;
    else if (shape == "cylinder")
        p.shape = ModelPrimitive::Shape::Cylinder;
    else if (shape == "sphere")
        p.shape = ModelPrimitive::Shape::Sphere;
    else if (shape == "wedge")
        p.shape = ModelPrimitive::Shape::Wedge;
    else
        throw ParseError{"unknown part shape \"" + shape + "\""};
    p.position = vec3(j, "position", p.position);
    p.size = vec3(j, "size", p.size);
    p.rotation = vec3(j, "rotation", p.rotation);
    p.color = color(j, "color", p.color);
    // The default depends on the role, so the role must have been read by now. An explicit false
    // still turns the glow off for a headlight.
    p.emissive = flag(j, "emissive", p.role == "headlight" || p.role == "taillight");
    // Zero is refused as well as negative sizes. An absent size passes, since the default is one
    // metre along each axis.
    if (!(p.size.x > 0 && p.size.y > 0 && p.size.z > 0)) throw ParseError{"a part's size must be positive"};
    return p;
}

// Fills a definition that starts with the defaults, so keys missing from the entry need no
// handling. Structural errors throw; numbers under "handling" and "wheels" go through `phys`,
// which appends to `notes` and carries on.
VehicleDefinition vehicle(const json& j, std::vector<std::string>& notes) {
    if (!j.is_object()) throw ParseError{"an entry is not an object"};
    VehicleDefinition d;
    // The order of the tests matters: indexing a const JSON object by a key it lacks is undefined,
    // so contains() has to come first.
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
        throw ParseError{"no \"id\""};
    d.id = j["id"].get<std::string>();
    // The cast keeps isalnum defined: where char is signed, the bytes of a non-ASCII letter are
    // negative, which that function does not accept.
    for (char c : d.id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            throw ParseError{"\"id\" may hold letters, digits, '_' and '-' only"};
    // Created once the id has passed its checks, because the notes name the vehicle by it.
    Physical phys{d.id, notes};
    d.name = j.value("name", d.id);
    if (j.contains("price")) {
        // A price written as 500.0 is not a JSON integer and is refused. The upper bound keeps the
        // value inside a 32-bit int, whose maximum is 2,147,483,647.
        if (!j["price"].is_number_integer() || j["price"].get<long long>() < 0 ||
            j["price"].get<long long>() > 2'000'000'000)
            throw ParseError{"\"price\" is not a whole number of cash from 0"};
        d.price = j["price"].get<int>();
    }
    const json paint = section(j, "paint");
    d.paintBody = color(paint, "body", d.paintBody);
    d.paintAccent = color(paint, "accent", d.paintAccent);
    d.paintWheels = color(paint, "wheels", d.paintWheels);
    const json h = section(j, "handling");
    const std::string H = "handling";
    phys.number(h, H, "mass", d.mass, 50, 100'000);
    phys.vector(h, H, "centerOfMass", d.centerOfMass, -5, 5);
    phys.vector(h, H, "colliderCenter", d.colliderCenter, -10, 10);
    phys.vector(h, H, "colliderSize", d.colliderSize, 0.1, 30);
    phys.number(h, H, "maxSpeed", d.maxSpeed, 1, 1000);
    phys.number(h, H, "maxEngineTorque", d.maxEngineTorque, 1, 100'000);
    phys.number(h, H, "brakeTorque", d.brakeTorque, 0, 100'000);
    phys.number(h, H, "handbrakeTorque", d.handbrakeTorque, 0, 100'000);
    phys.whole(h, H, "driveType", d.driveType, 0, 2);
    {
        // A fresh definition supplies the defaults, since `d` may already hold values from the
        // file when the pair turns out wrong.
        VehicleDefinition base;
        phys.number(h, H, "minEngineRPM", d.minEngineRPM, 100, 30'000);
        phys.number(h, H, "maxEngineRPM", d.maxEngineRPM, 500, 30'000);
        // Each value can be in range and the pair still unusable. With minEngineRPM 8000 and no
        // maxEngineRPM, 7000 is not above 8000, so both go back, to 900 and 7000; resetting one
        // alone could leave the pair out of order.
        if (!(d.maxEngineRPM > d.minEngineRPM)) {
            phys.note("handling.maxEngineRPM", "does not lie above handling.minEngineRPM",
                      shortNumber(base.maxEngineRPM) + " (and " + shortNumber(base.minEngineRPM) + ")");
            d.minEngineRPM = base.minEngineRPM;
            d.maxEngineRPM = base.maxEngineRPM;
        }
    }
    if (h.contains("torqueCurve")) {
        const json& tc = h["torqueCurve"];
        // Points gather in a local list and replace the default curve only when each one is valid.
        // The first bad point ends the loop, and the points read before it are dropped.
        std::vector<TorquePoint> curve;
        bool ok = tc.is_array() && !tc.empty();
        for (size_t i = 0; ok && i < tc.size(); ++i) {
            const json& p = tc[i];
            ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                 p[0].get<double>() >= 0 && p[0].get<double>() <= 30'000 && p[1].get<double>() >= 0 &&
                 p[1].get<double>() <= 2;
            if (ok) curve.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (ok)
            d.torqueCurve = std::move(curve);
        else
            phys.note("handling.torqueCurve", "is not a list of [rpm 0 … 30000, share 0 … 2]", "curve");
    }
    if (h.contains("gears")) {
        const json& g = h["gears"];
        // Same scheme as the torque curve: the list is taken whole or not at all, because one
        // missing ratio would shift the gears after it. An empty list counts as bad, so at least
        // one forward gear remains.
        std::vector<float> ratios;
        bool ok = g.is_array() && !g.empty();
        for (size_t i = 0; ok && i < g.size(); ++i) {
            ok = g[i].is_number() && g[i].get<double>() >= 0.05 && g[i].get<double>() <= 20;
            if (ok) ratios.push_back(g[i].get<float>());
        }
        if (ok)
            d.gearRatios = std::move(ratios);
        else
            phys.note("handling.gears", "is not a list of ratios from 0.05 to 20", "gearbox");
    }
    phys.number(h, H, "reverseGear", d.reverseRatio, 0.05, 20);
    phys.number(h, H, "finalDrive", d.finalDrive, 0.05, 20);
    phys.number(h, H, "gearShiftingThreshold", d.gearShiftingThreshold, 0.5, 0.95);
    phys.number(h, H, "clutchThreshold", d.clutchThreshold, 0.1, 0.9);
    phys.number(h, H, "steerAngle", d.steerAngle, 0, 80);
    phys.number(h, H, "highSpeedSteerAngle", d.highSpeedSteerAngle, 0, 80);
    // Switches and colours have no range to fall back from: a wrong type here throws and leaves
    // the vehicle out, unlike the numbers around them.
    d.ABS = flag(h, "ABS", d.ABS);
    d.ESP = flag(h, "ESP", d.ESP);
    d.TCS = flag(h, "TCS", d.TCS);
    d.steeringHelper = flag(h, "steeringHelper", d.steeringHelper);
    phys.number(h, H, "steeringHelperStrength", d.steeringHelperStrength, 0, 1);
    d.counterSteering = flag(h, "counterSteering", d.counterSteering);
    d.steeringSensitivity = flag(h, "steeringSensitivity", d.steeringSensitivity);
    d.turbo = flag(h, "turbo", d.turbo);
    d.nos = flag(h, "nos", d.nos);
    d.revLimiter = flag(h, "revLimiter", d.revLimiter);
    d.clutchMargin = flag(h, "clutchMargin", d.clutchMargin);
    d.useExhaustFlame = flag(h, "useExhaustFlame", d.useExhaustFlame);
    d.smokeColor = color(h, "smokeColor", d.smokeColor);
    d.headlightColor = color(h, "headlightColor", d.headlightColor);
    d.front = axle(h, "front", d.front, phys);
    d.rear = axle(h, "rear", d.rear, phys);

    const json w = section(j, "wheels");
    const std::string W = "wheels";
    phys.number(w, W, "radius", d.wheelRadius, 0.05, 3);
    phys.number(w, W, "width", d.wheelWidth, 0.02, 2);
    phys.number(w, W, "mass", d.wheelMass, 1, 1000);
    phys.number(w, W, "track", d.track, 0.2, 10);
    phys.number(w, W, "height", d.wheelY, -5, 5);
    {
        VehicleDefinition base;
        phys.number(w, W, "frontAxle", d.frontAxleZ, -20, 20);
        phys.number(w, W, "rearAxle", d.rearAxleZ, -20, 20);
        // The front axle must have the larger Z. With frontAxle -2 and no rearAxle, -2 is not
        // above -1.3, so both return to their defaults, 1.35 and -1.3.
        if (!(d.frontAxleZ > d.rearAxleZ)) {
            phys.note("wheels.frontAxle", "does not lie ahead of wheels.rearAxle",
                      shortNumber(base.frontAxleZ) + " (and " + shortNumber(base.rearAxleZ) + ")");
            d.frontAxleZ = base.frontAxleZ;
            d.rearAxleZ = base.rearAxleZ;
        }
    }
    // The id is stored without looking it up, so it may name a wheel look that is not in the
    // catalog; findWheelModel gives null for such an id.
    d.wheelModel = w.value("model", d.wheelModel);

    const json m = section(j, "model");
    d.modelFile = text(m, "file", d.modelFile);
    d.robotFile = text(m, "robot", d.robotFile);
    if (m.contains("parts")) {
        if (!m["parts"].is_array()) throw ParseError{"\"model.parts\" is not a list"};
        for (const json& p : m["parts"]) d.parts.push_back(primitive(p));
    }
    return d;
}

// Reads one wheel look. There are no notes here: an error throws, and parseCatalog leaves out this
// look while keeping the others.
WheelModel wheelModel(const json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string())
        throw ParseError{"a wheel model has no \"id\""};
    WheelModel w;
    w.id = j["id"].get<std::string>();
    w.rim = color(j, "rimColor", w.rim);
    w.tyre = color(j, "tyreColor", w.tyre);
    // The number is read as a float and its fraction dropped, so 5.9 gives 5 spokes; the range
    // check below sees the whole number.
    w.spokes = int(num(j, "spokes", float(w.spokes)));
    w.rimShare = num(j, "rimShare", w.rimShare);
    w.file = text(j, "file", w.file);
    if (w.spokes < 0 || w.spokes > 16 || !(w.rimShare > 0 && w.rimShare < 1))
        throw ParseError{"wheel model \"" + w.id + "\" needs 0 … 16 spokes and a rim share between 0 and 1"};
    return w;
}

}  // namespace

namespace {

// `fmt` must hold no more %s than the two strings given; a format with one simply ignores the
// empty `b`. The result is cut at 1023 characters.
std::string printed(const char* fmt, const std::string& a, const std::string& b = "") {
    char buf[1024];
    std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
    return buf;
}

// A whole vehicles file: false when it cannot be used at all (no vehicles then). Every problem is one line
// of `problems`, each starting "vehicles: ".
bool parseCatalog(std::string_view text, const std::string& src, std::vector<VehicleDefinition>& vehicles,
                  std::vector<WheelModel>& wheels, std::vector<std::string>& problems) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        problems.push_back(printed("vehicles: %s is not valid JSON (%s); no vehicles", src, e.what()));
        // When the file as a whole is unusable the vehicles are emptied but `wheels` is left as it
        // was, so a catalog keeps the wheel looks it had.
        vehicles.clear();
        return false;
    }
    if (!root.is_object() || !root.contains("vehicles") || !root["vehicles"].is_array()) {
        problems.push_back(printed("vehicles: %s has no \"vehicles\" list; no vehicles", src));
        vehicles.clear();
        return false;
    }
    // From here on the file counts as usable, and the old wheel looks go even if it brings none of
    // its own.
    wheels.clear();
    if (root.contains("wheelModels") && root["wheelModels"].is_array()) {
        for (const json& w : root["wheelModels"]) {
            try {
                wheels.push_back(wheelModel(w));
            } catch (const ParseError& e) {
                problems.push_back(printed("vehicles: %s: a wheel model is left out: %s", src, e.what));
            } catch (const json::exception& e) {
                problems.push_back(printed("vehicles: %s: a wheel model is left out: %s", src, e.what()));
            }
        }
    }
    // Keeps the promise that the list is never empty: with no usable wheel look, the default one
    // with the id "stock" stands in, which is also the id a vehicle uses by default.
    if (wheels.empty()) wheels.push_back(WheelModel{});
    vehicles.clear();
    size_t index = 0;
    for (const json& v : root["vehicles"]) {
        // Counts from 1 and includes entries that are left out, so the number in a message matches
        // the position in the file.
        ++index;
        const std::string entry = "entry " + std::to_string(index);
        // Held back per entry: if the entry is dropped later, its notes go with it and only the
        // reason for the drop is reported.
        std::vector<std::string> notes;
        try {
            VehicleDefinition d = vehicle(v, notes);
            // The first vehicle with an id wins. Throwing inside the try sends a duplicate down
            // the same path as any other unusable entry.
            for (const VehicleDefinition& other : vehicles)
                if (other.id == d.id) throw ParseError{"a second vehicle with the id \"" + d.id + "\""};
            vehicles.push_back(std::move(d));
            for (const std::string& n : notes) problems.push_back(printed("vehicles: %s: %s", src, n));
        } catch (const ParseError& e) {
            // The reason is appended after formatting, so the buffer limit of printed() does not
            // shorten it.
            problems.push_back(printed("vehicles: %s: %s is left out: ", src, entry) + e.what);
        } catch (const json::exception& e) {
            problems.push_back(printed("vehicles: %s: %s is left out: ", src, entry) + e.what());
        }
    }
    return true;
}

}  // namespace

// Notes go straight into the caller's list as they are found, so it may have gained lines even
// when the result is nullopt. On success `error` is left untouched.
std::optional<VehicleDefinition> parseVehicleDefinition(std::string_view text, std::string* error,
                                                        std::vector<std::string>* notes) {
    std::vector<std::string> ignored;
    try {
        return vehicle(json::parse(text), notes ? *notes : ignored);
    } catch (const ParseError& e) {
        if (error) *error = e.what;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

// The default wheel goes in before loading because a file that cannot be read or parsed leaves the
// wheel list alone; without it the list could be empty. The load result is not needed: a failed
// load has logged its line and leaves a catalog without vehicles.
VehicleCatalog::VehicleCatalog(Game& game) : game_(game) {
    wheels_.push_back(WheelModel{});
    loadFile(defaultPath());
}

std::string VehicleCatalog::defaultPath() {
    return dataPath("vehicles.json");
}

namespace {

// False means the file could not be opened. An empty file gives true with empty text, which
// parseCatalog then reports as invalid JSON.
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

// A failed load does not keep the previous vehicles: they are cleared whether the file is
// unreadable or its text unusable.
bool VehicleCatalog::loadFile(const std::string& path) {
    std::string text;
    if (!readText(path, text)) {
        game_.log().wf("vehicles: cannot read %s; no vehicles", path.c_str());
        vehicles_.clear();
        return false;
    }
    return loadFromString(text, path);
}

// `source` appears only in the log lines. A true result means the file had a vehicles list, not
// that each entry was accepted; it can still leave the catalog without vehicles.
bool VehicleCatalog::loadFromString(std::string_view text, std::string_view source) {
    std::vector<std::string> problems;
    const bool ok = parseCatalog(text, std::string(source), vehicles_, wheels_, problems);
    for (const std::string& p : problems) game_.log().warn(p);
    return ok;
}

// Parses into throwaway lists, so no catalog changes and no game is needed. Sharing readText and
// parseCatalog with loading keeps the lines the same as those a load would log.
std::vector<std::string> VehicleCatalog::check(const std::string& path) {
    std::vector<std::string> problems;
    std::string text;
    if (!readText(path, text)) {
        problems.push_back(printed("vehicles: cannot read %s; no vehicles", path));
        return problems;
    }
    std::vector<VehicleDefinition> vehicles;
    std::vector<WheelModel> wheels;
    parseCatalog(text, path, vehicles, wheels, problems);
    return problems;
}

// The pointer refers into the stored list and is valid until the next load. Ids are unique there,
// so the first match is the sole one.
const VehicleDefinition* VehicleCatalog::find(std::string_view id) const {
    for (const auto& v : vehicles_)
        if (v.id == id) return &v;
    return nullptr;
}

const WheelModel* VehicleCatalog::findWheelModel(std::string_view id) const {
    int i = wheelModelIndex(id);
    return i < 0 ? nullptr : &wheels_[size_t(i)];
}

// Wheel ids are not checked for duplicates on loading; when two looks share an id, the earlier one
// is found. The index changes meaning when another file is loaded.
int VehicleCatalog::wheelModelIndex(std::string_view id) const {
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (wheels_[i].id == id) return int(i);
    return -1;
}

}  // namespace gb
