// scenes/screen_layout.h — a screen's layout as data: data/ui/<Screen>.json names each widget by its path
// on the canvas and gives its anchor, position, size and style, so a builder only creates objects, wires
// them and sets fields.
//
//     {"widgets": {
//         "PlayButton": {"anchor": "top-left", "position": [420, -420], "size": [640, 200],
//                        "style": "primary", "font": 88},
//         "StorePanel/Card/OfferN": {"anchor": "center", "position": [-945, -90], "size": [290, 820],
//                                    "step": [315, 0]}}}
//
// "anchor" is a name (top-left, top, top-right, left, center, right, bottom-left, bottom, bottom-right,
// stretch) or [x, y] fractions of the parent; the pivot is the anchor unless "pivot" says otherwise (a
// stretched widget's "size" is added to its parent's). A repeated widget ("…N") gives the first one's place
// and a "step" to the next. "style" is a colour of the style module or "#rrggbb".
//
// A bad entry costs one log line naming the file and the key, and the widget gets a default rectangle in
// the middle of its parent (and the builder's colour and font); so does a key the file lacks. A missing or
// unreadable file is one line for the whole screen.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/ui/widget.h"

namespace gb {

class Log;

class ScreenLayout {
public:
    // The rectangle a widget gets when its entry is missing or bad.
    static RectLayout fallbackRect() { return RectLayout::centered({0, 0}, {480, 140}); }

    // Reads data/ui/<screen>.json.
    static ScreenLayout load(const std::string& screen, Log& log);
    // From a document already read; `file` names it in log lines.
    ScreenLayout(std::string file, const nlohmann::json& doc, Log& log);

    RectLayout rect(const std::string& key) const { return rect(key, 0); }
    // The `index`-th of a repeated widget: the first one's place plus `index` steps.
    RectLayout rect(const std::string& key, int index) const;
    // The entry's "style" colour, or `fallback`.
    Color color(const std::string& key, Color fallback) const;
    // The entry's "font" size (canvas units), or `fallback`.
    float font(const std::string& key, float fallback) const;
    // A top-level section other than "widgets" (numbers a builder lays out itself), or null.
    const nlohmann::json& section(const std::string& name) const;
    const std::string& file() const { return file_; }

private:
    struct Entry {
        RectLayout rect;
        Vec2 step{0, 0};
        bool hasColor = false;
        Color color;
        float font = 0;  // 0: none given
    };
    const Entry* find(const std::string& key) const;
    bool parse(const nlohmann::json& v, Entry& e, std::string& why) const;

    std::string file_;
    Log* log_;
    bool readable_ = false;
    nlohmann::json doc_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> bad_;               // reported while reading
    mutable std::set<std::string> reported_;  // missing keys already logged
};

}  // namespace gb
