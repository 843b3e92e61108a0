/*
 * Reads the rectangles, colours and font sizes of a screen's widgets from a JSON file and answers
 * lookups by widget key. The constructor parses every widget once, keeping good ones as entries
 * and remembering the keys of bad ones. rect, color and font all go through find, and a missing or
 * bad key gives a fallback instead of an error, so a faulty file still yields a usable screen.
 * Problems go to the log.
 */
#include "scenes/screen_layout.h"

#include <cmath>

#include "core/data_json.h"
#include "platform/engine/log.h"
#include "scenes/style.h"

namespace gb {

using nlohmann::json;

namespace {

constexpr float kMaxCoordinate = 10000;  // canvas units: anything beyond is a typo
constexpr float kMaxFont = 400;

struct NamedAnchor {
    const char* name;
    Vec2 at;
};
constexpr NamedAnchor kAnchors[] = {
    {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
};

// Accepts exactly two finite numbers within plus or minus `limit`, and leaves `out` untouched
// otherwise. With a limit of 10000, [0, 12000] is refused.
bool pair(const json& v, Vec2& out, float limit) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const float x = v[0].get<float>(), y = v[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) return false;
    out = {x, y};
    return true;
}

// Needed besides pair, whose limit of 1 still lets negative values such as -0.5 through.
bool fraction(Vec2 v) {
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace

ScreenLayout ScreenLayout::load(const std::string& screen, Log& log) {
    const std::string file = "ui/" + screen + ".json";
    return ScreenLayout(file, loadDataJson(file, log), log);
}

// Keeps a pointer to `log` for later lookups, so the log must outlive the layout.
ScreenLayout::ScreenLayout(std::string file, const json& doc, Log& log) : file_(std::move(file)), log_(&log) {
    if (doc.is_null()) return;  // already reported by the reader
    if (!doc.is_object() || !doc.contains("widgets") || !doc["widgets"].is_object()) {
        log.f("%s: no \"widgets\" object; every widget gets a default rectangle", file_.c_str());
        return;
    }
    // Set only once the widgets object is known to exist. While it is false, find stays silent, so
    // an unreadable file does not add a line for each widget.
    readable_ = true;
    doc_ = doc;
    for (const auto& [key, v] : doc["widgets"].items()) {
        Entry e;
        std::string why;
        // A failed parse can leave `e` half filled, so it is stored only on success.
        if (parse(v, e, why)) {
            entries_[key] = e;
        } else {
            bad_.insert(key);
            log.f("%s: %s: %s; using a default rectangle", file_.c_str(), key.c_str(), why.c_str());
        }
    }
}

// Stops at the first problem, with the reason in `why`; the comma in each failing return assigns
// the text and then yields false. The anchor is handled first because it creates the rectangle
// that pivot, position and size then overwrite.
bool ScreenLayout::parse(const json& v, Entry& e, std::string& why) const {
    if (!v.is_object()) return why = "not an object", false;
    bool stretch = false;
    Vec2 anchor;
    if (!v.contains("anchor")) return why = "no anchor", false;
    const json& a = v["anchor"];
    if (a.is_string()) {
        const std::string name = a.get<std::string>();
        bool known = name == "stretch";
        stretch = known;
        for (const NamedAnchor& n : kAnchors)
            if (name == n.name) anchor = n.at, known = true;
        if (!known) return why = "unknown anchor \"" + name + "\"", false;
    } else if (!pair(a, anchor, 1) || !fraction(anchor)) {
        return why = "anchor is neither a name nor two fractions", false;
    }
    e.rect = stretch ? RectLayout::stretch() : RectLayout::at(anchor, {0, 0}, {0, 0});
    if (v.contains("pivot") && (!pair(v["pivot"], e.rect.pivot, 1) || !fraction(e.rect.pivot)))
        return why = "pivot is not two fractions", false;
    if (v.contains("position") && !pair(v["position"], e.rect.position, kMaxCoordinate))
        return why = "position is not two numbers", false;
    if (v.contains("size")) {
        if (!pair(v["size"], e.rect.size, kMaxCoordinate)) return why = "size is not two numbers", false;
    } else if (!stretch) {
        return why = "no size", false;
    }
    // A stretched widget may omit its size or give zero or negative numbers; any other needs both
    // sides above zero.
    if (!stretch && (e.rect.size.x <= 0 || e.rect.size.y <= 0)) return why = "size is not positive", false;
    if (v.contains("step") && !pair(v["step"], e.step, kMaxCoordinate))
        return why = "step is not two numbers", false;
    if (v.contains("style")) {
        const json& s = v["style"];
        // A named style is tried first and a hex colour only if no name matches; either one writes
        // e.color.
        if (!s.is_string() || !(style::colorNamed(s.get<std::string>(), e.color) ||
                                parseHexColor(s.get<std::string>(), e.color)))
            return why = "unknown style " + s.dump(), false;
        e.hasColor = true;
    }
    if (v.contains("font")) {
        const json& f = v["font"];
        // Zero is refused here, and font() takes only a value above zero as a size that was given.
        if (!f.is_number() || !(f.get<float>() > 0 && f.get<float>() <= kMaxFont))
            return why = "font is not a size in canvas units", false;
        e.font = f.get<float>();
    }
    return true;
}

const ScreenLayout::Entry* ScreenLayout::find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) return &it->second;
    // Bad keys were already logged by the constructor. The insert comes last and succeeds only the
    // first time, so a key looked up every frame is reported once.
    if (readable_ && !bad_.count(key) && reported_.insert(key).second)
        log_->f("%s: no entry for %s; using a default rectangle", file_.c_str(), key.c_str());
    return nullptr;
}

RectLayout ScreenLayout::rect(const std::string& key, int index) const {
    const Entry* e = find(key);
    if (!e) return fallbackRect();
    RectLayout r = e->rect;
    // Lays out repeated widgets from one entry: position (0, -100) with step (0, -90) puts index 2
    // at (0, -280). Index 0 is the entry's own place.
    r.position = r.position + e->step * static_cast<float>(index);
    return r;
}

Color ScreenLayout::color(const std::string& key, Color fallback) const {
    const Entry* e = find(key);
    return e && e->hasColor ? e->color : fallback;
}

float ScreenLayout::font(const std::string& key, float fallback) const {
    const Entry* e = find(key);
    return e && e->font > 0 ? e->font : fallback;
}

// Returns a reference, either into this layout's document, valid only as long as the layout, or to
// a shared null value when the section is absent. Callers must therefore expect null.
const json& ScreenLayout::section(const std::string& name) const {
    static const json none;
    return readable_ && doc_.contains(name) ? doc_[name] : none;
}

}  // namespace gb
