// platform/engine/names.h — interned names: operation and field names become small integers once, at
// registration, so a call by name is an index, not a string compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gb {

struct Name {
    uint32_t id = 0;  // 0 is the empty name
    constexpr bool operator==(const Name&) const = default;
    explicit operator bool() const { return id != 0; }
};

Name intern(std::string_view text);  // same text, same id, for the whole process
const std::string& text(Name name);  // the text behind an id

}  // namespace gb
