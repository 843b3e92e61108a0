/*
 * Loads glTF models, text or binary, and turns them into the game's own meshes, materials, node
 * tree and animations. ModelLibrary::load reads a file once per path and gives the bytes to
 * parseModel, which has tinygltf parse them and passes the result to convert. The helpers throw
 * BadFile on data they cannot use, and parseModel turns that into an error text and a null model.
 * Positions, normals and rotations are mirrored in X on the way in, so the triangles' vertex order
 * is swapped to match. The Model functions place a node by walking up its parents.
 */
#include "platform/scene/model.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/data_path.h"
#include "platform/engine/game.h"
#include "platform/engine/log.h"

// The one place that compiles tinygltf. Images are never decoded (the game draws base colours only).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>

namespace gb {

namespace {

// Numbers meshes across all models, starting at 1, so two meshes never share an id; atomic so that
// this also holds when models are parsed on several threads.
std::atomic<uint64_t> nextMeshId{1};

// Reports success without decoding anything, so a file that carries textures still loads.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

// glTF's frame mirrored in X is ours.
Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
Quat mirrored(Quat q) {
    // Mirroring in X keeps turns about X and reverses those about Y and Z: a quarter turn about Y,
    // (0, 0.707, 0, 0.707), becomes (0, −0.707, 0, 0.707), a quarter turn the other way.
    return {q.x, -q.y, -q.z, q.w};
}

// Thrown by the readers below and caught in parseModel, which hands `what` on as the error text.
struct BadFile {
    std::string what;
};

// The elements of an accessor as floats (`n` per element), checked against its buffer.
std::vector<float> readFloats(const tinygltf::Model& m, int index, int n) {
    if (index < 0 || size_t(index) >= m.accessors.size()) throw BadFile{"an accessor index is out of range"};
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    // Integer components are refused rather than converted, because the copy below takes the bytes
    // as floats.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) throw BadFile{"an attribute is not float"};
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != n)
        throw BadFile{"an attribute has the wrong shape"};
    std::vector<float> out(a.count * size_t(n), 0.f);
    if (a.bufferView < 0) return out;  // all zeros, as the format says
    if (size_t(a.bufferView) >= m.bufferViews.size()) throw BadFile{"a buffer view index is out of range"};
    const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) throw BadFile{"a buffer index is out of range"};
    const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
    const size_t elem = size_t(n) * 4;
    // A stride of 0 means tightly packed elements; otherwise it is the step between elements that
    // are interleaved with other data.
    const size_t stride = v.byteStride ? v.byteStride : elem;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a full stride. Three positions (12 bytes each)
    // at stride 24 take 24 × 2 + 12 = 60 bytes, not 72. The end is tested against the whole buffer
    // and against the view, and an empty accessor skips the test because count − 1 would wrap
    // around.
    if (a.count > 0 && (start + stride * (a.count - 1) + elem > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + elem > v.byteLength))
        throw BadFile{"an accessor reaches past its buffer"};
    // Copied as bytes because the source need not be aligned for floats.
    for (size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * size_t(n)], &data[start + i * stride], elem);
    return out;
}

// Widens 8, 16 or 32 bit indices to 32 bits. Whether they point at real vertices is checked later,
// in readPrimitive, where the vertex count is known.
std::vector<uint32_t> readIndices(const tinygltf::Model& m, int index) {
    if (index < 0 || size_t(index) >= m.accessors.size()) throw BadFile{"an index accessor is out of range"};
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    size_t size = 0;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            size = 1;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            size = 2;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            size = 4;
            break;
        default:
            throw BadFile{"indices are not unsigned integers"};
    }
    // Unlike readFloats, a missing buffer view is an error here and does not stand for zeros.
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size())
        throw BadFile{"an index buffer view is out of range"};
    const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) throw BadFile{"a buffer index is out of range"};
    const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
    const size_t stride = v.byteStride ? v.byteStride : size;
    const size_t start = v.byteOffset + a.byteOffset;
    if (a.count > 0 && (start + stride * (a.count - 1) + size > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + size > v.byteLength))
        throw BadFile{"indices reach past their buffer"};
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = &data[start + i * stride];
        if (size == 1)
            out[i] = *p;
        else if (size == 2) {
            uint16_t s;
            std::memcpy(&s, p, 2);
            out[i] = s;
        } else
            std::memcpy(&out[i], p, 4);
    }
    return out;
}

