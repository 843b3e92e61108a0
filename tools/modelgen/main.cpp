// tools/modelgen — writes the game's vehicle, robot, wheel and prop models (.glb) into a data folder.
//
//   modelgen [DATA_DIR]      (default: the source tree's data/)
//
// Reads DATA_DIR/vehicles.json for each vehicle's sizes and colours and writes DATA_DIR/models/:
// <id>.glb (the car), <id>_robot.glb (its robot, with the fold), wheel_<look>.glb and the props.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/modelgen/props.h"
#include "tools/modelgen/vehicles.h"

using namespace modelgen;
using nlohmann::json;

namespace {

// Reaches the robot builder as the time of the last key of its "Fold" animation.
constexpr float kFoldSeconds = 1.4f;  // the level's fold clip

// Accepts exactly "#" and six characters, so "#b8b8b8" is cut to "b8b8b8" and read as 0xb8b8b8. A
// missing key, a value that is no string, or a short form such as "#fff" gives `fallback`.
Color hexColor(const json& j, const char* key, Color fallback) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return fallback;
    const std::string s = j[key].get<std::string>();
    if (s.size() != 7 || s[0] != '#') return fallback;
    return Color::hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// The whole vector falls back unless the value is an array of exactly three entries; a partly
// given vector is not filled up.
Vec3 vec(const json& j, const char* key, Vec3 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return fallback;
    return {j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>()};
}

// The size is read back from disk, so it must come after the writing has succeeded. A failure is
// reported here and passed on, which lets the caller go on with the next model.
bool write(const ModelDesc& m, const std::filesystem::path& path) {
    std::string error;
    if (!writeGlb(m, path.string(), &error)) {
        std::fprintf(stderr, "modelgen: %s\n", error.c_str());
        return false;
    }
    std::printf("modelgen: %s (%ju bytes)\n", path.string().c_str(),
                static_cast<uintmax_t>(std::filesystem::file_size(path)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : GEARBOLT_SOURCE_DIR "/data";
    std::ifstream in(data / "vehicles.json");
    // Exceptions are turned off, so a missing file or broken JSON comes back as a discarded value
    // and takes the error path below.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("vehicles")) {
        std::fprintf(stderr, "modelgen: cannot read %s\n", (data / "vehicles.json").string().c_str());
        return 1;
    }
    const std::filesystem::path out = data / "models";
    std::filesystem::create_directories(out);
    // Collects failures without stopping: one bad vehicle still leaves the other models written,
    // but the exit code becomes 1.
    bool ok = true;
    // Filled before the vehicles are handled, because each robot carries its own wheels and needs
    // the look of its wheel model.
    std::vector<WheelLook> looks;
    for (const json& w : doc.value("wheelModels", json::array())) {
        WheelLook l;
        l.id = w.value("id", "stock");
        l.rim = hexColor(w, "rimColor", Color::hex(0xb8b8b8));
        l.tyre = hexColor(w, "tyreColor", Color::hex(0x1c1c1c));
        l.spokes = w.value("spokes", 5);
        l.rimShare = w.value("rimShare", 0.62f);
        looks.push_back(l);
        ModelDesc m;
        buildWheelModel(l, m);
        ok &= write(m, out / ("wheel_" + l.id + ".glb"));
    }
    // Guarantees at least one entry, which `looks.front()` below depends on.
    if (looks.empty()) looks.push_back({"stock", Color::hex(0xb8b8b8), Color::hex(0x1c1c1c), 5, 0.62f});
    for (const json& e : doc["vehicles"]) {
        VehicleSizes v;
        v.id = e.value("id", "");
        const json paint = e.value("paint", json::object());
        v.body = hexColor(paint, "body", Color::hex(0x888888));
        v.accent = hexColor(paint, "accent", Color::hex(0x333333));
        v.wheels = hexColor(paint, "wheels", Color::hex(0x222222));
        const json h = e.value("handling", json::object());
        v.colliderCenter = vec(h, "colliderCenter", {0, 0.35f, 0});
        v.colliderSize = vec(h, "colliderSize", {1.8f, 0.9f, 4.2f});
        const json w = e.value("wheels", json::object());
        v.wheelRadius = w.value("radius", 0.34f);
        v.wheelWidth = w.value("width", 0.24f);
        v.frontAxle = w.value("frontAxle", 1.35f);
        v.rearAxle = w.value("rearAxle", -1.3f);
        v.track = w.value("track", 1.6f);
        v.wheelY = w.value("height", 0.05f);
        v.wheelModel = w.value("model", "stock");
        // An unknown wheel model falls back to the first look. The loop does not stop at a match,
        // so of two looks with the same id the later one wins.
        WheelLook look = looks.front();
        for (const WheelLook& l : looks)
            if (l.id == v.wheelModel) look = l;
        ModelDesc car, robot;
        // Both builders look the shape up by vehicle id. An id without a shape writes neither
        // file, marks the run as failed and moves on to the next vehicle.
        if (!buildCarModel(v, car) || !buildRobotModel(v, look, kFoldSeconds, robot)) {
            std::fprintf(stderr, "modelgen: no shape for vehicle \"%s\"; skipped\n", v.id.c_str());
            ok = false;
            continue;
        }
        ok &= write(car, out / (v.id + ".glb"));
        ok &= write(robot, out / (v.id + "_robot.glb"));
    }
    for (PropModel& p : buildProps()) ok &= write(p.model, out / (p.name + ".glb"));
    return ok ? 0 : 1;
}
