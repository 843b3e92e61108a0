/*
 * Holds the by-name tables of component classes and converts arguments for calls through them.
 * Each ClassInfo keeps its operations, fields and shared fields in vectors searched in order, and
 * a global map leads from class name to ClassInfo. Callers find an operation, convert the argument
 * to its kind, then call it.
 */
#include "platform/engine/class_info.h"

#include <map>

namespace gb {

// Widens but does not narrow numbers: int 3 becomes 3.0 for Float, while 3.5 is refused for Int.
// None accepts and drops whatever was passed. On false, out is left untouched.
bool convertArg(const Arg& in, ArgKind kind, Arg& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) return out = *i, true;
            if (auto* b = std::get_if<bool>(&in)) return out = int(*b), true;
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) return out = *f, true;
            if (auto* i = std::get_if<int>(&in)) return out = float(*i), true;
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
            if (auto* i = std::get_if<int>(&in)) return out = (*i != 0), true;
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
            if (auto* i = std::get_if<int>(&in)) return out = std::to_string(*i), true;
            if (auto* f = std::get_if<float>(&in)) return out = formatReal(*f), true;
            if (auto* b = std::get_if<bool>(&in)) return out = std::string(*b ? "true" : "false"), true;
            return false;
    }
    return false;
}

void ClassInfo::add(std::string_view name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
    Name n = intern(name);
    // A repeated name replaces the earlier operation in place, so names stay unique within a
    // class.
    for (auto& o : ops_)
        if (o.name == n) {
            o.arg = kind;
            o.call = std::move(call);
            return;
        }
    ops_.push_back({n, kind, std::move(call)});
}

// Entries already present win over the base's. Call it after the class registers its own fields,
// since those are appended unchecked and findField returns the first match.
void ClassInfo::inherit(const ClassInfo& base) {
    for (const auto& o : base.ops_)
        if (!findOp(o.name)) ops_.push_back(o);
    for (const auto& f : base.fields_)
        if (!findField(f.name)) fields_.push_back(f);
    for (const auto& s : base.shared_)
        if (!findShared(s.name)) shared_.push_back(s);
}

// The pointer leads into the vector, so adding operations later can invalidate it.
const OpInfo* ClassInfo::findOp(Name n) const {
    for (const auto& o : ops_)
        if (o.name == n) return &o;
    return nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view n) const {
    for (const auto& f : fields_)
        if (f.name == n) return &f;
    return nullptr;
}

const SharedFieldInfo* ClassInfo::findShared(std::string_view n) const {
    for (const auto& f : shared_)
        if (f.name == n) return &f;
    return nullptr;
}

namespace {
// Built on first use, so it is ready even if a class registers during static initialisation.
std::map<std::string, const ClassInfo*, std::less<>>& classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> m;
    return m;
}
}  // namespace

const ClassInfo* ClassInfo::byName(std::string_view name) {
    auto& m = classes();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Keeps the address, not a copy, so info must outlive the map.
void ClassInfo::record(const ClassInfo& info) {
    classes()[info.name()] = &info;
}

}  // namespace gb