// Divides by the component that is surely not small: w when the trace is positive, else the one
// with the largest diagonal entry. A half turn about X has the diagonal (1, −1, −1) and trace −1,
// so the second case gives s = 4 and q = (1, 0, 0, 0); the first would have divided by zero.
Quat fromMatrix(const float r[3][3]) {  // rows of a rotation matrix
    Quat q;
    const float t = r[0][0] + r[1][1] + r[2][2];
    if (t > 0) {
        const float s = std::sqrt(t + 1) * 2;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, s / 4};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const float s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4, (r[1][0] - r[0][1]) / s};
    }
    return q.normalized();
}

void readNode(const tinygltf::Node& n, ModelNode& out) {
    out.name = n.name;
    if (n.matrix.size() == 16) {  // column-major; taken apart into position, rotation and scale
        const auto& m = n.matrix;
        Vec3 cols[3];
        for (int c = 0; c < 3; ++c)
            cols[c] = {float(m[size_t(c * 4)]), float(m[size_t(c * 4 + 1)]), float(m[size_t(c * 4 + 2)])};
        out.position = {float(m[12]), float(m[13]), float(m[14])};
        // Each column is a rotated axis times its scale, so its length is the scale and its
        // direction is a column of the rotation.
        out.scale = {cols[0].length(), cols[1].length(), cols[2].length()};
        float r[3][3];
        for (int c = 0; c < 3; ++c) {
            Vec3 u = cols[c].normalized();
            r[0][c] = u.x, r[1][c] = u.y, r[2][c] = u.z;
        }
        out.rotation = fromMatrix(r);
    } else {
        if (n.translation.size() == 3)
            out.position = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
        if (n.rotation.size() == 4)
            out.rotation =
                Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}
                    .normalized();
        if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    }
    // Done after both branches so that each is mirrored once. The scale stays as it is, since
    // factors along the axes do not change under a mirror.
    out.position = mirrored(out.position);
    out.rotation = mirrored(out.rotation);
}

// Turns one glTF primitive into a mesh with mirrored vertices, outward-facing triangles and a
// bounding box. Without an index list the vertices are taken in order, three per triangle.
std::shared_ptr<ModelMesh> readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p) {
    auto mesh = std::make_shared<ModelMesh>();
    mesh->id = nextMeshId++;
    // −1 stands for no material, also when the file's index is out of range.
    mesh->material = p.material >= 0 && size_t(p.material) < m.materials.size() ? p.material : -1;
    auto pos = p.attributes.find("POSITION");
    if (pos == p.attributes.end()) throw BadFile{"a primitive has no positions"};
    std::vector<float> P = readFloats(m, pos->second, 3);
    std::vector<float> N;
    if (auto nrm = p.attributes.find("NORMAL"); nrm != p.attributes.end()) N = readFloats(m, nrm->second, 3);
    const size_t count = P.size() / 3;
    std::vector<uint32_t> idx;
    if (p.indices >= 0)
        idx = readIndices(m, p.indices);
    else
        for (uint32_t i = 0; i < count; ++i) idx.push_back(i);
    // Drops an incomplete last triangle (7 indices become 6), so the loops below can read t + 1
    // and t + 2.
    idx.resize(idx.size() / 3 * 3);
    for (uint32_t i : idx)
        if (i >= count) throw BadFile{"an index points past the vertices"};
    // Reads the mirrored vertex i. The normal (0, 1, 0) is a placeholder that the flat path below
    // replaces.
    auto vertex = [&](size_t i) {
        ModelVertex v{-P[i * 3], P[i * 3 + 1], P[i * 3 + 2], 0, 1, 0, 0, 0};
        if (N.size() == P.size()) v.nx = -N[i * 3], v.ny = N[i * 3 + 1], v.nz = N[i * 3 + 2];
        return v;
    };
    if (N.size() == P.size()) {
        for (size_t i = 0; i < count; ++i) mesh->vertices.push_back(vertex(i));
        // The mirror turns each triangle inside out, and swapping two corners turns it back.
        // (0,0,0), (1,0,0), (0,1,0) faces +Z; mirrored it would face −Z, and with the last two
        // exchanged it faces +Z again.
        for (size_t t = 0; t < idx.size(); t += 3)
            mesh->indices.insert(mesh->indices.end(), {idx[t], idx[t + 2], idx[t + 1]});
    } else {  // no normals: each triangle flat
        // Vertices are not shared here, because a corner needs a different normal in each triangle
        // it belongs to: 12 triangles give 36 vertices. The corners are taken in swapped order, so
        // the cross product points outward.
        for (size_t t = 0; t < idx.size(); t += 3) {
            ModelVertex a = vertex(idx[t]), b = vertex(idx[t + 2]), c = vertex(idx[t + 1]);
            Vec3 n = cross(Vec3{b.px - a.px, b.py - a.py, b.pz - a.pz},
                           Vec3{c.px - a.px, c.py - a.py, c.pz - a.pz})
                         .normalized();
            for (ModelVertex* v : {&a, &b, &c}) {
                v->nx = n.x, v->ny = n.y, v->nz = n.z;
                mesh->vertices.push_back(*v);
                mesh->indices.push_back(static_cast<uint32_t>(mesh->vertices.size() - 1));
            }
        }
    }
    // The bounds start from the first vertex, so an empty mesh returns here and keeps its default
    // bounds.
    if (mesh->vertices.empty()) return mesh;
    Vec3 lo{mesh->vertices[0].px, mesh->vertices[0].py, mesh->vertices[0].pz}, hi = lo;
    for (const ModelVertex& v : mesh->vertices) {
        lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
        hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
    }
    mesh->boundsMin = lo;
    mesh->boundsMax = hi;
    return mesh;
}

