/*
 * Gives each distinct string a small id, its index in a process-wide table that only grows.
 */
#include "platform/engine/names.h"

#include <deque>
#include <unordered_map>

namespace gb {
namespace {
struct Table {
    // A deque leaves its strings in place as it grows, which the map needs because its keys view
    // them.
    std::deque<std::string> texts{""};
    std::unordered_map<std::string_view, uint32_t> ids{{texts.front(), 0}};
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Name intern(std::string_view s) {
    Table& t = table();
    if (auto it = t.ids.find(s); it != t.ids.end()) return Name{it->second};
    t.texts.emplace_back(s);
    uint32_t id = static_cast<uint32_t>(t.texts.size() - 1);
    t.ids.emplace(t.texts.back(), id);
    return Name{id};
}

const std::string& text(Name n) {
    Table& t = table();
    return n.id < t.texts.size() ? t.texts[n.id] : t.texts.front();
}

}  // namespace gb
