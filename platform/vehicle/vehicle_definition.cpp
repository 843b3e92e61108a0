#include "platform/vehicle/vehicle_definition.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/data_path.h"

namespace gb {

using nlohmann::json;

namespace {

struct ParseError {
    std::string what;
};

float num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    return v.get<float>();
}

bool flag(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_boolean()) throw ParseError{std::string("\"") + key + "\" is not true or false"};
    return v.get<bool>();
}

Vec3 vec3(const json& j, const char* key, Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ParseError{std::string("\"") + key + "\" is not three numbers"};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// An optional sub-object of an entry ("handling", "wheels", ...); empty when absent.
json section(const json& j, const char* key) {
    json s = j.value(key, json::object());
    if (!s.is_object()) throw ParseError{"\"" + std::string(key) + "\" is not an object"};
    return s;
}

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

AxleDefinition axle(const json& j, const char* key, AxleDefinition a) {
    if (!j.contains(key)) return a;
    const json& x = j.at(key);
    if (!x.is_object()) throw ParseError{std::string("\"") + key + "\" is not an object"};
    a.suspensionDistance = num(x, "suspensionDistance", a.suspensionDistance);
    a.spring = num(x, "spring", a.spring);
    a.damper = num(x, "damper", a.damper);
    a.targetPosition = num(x, "targetPosition", a.targetPosition);
    a.camber = num(x, "camber", a.camber);
    if (!(a.suspensionDistance > 0) || !(a.spring > 0) || a.damper < 0)
        throw ParseError{std::string("\"") + key + "\" needs a positive travel and spring"};
    return a;
}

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
    p.emissive = flag(j, "emissive", p.role == "headlight" || p.role == "taillight");
    if (!(p.size.x > 0 && p.size.y > 0 && p.size.z > 0)) throw ParseError{"a part's size must be positive"};
    return p;
}