// The first and last key of one animation channel, as `n` floats each.
bool keys(const tinygltf::Model& m, const tinygltf::AnimationSampler& s, int n, std::vector<float>& first,
          std::vector<float>& last, float& end) {
    std::vector<float> times = readFloats(m, s.input, 1);
    std::vector<float> values = readFloats(m, s.output, n);
    // An animation without keys changes nothing, and the caller then leaves the track at the
    // node's rest pose.
    if (times.empty()) return false;
    const bool cubic = s.interpolation == "CUBICSPLINE";
    const size_t per = cubic ? 3 : 1, keysN = times.size();
    if (values.size() < keysN * per * size_t(n)) throw BadFile{"an animation has fewer values than keys"};
    // A cubic key stores three elements, in-tangent, value and out-tangent, and only the value is
    // wanted. With 4 cubic keys the first value is element 1 and the last is 3 × 3 + 1 = 10; with
    // plain keys they are 0 and 3.
    const size_t a = cubic ? 1 : 0, b = (keysN - 1) * per + (cubic ? 1 : 0);
    first.assign(values.begin() + long(a * size_t(n)), values.begin() + long((a + 1) * size_t(n)));
    last.assign(values.begin() + long(b * size_t(n)), values.begin() + long((b + 1) * size_t(n)));
    // Shared by the channels of an animation, so it ends up as the latest end among them.
    end = std::max(end, times.back());
    return true;
}

