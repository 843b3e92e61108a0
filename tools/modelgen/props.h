// tools/modelgen/props.h — the scenery props: trees, rocks, cones, barriers, flags, gates, grandstands.
//
// Each stands on its origin (the ground) facing +Z, one node per material; sizes are in metres as placed.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/glb.h"

namespace modelgen {

struct PropModel {
    std::string name;  // file name without ".glb"
    ModelDesc model;
};

std::vector<PropModel> buildProps();

}  // namespace modelgen
