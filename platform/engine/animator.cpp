/*
 * Plays one named clip at a time on game time. setBool starts a clip when a parameter changes,
 * play starts one directly, and Update advances it until it loops or ends, then calls the clip's
 * end operation on the object's components.
 */
#include "platform/engine/animator.h"

#include "platform/engine/game.h"

namespace gb {

void Animator::describe(ClassInfo& c) {
    c.reading<Animator>("clip", [](const Animator& a) { return Value::of(a.clipName()); });
}

const AnimationClip* Animator::find(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::setBool(std::string_view param, bool value) {
    auto it = params_.find(param);
    bool old = it != params_.end() && it->second;
    params_[std::string(param)] = value;
    // A parameter never set counts as false, so setting it to false first starts nothing, and
    // repeating a value does not restart its clip.
    if (old == value) return;
    for (const auto& c : clips)
        if (c.param == param && c.when == value) {
            play(c.name);
            break;
        }
}

bool Animator::getBool(std::string_view param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second;
}

void Animator::play(std::string_view clip) {
    // An unknown name leaves the current clip running.
    if (!find(clip)) {
        game().log().f("Animator on %s has no animation %.*s", object().name().c_str(), int(clip.size()),
                       clip.data());
        return;
    }
    current_ = std::string(clip);
    time_ = 0;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = find(current_);
    return c && c->length > 0 ? clamp01(time_ / c->length) : 0.f;
}

void Animator::Update() {
    if (current_.empty()) return;
    const AnimationClip* c = find(current_);
    if (!c) {
        current_.clear();
        return;
    }
    time_ += game().time().deltaTime * speed;
    if (time_ < c->length) return;
    if (c->loop) {
        // Keeping the remainder holds the loop in time: 1.05 s into a 1 s clip continues at 0.05.
        time_ -= c->length;
        return;
    }
    // Copied, and the state cleared first, because the operation may call play() or change clips;
    // its new clip must survive.
    std::string onEnd = c->onEnd;
    current_.clear();
    time_ = 0;
    if (onEnd.empty()) return;
    Name op = intern(onEnd);
    bool called = false;
    Object& o = object();
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* comp = o.components()[i].get();
        if (comp->destroyed() || !comp->classInfo().findOp(op)) continue;
        comp->callOp(op);
        called = true;
    }
    if (!called) game().log().f("Animator on %s: no component has %s", o.name().c_str(), onEnd.c_str());
}

}  // namespace gb
