/*
 * Reads the paint colours from data and puts a player's stored choice on a vehicle model. Reading
 * collects its problems as lines, which are either logged or returned by the data check. Painting
 * turns a stored index into a palette colour and sets it on the parts whose role matches.
 */
#include "settings/paint.h"

#include "core/data_json.h"
#include "frontend/garage_vehicles.h"
#include "platform/engine/object.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_part.h"
#include "settings/stored_settings.h"

namespace gb {

PaintPalette readPaintPalette(std::vector<std::string>& problems) {
    PaintPalette p;
    nlohmann::json doc = readDataJson("paint.json", problems);
    // A null document adds no line here; it goes on to the built-in palettes.
    if (!doc.is_null() && !doc.is_object()) {
        problems.push_back(std::string("paint.json: the file holds ") + doc.type_name() +
                           ", not an object; the built-in palettes are used");
        doc = nullptr;
    }
    auto read = [&](const char* key, std::vector<Color>& out) {
        if (!doc.is_object() || !doc.contains(key)) return;
        const nlohmann::json& list = doc[key];
        if (!list.is_array()) {
            problems.push_back(std::string("paint.json: ") + key +
                               " is not a list of \"#rrggbb\" colours; the built-in palette is used");
            return;
        }
        // A bad entry is dropped, which moves later colours down: in a list of red, a bad entry
        // and blue, blue becomes index 1. Stored choices are indexes into this shortened list.
        for (size_t i = 0; i < list.size(); ++i) {
            Color c;
            if (list[i].is_string() && parseHexColor(list[i].get<std::string>(), c))
                out.push_back(c);
            else
                problems.push_back(std::string("paint.json: ") + key + "[" + std::to_string(i) +
                                   "] is not a \"#rrggbb\" colour; it is left out");
        }
        // An empty list in the file also gets the built-in palette, but without a message.
        if (out.empty() && !list.empty())
            problems.push_back(std::string("paint.json: ") + key +
                               " holds no usable colour; the built-in palette is used");
    };
    read("body", p.body);
    read("wheels", p.wheels);
    // Each list falls back separately, so good body colours survive bad wheel colours, and neither
    // palette is returned empty.
    if (p.body.empty()) p.body = {Color::hex(0xd62828), Color::hex(0x1f6fd1), Color::hex(0xf1f1f1)};
    if (p.wheels.empty()) p.wheels = {Color::hex(0xc0c0c0), Color::hex(0x222222)};
    return p;
}

PaintPalette loadPaintPalette(Log& log) {
    std::vector<std::string> problems;
    PaintPalette p = readPaintPalette(problems);
    logProblems(log, problems);
    return p;
}

// Runs the same reader as loading does and drops the palette, so the check and the log cannot
// disagree.
std::vector<std::string> checkPaintData() {
    std::vector<std::string> problems;
    (void)readPaintPalette(problems);
    return problems;
}

// Parts whose role is not in the list keep their colour.
static void paintRoles(Object& model, std::initializer_list<std::string_view> roles, Color color) {
    std::vector<VehiclePart*> parts;
    model.getAllInChildren(parts, true);
    for (VehiclePart* p : parts)
        for (std::string_view r : roles)
            if (p->primitive.role == r) p->setColor(color);
}

void paintBody(Object& model, Color color) {
    paintRoles(model, {"body"}, color);
}

void paintWheels(Object& model, Color color) {
    paintRoles(model, {"rim", "spoke"}, color);
}

void applyStoredPaint(Object& model, int vehicle, const ProgressStore& store, const PaintPalette& palette) {
    // -1 stands for no stored choice and fails the range test. With three body colours, 0 to 2
    // paint the car and 3 leaves it as built, which covers a palette that has since become
    // shorter.
    const int body = store.getInt(keys::bodyColor(vehicle), -1);
    if (body >= 0 && static_cast<size_t>(body) < palette.body.size())
        paintBody(model, palette.body[static_cast<size_t>(body)]);
    // Checked apart from the body, so one choice can apply without the other.
    const int wheels = store.getInt(keys::wheelColor(vehicle), -1);
    if (wheels >= 0 && static_cast<size_t>(wheels) < palette.wheels.size())
        paintWheels(model, palette.wheels[static_cast<size_t>(wheels)]);
}

}  // namespace gb