// Builds the whole model in an order that matters: meshes before the nodes that list them, and
// nodes before the animations, whose tracks start from the nodes' rest poses.
std::shared_ptr<Model> convert(const tinygltf::Model& g, std::string_view source) {
    auto model = std::make_shared<Model>();
    model->source = std::string(source);
    for (const tinygltf::Material& gm : g.materials) {
        ModelMaterial mm;
        mm.name = gm.name;
        const auto& pbr = gm.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            mm.color = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                        float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3])};
        mm.metallic = float(pbr.metallicFactor);
        // Roughness turned round: 0.7 becomes a smoothness of 0.3.
        mm.smoothness = 1 - float(pbr.roughnessFactor);
        if (gm.emissiveFactor.size() == 3 &&
            (gm.emissiveFactor[0] > 0 || gm.emissiveFactor[1] > 0 || gm.emissiveFactor[2] > 0))
            mm.emission = {float(gm.emissiveFactor[0]), float(gm.emissiveFactor[1]),
                           float(gm.emissiveFactor[2]), 1};
        mm.transparent = gm.alphaMode == "BLEND";
        model->materials.push_back(mm);
    }
    // For each glTF mesh, the model meshes made from its primitives. If mesh 0 has two primitives
    // and mesh 1 has one, this holds {0, 1} and {2}.
    std::vector<std::vector<int>> meshPrims(g.meshes.size());
    for (size_t i = 0; i < g.meshes.size(); ++i)
        for (const tinygltf::Primitive& p : g.meshes[i].primitives) {
            // −1 is a mode that was not set, which glTF treats as triangles. Strips and fans are
            // passed over too.
            if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
                continue;  // points and lines are not drawn
            model->meshes.push_back(readPrimitive(g, p));
            meshPrims[i].push_back(static_cast<int>(model->meshes.size() - 1));
        }
    // Sized up front because a child can come later in the list than its parent and has its
    // `parent` set before its own turn; readNode must therefore leave `parent` alone.
    model->nodes.resize(g.nodes.size());
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        readNode(g.nodes[i], model->nodes[i]);
        const int mesh = g.nodes[i].mesh;
        if (mesh >= 0 && size_t(mesh) < meshPrims.size()) model->nodes[i].meshes = meshPrims[size_t(mesh)];
        for (int c : g.nodes[i].children) {
            if (c < 0 || size_t(c) >= g.nodes.size() || size_t(c) == i)
                throw BadFile{"a node's child is out of range"};
            // Keeps the nodes a forest: with a single parent each, the walks in nodePosition and
            // its siblings have one way up. A child listed twice by the same node is refused too.
            if (model->nodes[size_t(c)].parent >= 0) throw BadFile{"a node has two parents"};
            model->nodes[size_t(c)].parent = static_cast<int>(i);
            model->nodes[i].children.push_back(c);
        }
    }
    // Roots: the default scene's nodes, else every node without a parent.
    const int sceneIndex = g.defaultScene >= 0 ? g.defaultScene : 0;
    // A scene index past the list, as when the file has no scenes, falls to the second branch. In
    // the first, a listed node that has a parent is left out, since it is already reached through
    // that parent.
    if (size_t(sceneIndex) < g.scenes.size()) {
        for (int n : g.scenes[size_t(sceneIndex)].nodes)
            if (n >= 0 && size_t(n) < model->nodes.size() && model->nodes[size_t(n)].parent < 0)
                model->roots.push_back(n);
    } else {
        for (size_t i = 0; i < model->nodes.size(); ++i)
            if (model->nodes[i].parent < 0) model->roots.push_back(static_cast<int>(i));
    }
    // A parent loop leaves nodes unreachable from the roots; they are simply not shown.
    for (const tinygltf::Animation& ga : g.animations) {
        ModelAnimation anim;
        anim.name = ga.name;
        for (const tinygltf::AnimationChannel& ch : ga.channels) {
            // A channel without a usable target node is skipped, while one without a sampler
            // rejects the file.
            if (ch.target_node < 0 || size_t(ch.target_node) >= model->nodes.size()) continue;
            if (ch.sampler < 0 || size_t(ch.sampler) >= ga.samplers.size())
                throw BadFile{"an animation channel has no sampler"};
            const ModelNode& node = model->nodes[size_t(ch.target_node)];
            ModelAnimation::Track* t = nullptr;
            for (auto& e : anim.tracks)
                if (e.node == ch.target_node) t = &e;
            if (!t) {
                // A node's channels share one track. It starts with the rest pose at both ends, so
                // a node that only turns keeps its position and scale throughout.
                anim.tracks.push_back({ch.target_node, node.position, node.position, node.rotation,
                                       node.rotation, node.scale, node.scale});
                // Holds only until the next push_back, which may move the tracks; that is why it
                // is looked up again for each channel.
                t = &anim.tracks.back();
            }
            std::vector<float> a, b;
            const auto& s = ga.samplers[size_t(ch.sampler)];
            // Only the first and last keys are kept; whatever lies between them in the file has no
            // effect on the track.
            if (ch.target_path == "translation" && keys(g, s, 3, a, b, anim.seconds)) {
                t->fromPosition = mirrored(Vec3{a[0], a[1], a[2]});
                t->toPosition = mirrored(Vec3{b[0], b[1], b[2]});
            } else if (ch.target_path == "rotation" && keys(g, s, 4, a, b, anim.seconds)) {
                t->fromRotation = mirrored(Quat{a[0], a[1], a[2], a[3]}.normalized());
                t->toRotation = mirrored(Quat{b[0], b[1], b[2], b[3]}.normalized());
            } else if (ch.target_path == "scale" && keys(g, s, 3, a, b, anim.seconds)) {
                t->fromScale = {a[0], a[1], a[2]};
                t->toScale = {b[0], b[1], b[2]};
            }
        }
        model->animations.push_back(std::move(anim));
    }
    return model;
}

