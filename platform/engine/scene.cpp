/*
 * Keeps scene builders by name; adding a name again replaces its builder, and find() returns null
 * for an unknown one.
 */
#include "platform/engine/scene.h"

#include <map>

namespace gb {
namespace {
std::map<std::string, SceneBuilderFn, std::less<>>& registry() {
    // Created on first use, so registrations during static initialization find it ready.
    static std::map<std::string, SceneBuilderFn, std::less<>> r;
    return r;
}
}  // namespace

void SceneRegistry::add(std::string name, SceneBuilderFn build) {
    registry()[std::move(name)] = std::move(build);
}

const SceneBuilderFn* SceneRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}

}  // namespace gb