VehicleDefinition vehicle(const json& j) {
    if (!j.is_object()) throw ParseError{"an entry is not an object"};
    VehicleDefinition d;
    if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
        throw ParseError{"no \"id\""};
    d.id = j["id"].get<std::string>();
    for (char c : d.id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            throw ParseError{"\"id\" may hold letters, digits, '_' and '-' only"};
    d.name = j.value("name", d.id);
    if (j.contains("price")) {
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
    d.mass = num(h, "mass", d.mass);
    d.centerOfMass = vec3(h, "centerOfMass", d.centerOfMass);
    d.colliderCenter = vec3(h, "colliderCenter", d.colliderCenter);
    d.colliderSize = vec3(h, "colliderSize", d.colliderSize);
    d.maxSpeed = num(h, "maxSpeed", d.maxSpeed);
    d.maxEngineTorque = num(h, "maxEngineTorque", d.maxEngineTorque);
    d.brakeTorque = num(h, "brakeTorque", d.brakeTorque);
    d.handbrakeTorque = num(h, "handbrakeTorque", d.handbrakeTorque);
    d.driveType = int(num(h, "driveType", float(d.driveType)));
    d.minEngineRPM = num(h, "minEngineRPM", d.minEngineRPM);
    d.maxEngineRPM = num(h, "maxEngineRPM", d.maxEngineRPM);
    if (h.contains("torqueCurve")) {
        const json& tc = h["torqueCurve"];
        if (!tc.is_array() || tc.empty()) throw ParseError{"\"torqueCurve\" is not a list of [rpm, share]"};
        d.torqueCurve.clear();
        for (const json& p : tc) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw ParseError{"\"torqueCurve\" is not a list of [rpm, share]"};
            d.torqueCurve.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    if (h.contains("gears")) {
        const json& g = h["gears"];
        if (!g.is_array() || g.empty()) throw ParseError{"\"gears\" is not a list of ratios"};
        d.gearRatios.clear();
        for (const json& r : g) {
            if (!r.is_number() || !(r.get<float>() > 0))
                throw ParseError{"\"gears\" holds a ratio that is not positive"};
            d.gearRatios.push_back(r.get<float>());
        }
    }
    d.reverseRatio = num(h, "reverseGear", d.reverseRatio);
    d.finalDrive = num(h, "finalDrive", d.finalDrive);
    d.gearShiftingThreshold = num(h, "gearShiftingThreshold", d.gearShiftingThreshold);
    d.clutchThreshold = num(h, "clutchThreshold", d.clutchThreshold);
    d.steerAngle = num(h, "steerAngle", d.steerAngle);
    d.highSpeedSteerAngle = num(h, "highSpeedSteerAngle", d.highSpeedSteerAngle);
    d.ABS = flag(h, "ABS", d.ABS);
    d.ESP = flag(h, "ESP", d.ESP);
    d.TCS = flag(h, "TCS", d.TCS);
    d.steeringHelper = flag(h, "steeringHelper", d.steeringHelper);
    d.steeringHelperStrength = num(h, "steeringHelperStrength", d.steeringHelperStrength);
    d.counterSteering = flag(h, "counterSteering", d.counterSteering);
    d.steeringSensitivity = flag(h, "steeringSensitivity", d.steeringSensitivity);
    d.turbo = flag(h, "turbo", d.turbo);
    d.nos = flag(h, "nos", d.nos);
    d.revLimiter = flag(h, "revLimiter", d.revLimiter);
    d.clutchMargin = flag(h, "clutchMargin", d.clutchMargin);
    d.useExhaustFlame = flag(h, "useExhaustFlame", d.useExhaustFlame);
    d.smokeColor = color(h, "smokeColor", d.smokeColor);
    d.headlightColor = color(h, "headlightColor", d.headlightColor);
    d.front = axle(h, "front", d.front);
    d.rear = axle(h, "rear", d.rear);
    if (!(d.mass > 0)) throw ParseError{"\"mass\" must be positive"};
    if (!(d.maxSpeed > 0) || !(d.maxEngineTorque > 0) || d.brakeTorque < 0)
        throw ParseError{
            "\"maxSpeed\" and \"maxEngineTorque\" must be positive, \"brakeTorque\" not negative"};
    if (d.driveType < 0 || d.driveType > 2) throw ParseError{"\"driveType\" must be 0, 1 or 2"};
    if (!(d.maxEngineRPM > d.minEngineRPM) || !(d.minEngineRPM > 0))
        throw ParseError{"\"maxEngineRPM\" must lie above a positive \"minEngineRPM\""};
    if (!(d.colliderSize.x > 0 && d.colliderSize.y > 0 && d.colliderSize.z > 0))
        throw ParseError{"\"colliderSize\" must be positive"};

    const json w = section(j, "wheels");
    d.wheelRadius = num(w, "radius", d.wheelRadius);
    d.wheelWidth = num(w, "width", d.wheelWidth);
    d.wheelMass = num(w, "mass", d.wheelMass);
    d.frontAxleZ = num(w, "frontAxle", d.frontAxleZ);
    d.rearAxleZ = num(w, "rearAxle", d.rearAxleZ);
    d.track = num(w, "track", d.track);
    d.wheelY = num(w, "height", d.wheelY);
    d.wheelModel = w.value("model", d.wheelModel);
    if (!(d.wheelRadius > 0) || !(d.wheelWidth > 0) || !(d.track > 0) || !(d.frontAxleZ > d.rearAxleZ))
        throw ParseError{
            "\"wheels\" needs a positive radius, width and track, and the front axle ahead of the rear"};

    const json m = section(j, "model");
    if (m.contains("parts")) {
        if (!m["parts"].is_array()) throw ParseError{"\"model.parts\" is not a list"};
        for (const json& p : m["parts"]) d.parts.push_back(primitive(p));
    }
    return d;
}

WheelModel wheelModel(const json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string())
        throw ParseError{"a wheel model has no \"id\""};
    WheelModel w;
    w.id = j["id"].get<std::string>();
    w.rim = color(j, "rimColor", w.rim);
    w.tyre = color(j, "tyreColor", w.tyre);
    w.spokes = int(num(j, "spokes", float(w.spokes)));
    w.rimShare = num(j, "rimShare", w.rimShare);
    if (w.spokes < 0 || w.spokes > 16 || !(w.rimShare > 0 && w.rimShare < 1))
        throw ParseError{"wheel model \"" + w.id + "\" needs 0 … 16 spokes and a rim share between 0 and 1"};
    return w;
}

}  // namespace

std::optional<VehicleDefinition> parseVehicleDefinition(std::string_view text, std::string* error) {
    try {
        return vehicle(json::parse(text));
    } catch (const ParseError& e) {
        if (error) *error = e.what;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

VehicleCatalog::VehicleCatalog(Game& game) : game_(game) {
    wheels_.push_back(WheelModel{});
    loadFile(defaultPath());
}

std::string VehicleCatalog::defaultPath() {
    return dataPath("vehicles.json");
}

bool VehicleCatalog::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        game_.log().wf("vehicles: cannot read %s; no vehicles", path.c_str());
        vehicles_.clear();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadFromString(ss.str(), path);
}

bool VehicleCatalog::loadFromString(std::string_view text, std::string_view source) {
    const std::string src(source);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        game_.log().f("vehicles: %s is not valid JSON (%s); no vehicles", src.c_str(), e.what());
        vehicles_.clear();
        return false;
    }
    if (!root.is_object() || !root.contains("vehicles") || !root["vehicles"].is_array()) {
        game_.log().f("vehicles: %s has no \"vehicles\" list; no vehicles", src.c_str());
        vehicles_.clear();
        return false;
    }
    wheels_.clear();
    if (root.contains("wheelModels") && root["wheelModels"].is_array()) {
        for (const json& w : root["wheelModels"]) {
            try {
                wheels_.push_back(wheelModel(w));
            } catch (const ParseError& e) {
                game_.log().f("vehicles: %s: a wheel model is left out: %s", src.c_str(), e.what.c_str());
            } catch (const json::exception& e) {
                game_.log().f("vehicles: %s: a wheel model is left out: %s", src.c_str(), e.what());
            }
        }
    }
    if (wheels_.empty()) wheels_.push_back(WheelModel{});
    vehicles_.clear();
    size_t index = 0;
    for (const json& v : root["vehicles"]) {
        ++index;
        try {
            VehicleDefinition d = vehicle(v);
            if (find(d.id)) throw ParseError{"a second vehicle with the id \"" + d.id + "\""};
            vehicles_.push_back(std::move(d));
        } catch (const ParseError& e) {
            game_.log().f("vehicles: %s: entry %zu is left out: %s", src.c_str(), index, e.what.c_str());
        } catch (const json::exception& e) {
            game_.log().f("vehicles: %s: entry %zu is left out: %s", src.c_str(), index, e.what());
        }
    }
    return true;
}

const VehicleDefinition* VehicleCatalog::find(std::string_view id) const {
    for (const auto& v : vehicles_)
        if (v.id == id) return &v;
    return nullptr;
}

const WheelModel* VehicleCatalog::findWheelModel(std::string_view id) const {
    int i = wheelModelIndex(id);
    return i < 0 ? nullptr : &wheels_[size_t(i)];
}

int VehicleCatalog::wheelModelIndex(std::string_view id) const {
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (wheels_[i].id == id) return int(i);
    return -1;
}

}  // namespace gb
