// extras/environment_script.h — repeated scenery: when created, puts one copy of the template `env` in the
// scene at the template's own position and rotation.
//
// A template whose copy would copy itself again (it holds this component, or an environmentScript inside
// it leads back to a template already on the way) is refused with one log line: no copy at all rather
// than endless ones.
#pragma once

#include "platform/engine/game.h"

namespace gb {

class environmentScript final : public Component {
    GB_COMPONENT(environmentScript)
    static void describe(ClassInfo& c);

    ObjectRef env;  // the template to copy

    void Awake() override;
    void remapRefs(const CloneMap& map) override;

    ObjectRef copy() const { return copy_; }  // the copy made, if any

private:
    ObjectRef copy_;
};

}  // namespace gb