// Makes tinygltf's message fit one log line: "a\nb\n" becomes "a b". An empty message gets a
// general text, so a failure has a reason to show.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? "not a glTF file" : s;
}

}  // namespace

// The first match wins when names repeat; −1 when there is none.
int Model::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this model's own list, so the caller must keep the model alive while
// using it.
const ModelAnimation* Model::findAnimation(std::string_view name) const {
    for (const ModelAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Carries the node's origin up through each parent's scale, rotation and position, in that order.
// A child at (1, 0, 0) under a parent at (0, 0, 5) with scale 2 and no rotation ends at (2, 0, 5).
Vec3 Model::nodePosition(int i) const {
    Vec3 p;
    // The cap of 64 steps ends the walk when parents form a loop, and also cuts off a deeper
    // chain. An index out of range does no step at all.
    for (int guard = 0; i >= 0 && size_t(i) < nodes.size() && guard < 64; ++guard) {
        const ModelNode& n = nodes[size_t(i)];
        p = n.position + n.rotation * scale(p, n.scale);
        i = n.parent;
    }
    return p;
}

Quat Model::nodeRotation(int i) const {
    Quat q;
    for (int guard = 0; i >= 0 && size_t(i) < nodes.size() && guard < 64; ++guard) {
        // The parent goes on the left, so the node's own turn is applied first.
        q = nodes[size_t(i)].rotation * q;
        i = nodes[size_t(i)].parent;
    }
    return q;
}

// Multiplies the scales axis by axis and ignores the rotations between them, so it is exact only
// when those do not mix axes of unequal scale.
Vec3 Model::nodeScale(int i) const {
    Vec3 s = Vec3::one();
    for (int guard = 0; i >= 0 && size_t(i) < nodes.size() && guard < 64; ++guard) {
        s = scale(s, nodes[size_t(i)].scale);
        i = nodes[size_t(i)].parent;
    }
    return s;
}

// Null means failure, with the reason in *error if the caller passed one; on success *error is not
// touched. The loader's warnings are dropped.
std::shared_ptr<const Model> parseModel(const std::vector<unsigned char>& bytes, std::string_view source,
                                        std::string* error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    bool ok;
    // A binary glTF file starts with these four bytes; anything else, also input shorter than
    // that, is tried as JSON text.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0)
        ok = loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()));
    else
        ok = loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()), "");
    if (!ok) {
        if (error) *error = oneLine(err);
        return nullptr;
    }
    try {
        return convert(g, source);
    } catch (const BadFile& e) {
        if (error) *error = e.what;
        return nullptr;
    }
}

ModelLibrary::ModelLibrary(Game& game) : game_(game) {}

ModelLibrary& ModelLibrary::of(Game& game) {
    return game.service<ModelLibrary>();
}

// The key is the path as given, before dataPath, so two spellings of one file are loaded as two
// models.
std::shared_ptr<const Model> ModelLibrary::load(std::string_view path) {
    for (const auto& [p, m] : loaded_)
        if (p == path) return m;
    const std::string file =
        std::filesystem::path(path).is_absolute() ? std::string(path) : dataPath(std::string(path));
    std::shared_ptr<const Model> model;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        game_.log().wf("model %s: cannot be read", file.c_str());
    } else {
        in.seekg(0, std::ios::end);
        // tellg gives −1 on failure, which would turn into a huge size; the max makes it an empty
        // buffer instead.
        std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string error;
        model = parseModel(bytes, file, &error);
        if (!model) game_.log().wf("model %s: %s", file.c_str(), error.c_str());
    }
    // Failures are stored as well: a later call with the same path returns null at once, without
    // reading the file or logging again.
    loaded_.emplace_back(std::string(path), model);
    return model;
}

}  // namespace gb
