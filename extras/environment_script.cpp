#include "extras/environment_script.h"

#include <algorithm>
#include <vector>

namespace gb {

namespace {

bool isAncestorOrSelf(const Object& a, const Object& o) {
    return &a == &o || o.isDescendantOf(&a);
}

// Whether copying `tmpl` (with `path` the templates already being copied) would never end.
bool copiesForever(const Object& tmpl, std::vector<const Object*>& path) {
    if (std::find(path.begin(), path.end(), &tmpl) != path.end()) return true;
    path.push_back(&tmpl);
    std::vector<environmentScript*> inner;
    tmpl.getAllInChildren(inner, true);
    for (environmentScript* s : inner) {
        const Object* next = s->env.get();
        if (!next) continue;
        // A copy of the script copies its own ancestor: the copy holds the script again.
        if (isAncestorOrSelf(*next, s->object()) || copiesForever(*next, path)) return true;
    }
    path.pop_back();
    return false;
}

}  // namespace

void environmentScript::describe(ClassInfo&) {}

void environmentScript::remapRefs(const CloneMap& map) {
    env = map.map(env.get());
}

void environmentScript::Awake() {
    Object* t = env.get();
    if (!t) return;
    std::vector<const Object*> path;
    if (isAncestorOrSelf(*t, object()) || copiesForever(*t, path)) {
        game().log().f("environmentScript: %s copies itself without end; no copy made", t->name().c_str());
        return;
    }
    copy_ = game().instantiate(*t, t->position(), t->rotation());
}

}  // namespace gb
