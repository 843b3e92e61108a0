// platform/scene/mesh_data.h — the vertices and triangles of a shape: the primitives' unit shapes, and
// shapes of a scene's own (terrain, kerb strips) that a MeshRenderer draws instead of a primitive.
//
// Every triangle's vertices (a, b, c) give cross(b − a, c − a) along the outward normal, in scene space.
// What u and v mean is the material's texture's business (the terrain's are its blend weights).
#pragma once

#include <cstdint>
#include <vector>

namespace gb {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

}  // namespace gb
