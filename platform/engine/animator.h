// platform/engine/animator.h — animation controllers: bool parameters that start named animations, and
// animations that call a named operation when they end.
//
//     anim.addClip({"Fold", 1.2f, "flip", true, "ToCar"});   // when "flip" turns true: play "Fold" (1.2 s),
//                                                            // then call ToCar() on the object's components
// The renderer reads `clipName()` / `normalizedTime()` to pose the model.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace gb {

struct AnimationClip {
    std::string name;
    float length = 1;   // seconds of game time
    std::string param;  // bool parameter that starts it ("" = started only by play())
    bool when = true;   // … when the parameter becomes this value
    std::string onEnd;  // operation called on the object's components when it ends ("" = none)
    bool loop = false;
};

class Animator : public Component {
    GB_COMPONENT(Animator)
    static void describe(ClassInfo& c);

    std::vector<AnimationClip> clips;
    float speed = 1;

    void addClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
    void setBool(std::string_view param, bool value);
    bool getBool(std::string_view param) const;
    void play(std::string_view clip);
    const std::string& clipName() const { return current_; }  // "" when idle
    float normalizedTime() const;                             // 0 … 1 through the current clip
    bool playing() const { return !current_.empty(); }

    void Update() override;

private:
    const AnimationClip* find(std::string_view name) const;
    std::map<std::string, bool, std::less<>> params_;
    std::string current_;
    float time_ = 0;
};

}  // namespace gb
