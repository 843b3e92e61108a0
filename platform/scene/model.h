// platform/scene/model.h — models from glTF 2.0 files: their meshes, materials, node tree and animations,
// as plain data (no GL), shared by every object that shows them.
//
// Frames: glTF is right-handed (+X left of an asset facing +Z); the loader mirrors X into scene space and
// turns the triangles' winding with it, so a car modelled facing +Z in any modelling program faces +Z here.
// Only what the game draws is read: triangle primitives with positions and normals (flat normals are made
// where a file has none), base colour, metal, roughness, emission and blending of each material, the node
// tree, and the first and last keys of each animated node (the game's models move between two poses).
// Textures are not read: a textured file loads with its materials' base colours.
//
// A mesh component refers to one mesh of a loaded model (MeshRenderer::model, platform/scene/mesh.h); the
// renderer builds GPU buffers once per mesh and shares them among every renderer that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace gb {

class Game;
class Log;

struct ModelVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// One glTF primitive: triangles of one material.
struct ModelMesh {
    uint64_t id = 0;  // unique in the process (the renderer's key for the mesh's GPU buffers)
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    Vec3 boundsMin, boundsMax;  // in the mesh's own frame
    int material = -1;          // into Model::materials; −1: plain white
};

struct ModelMaterial {
    std::string name;  // what the game reads meaning from ("paint", "glass", "rim", "headlight", ...)
    Color color = Color::white();
    Color emission = Color::clear();
    float metallic = 0, smoothness = 0.3f;
    bool transparent = false;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<int> meshes;  // into Model::meshes
};

// Nodes moved between two poses: each track's first and last key.
struct ModelAnimation {
    struct Track {
        int node = 0;
        Vec3 fromPosition, toPosition;
        Quat fromRotation, toRotation;
        Vec3 fromScale = Vec3::one(), toScale = Vec3::one();
    };
    std::string name;
    float seconds = 0;
    std::vector<Track> tracks;
};

struct Model {
    std::string source;  // the file it came from
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes without a parent, in file order
    std::vector<std::shared_ptr<const ModelMesh>> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelAnimation> animations;

    int findNode(std::string_view name) const;  // −1 when absent
    const ModelAnimation* findAnimation(std::string_view name) const;
    // Node `i`'s pose in the model's frame (its parents' transforms applied): its origin, its rotation and
    // its scale (the product of the scales along the way: exact unless a parent scales unevenly and turns).
    Vec3 nodePosition(int i) const;
    Quat nodeRotation(int i) const;
    Vec3 nodeScale(int i) const;
};

// Reads a .glb (or a .gltf with embedded buffers) held in `bytes`; nullptr with the reason in `error`.
std::shared_ptr<const Model> parseModel(const std::vector<unsigned char>& bytes, std::string_view source,
                                        std::string* error);

// The game's loaded models, by path: each file is read once per game.
class ModelLibrary {
public:
    explicit ModelLibrary(Game& game);
    static ModelLibrary& of(Game& game);

    // The model at `path` (relative to the data folder, or absolute). A missing or bad file gives nullptr
    // and one log line naming it and why (once per path; later calls return nullptr quietly).
    std::shared_ptr<const Model> load(std::string_view path);

private:
    Game& game_;
    std::vector<std::pair<std::string, std::shared_ptr<const Model>>> loaded_;
};

}  // namespace gb
