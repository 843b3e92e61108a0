// tools/modelgen/glb.h — a model as the generator assembles it, and its writing as a glTF 2.0 binary file.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "tools/modelgen/geometry.h"

namespace modelgen {

using gb::Color;

struct MaterialDesc {
    std::string name;  // the game reads meaning from it: "paint", "glass", "tyre", "rim", "headlight", ...
    Color color = Color::white();
    float metallic = 0, roughness = 0.6f;
    Color emission = Color::clear();  // rgb, a = 0: none
};

struct NodeDesc {
    std::string name;
    int parent = -1;
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<std::pair<Mesh, int>> meshes;  // (triangles, material index), one glTF primitive each
    int meshOf = -1;                           // shows the meshes of that (earlier) node instead
};

// A two-key animation of some nodes: from their pose at time 0 to their node pose at `seconds`.
struct TrackDesc {
    int node = 0;
    Vec3 fromTranslation;
    Quat fromRotation;
    Vec3 fromScale = Vec3::one();
};
struct AnimationDesc {
    std::string name;
    float seconds = 1;
    std::vector<TrackDesc> tracks;
};

struct ModelDesc {
    std::vector<MaterialDesc> materials;
    std::vector<NodeDesc> nodes;
    std::vector<AnimationDesc> animations;

    int material(const MaterialDesc& m);  // index, added once by name
    int node(std::string name, int parent = -1, Vec3 at = {});
    void add(int node, Mesh mesh, int material);  // merged into the node's primitive of that material
};

// Writes `model` to `path` as .glb; false with the reason in `error`.
bool writeGlb(const ModelDesc& model, const std::string& path, std::string* error);

}  // namespace modelgen
