#include "frontend/garage_vehicles.h"

#include "core/data_json.h"
#include "platform/engine/log.h"

namespace gb {

using nlohmann::json;

bool parseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        rgb = rgb * 16 + d;
    }
    out = Color::hex(rgb);
    return true;
}

static bool readVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const json& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

static bool readShape(const std::string& s, Primitive& out) {
    static const std::pair<const char*, Primitive> kShapes[] = {{"box", Primitive::Box},
                                                                {"wedge", Primitive::Wedge},
                                                                {"cylinder", Primitive::Cylinder},
                                                                {"sphere", Primitive::Sphere},
                                                                {"capsule", Primitive::Capsule}};
    for (auto& [name, p] : kShapes)
        if (s == name) return out = p, true;
    return false;
}

static GarageVehicle defaultVehicle(int number) {
    GarageVehicle v;
    v.name = "Vehicle " + std::to_string(number);
    v.price = number == 1 ? 0 : 1000 * (number - 1);
    v.parts = {{Primitive::Box, {2.0f, 0.8f, 4.2f}, {0, 0.8f, 0}, {}, "body"},
               {Primitive::Box, {1.7f, 0.6f, 2.0f}, {0, 1.5f, -0.3f}, {}, "glass"}};
    return v;
}

static GarageVehicle readVehicle(const json& j, int number, Log& log) {
    GarageVehicle v = defaultVehicle(number);
    if (!j.is_object()) {
        log.f("garage.json: vehicle %d is not an object; using a plain one", number);
        return v;
    }
    if (j.contains("name") && j["name"].is_string()) v.name = j["name"].get<std::string>();
    if (j.contains("price") && j["price"].is_number_integer()) {
        long long p = j["price"].get<long long>();
        if (p < 0 || p > 1'000'000'000) {
            log.f("garage.json: vehicle %d has an unusable price; using %d", number, v.price);
        } else {
            v.price = static_cast<int>(p);
        }
    }
    if (j.contains("colors") && j["colors"].is_object()) {
        const json& c = j["colors"];
        auto color = [&](const char* key, Color& out) {
            if (c.contains(key) && c[key].is_string() && !parseHexColor(c[key].get<std::string>(), out))
                log.f("garage.json: vehicle %d has a bad %s colour", number, key);
        };
        color("body", v.body);
        color("accent", v.accent);
        color("wheels", v.wheels);
    }
    if (j.contains("parts") && j["parts"].is_array()) {
        std::vector<VehiclePart> parts;
        for (const json& p : j["parts"]) {
            VehiclePart part;
            bool ok = p.is_object() && p.contains("shape") && p["shape"].is_string() &&
                      readShape(p["shape"].get<std::string>(), part.shape) && p.contains("size") &&
                      readVec3(p["size"], part.size) && p.contains("pos") &&
                      readVec3(p["pos"], part.position);
            if (ok && p.contains("rot")) ok = readVec3(p["rot"], part.rotation);
            if (ok && p.contains("paint") && p["paint"].is_string())
                part.paint = p["paint"].get<std::string>();
            if (!ok) {
                log.f("garage.json: vehicle %d has a part it cannot read; skipped", number);
                continue;
            }
            parts.push_back(part);
        }
        if (!parts.empty()) v.parts = std::move(parts);
    }
    if (j.contains("wheels") && j["wheels"].is_object()) {
        const json& w = j["wheels"];
        auto num = [&](const char* key, float& out) {
            if (w.contains(key) && w[key].is_number() && w[key].get<float>() > 0) out = w[key].get<float>();
        };
        num("diameter", v.wheelSet.diameter);
        num("width", v.wheelSet.width);
        num("x", v.wheelSet.x);
        num("y", v.wheelSet.y);
        if (w.contains("z") && w["z"].is_array()) {
            std::vector<float> z;
            for (const json& e : w["z"])
                if (e.is_number()) z.push_back(e.get<float>());
            if (!z.empty()) v.wheelSet.z = std::move(z);
        }
    }
    return v;
}

std::vector<GarageVehicle> loadGarageVehicles(Log& log) {
    json doc = loadDataJson("garage.json", log);
    const json* list = nullptr;
    if (doc.is_object() && doc.contains("vehicles") && doc["vehicles"].is_array())
        list = &doc["vehicles"];
    else if (!doc.is_null())
        log.line("garage.json: no \"vehicles\" list; using plain vehicles");
    std::vector<GarageVehicle> out;
    for (int n = 1; n <= kGarageVehicleCount; ++n) {
        if (list && static_cast<size_t>(n) <= list->size())
            out.push_back(readVehicle((*list)[static_cast<size_t>(n - 1)], n, log));
        else
            out.push_back(defaultVehicle(n));
    }
    if (list && list->size() != static_cast<size_t>(kGarageVehicleCount))
        log.f("garage.json: %zu vehicles listed; the garage shows %d", list->size(), kGarageVehicleCount);
    return out;
}

std::vector<int> garagePrices(const std::vector<GarageVehicle>& vehicles) {
    std::vector<int> prices;
    for (size_t i = 1; i < vehicles.size(); ++i) prices.push_back(vehicles[i].price);
    return prices;
}

}  // namespace gb
