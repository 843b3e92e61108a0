/*
 * Assembles a model in memory and turns it into one binary glTF file. Callers first fill a
 * ModelDesc, where materials and nodes are referred to by their index in its vectors, and then
 * pass it to writeGlb. That function copies materials, nodes with their meshes, parent links and
 * animations into a tinygltf model, in that order, because later steps refer to earlier ones by
 * index. The raw numbers all go into a single buffer through Writer, which hands back view and
 * accessor indices. Positions, normals and rotations are mirrored in X on the way, so callers stay
 * in scene space throughout.
 */
#include "tools/modelgen/glb.h"

#include <cstring>

// The same settings as the game's one compiled copy (platform/scene/model.cpp).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>

namespace modelgen {

// Looks the material up by name alone: if the name is already there, the first description stays
// and the colour and roughness passed now are ignored. Two looks within one model therefore need
// two names.
int ModelDesc::material(const MaterialDesc& m) {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == m.name) return static_cast<int>(i);
    materials.push_back(m);
    return static_cast<int>(materials.size() - 1);
}

// Names are not checked for duplicates, so two nodes may share one, as the exhaust markers of a
// car do. The returned index stays valid because nodes are appended and not removed.
int ModelDesc::node(std::string name, int parent, Vec3 at) {
    NodeDesc n;
    n.name = std::move(name);
    n.parent = parent;
    n.translation = at;
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size() - 1);
}

// `node` must be an index returned by node(). The search runs over the node's own meshes, so three
// leaf cones of one material end up as a single primitive, while the same material on another node
// makes a separate one.
void ModelDesc::add(int node, Mesh mesh, int material) {
    for (auto& [m, mat] : nodes[size_t(node)].meshes)
        if (mat == material) {
            m.append(mesh);
            return;
        }
    nodes[size_t(node)].meshes.emplace_back(std::move(mesh), material);
}

namespace {

// glTF's frame is ours mirrored in X (it is right-handed); mirroring also turns the winding around.
Vec3 mirror(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring in X keeps a turn about the X axis and reverses turns about Y and Z, hence the two
// changed signs. It has to match the mirroring of points, or rotated nodes would face the wrong
// way.
Quat mirror(Quat q) {
    return {q.x, -q.y, -q.z, q.w};
}

// Appends data to the model's first buffer, which must exist before bytes() or view() is called;
// writeGlb creates it right after the Writer.
struct Writer {
    tinygltf::Model m;
    std::vector<unsigned char>& bytes() { return m.buffers[0].data; }

    // Pads the buffer to a multiple of four before taking the offset, since glTF wants accessor
    // data aligned to its component size. Three 16-bit indices fill 6 bytes, so the next view
    // starts at byte 8 and not at 6. A `target` of 0 leaves the field unset, which suits data that
    // is neither vertices nor indices.
    int view(const void* data, size_t size, int target) {
        while (bytes().size() % 4) bytes().push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = bytes().size();
        v.byteLength = size;
        if (target) v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bytes().insert(bytes().end(), p, p + size);
        m.bufferViews.push_back(v);
        return static_cast<int>(m.bufferViews.size() - 1);
    }
    int accessor(int view, int componentType, int type, size_t count, std::vector<double> mn = {},
                 std::vector<double> mx = {}) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        a.minValues = std::move(mn);
        a.maxValues = std::move(mx);
        m.accessors.push_back(a);
        return static_cast<int>(m.accessors.size() - 1);
    }
    // Stores animation keys. With `bounds` set, the component count is derived as values divided
    // by `count`, so `count` must not be 0 then: times {0, 1.4} with count 2 give one component,
    // minimum 0 and maximum 1.4. glTF requires these bounds on a sampler's time input.
    int floats(const std::vector<float>& v, int type, size_t count, bool bounds = false) {
        int vw = view(v.data(), v.size() * sizeof(float), 0);
        std::vector<double> mn, mx;
        if (bounds) {
            const size_t n = v.size() / count;
            mn.assign(n, 1e30);
            mx.assign(n, -1e30);
            for (size_t i = 0; i < v.size(); ++i) {
                mn[i % n] = std::min(mn[i % n], double(v[i]));
                mx[i % n] = std::max(mx[i % n], double(v[i]));
            }
        }
        return accessor(vw, TINYGLTF_COMPONENT_TYPE_FLOAT, type, count, mn, mx);
    }
};

}  // namespace

bool writeGlb(const ModelDesc& d, const std::string& path, std::string* error) {
    Writer w;
    w.m.asset.version = "2.0";
    w.m.asset.generator = "gearbolt modelgen";
    w.m.buffers.emplace_back();
    for (const MaterialDesc& md : d.materials) {
        tinygltf::Material mat;
        mat.name = md.name;
        mat.pbrMetallicRoughness.baseColorFactor = {md.color.r, md.color.g, md.color.b, md.color.a};
        mat.pbrMetallicRoughness.metallicFactor = md.metallic;
        mat.pbrMetallicRoughness.roughnessFactor = md.roughness;
        if (md.emission.a > 0) mat.emissiveFactor = {md.emission.r, md.emission.g, md.emission.b};
        w.m.materials.push_back(mat);
    }
    tinygltf::Scene scene;
    // Nodes are copied one for one and in order, so an index in `d.nodes` is also the glTF node
    // index. Scene roots, children and animation targets below all rely on that.
    for (size_t ni = 0; ni < d.nodes.size(); ++ni) {
        const NodeDesc& nd = d.nodes[ni];
        tinygltf::Node node;
        node.name = nd.name;
        Vec3 t = mirror(nd.translation);
        Quat r = mirror(nd.rotation);
        // Parts equal to glTF's defaults are left out of the file; a reader fills them in.
        if (t != Vec3{}) node.translation = {t.x, t.y, t.z};
        if (!(r == Quat::identity())) node.rotation = {r.x, r.y, r.z, r.w};
        if (nd.scale != Vec3::one()) node.scale = {nd.scale.x, nd.scale.y, nd.scale.z};
        // Reuses the glTF mesh index of a node already written, so the triangles are stored once.
        // The `< ni` test matters because a later node has no entry in `w.m.nodes` yet; such a
        // reference is ignored and the node's own meshes are used.
        if (nd.meshOf >= 0 && size_t(nd.meshOf) < ni) {
            node.mesh = w.m.nodes[size_t(nd.meshOf)].mesh;
        } else if (!nd.meshes.empty()) {
            tinygltf::Mesh mesh;
            mesh.name = nd.name;
            for (const auto& [geo, mat] : nd.meshes) {
                std::vector<float> pos, nrm;
                for (const Vertex& v : geo.vertices) {
                    Vec3 p = mirror(v.p), n = mirror(v.n);
                    pos.insert(pos.end(), {p.x, p.y, p.z});
                    nrm.insert(nrm.end(), {n.x, n.y, n.z});
                }
                tinygltf::Primitive prim;
                prim.mode = TINYGLTF_MODE_TRIANGLES;
                prim.material = mat;
                const size_t count = geo.vertices.size();
                prim.attributes["POSITION"] =
                    w.accessor(w.view(pos.data(), pos.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count, {}, {});
                {
                    // glTF requires bounds on POSITION. They are written to `accessors.back()`, so
                    // this block must stay between the creation of the position accessor and that
                    // of the normal accessor.
                    std::vector<double> mn(3, 1e30), mx(3, -1e30);
                    for (size_t i = 0; i < pos.size(); ++i) {
                        mn[i % 3] = std::min(mn[i % 3], double(pos[i]));
                        mx[i % 3] = std::max(mx[i % 3], double(pos[i]));
                    }
                    w.m.accessors.back().minValues = mn;
                    w.m.accessors.back().maxValues = mx;
                }
                prim.attributes["NORMAL"] =
                    w.accessor(w.view(nrm.data(), nrm.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
                // Mirrored: each triangle's last two corners swap.
                std::vector<uint32_t> idx = geo.indices;
                // Corners (0, 1, 2) become (0, 2, 1), which keeps the faces pointing outward after
                // the mirroring.
                for (size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
                // With at most 65535 vertices the highest index is 65534, which fits 16 bits and
                // stays clear of 65535, a value glTF reserves. Larger meshes take 32-bit indices.
                if (count < 65536) {
                    std::vector<uint16_t> small(idx.begin(), idx.end());
                    prim.indices = w.accessor(
                        w.view(small.data(), small.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, small.size());
                } else {
                    prim.indices =
                        w.accessor(w.view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, idx.size());
                }
                mesh.primitives.push_back(prim);
            }
            w.m.meshes.push_back(mesh);
            node.mesh = static_cast<int>(w.m.meshes.size() - 1);
        }
        w.m.nodes.push_back(node);
        if (nd.parent < 0) scene.nodes.push_back(static_cast<int>(ni));
    }
    // A second pass, because a parent's glTF node must exist before children can be added to it,
    // and nothing forces a parent to come earlier in the list.
    for (size_t ni = 0; ni < d.nodes.size(); ++ni)
        if (d.nodes[ni].parent >= 0) w.m.nodes[size_t(d.nodes[ni].parent)].children.push_back(int(ni));
    for (const AnimationDesc& ad : d.animations) {
        tinygltf::Animation anim;
        anim.name = ad.name;
        std::vector<float> times{0, ad.seconds};
        // One time accessor serves every sampler of the animation, as all tracks have their keys
        // at 0 and `seconds`.
        int input = w.floats(times, TINYGLTF_TYPE_SCALAR, 2, true);
        for (const TrackDesc& t : ad.tracks) {
            const NodeDesc& nd = d.nodes[size_t(t.node)];
            // Adds a sampler holding the two key values and a channel that points it at one
            // property of the node. The sampler index is taken right after the push, so each
            // channel refers to its own sampler.
            auto channel = [&](const char* path, std::vector<float> values, int type) {
                tinygltf::AnimationSampler s;
                s.input = input;
                s.interpolation = "LINEAR";
                s.output = w.floats(values, type, 2);
                anim.samplers.push_back(s);
                tinygltf::AnimationChannel c;
                c.sampler = static_cast<int>(anim.samplers.size() - 1);
                c.target_node = t.node;
                c.target_path = path;
                anim.channels.push_back(c);
            };
            // The second key is the node's own pose, so the animation ends exactly where the model
            // rests without it. Both keys are mirrored like the node itself; scale is unaffected
            // by mirroring.
            Vec3 a = mirror(t.fromTranslation), b = mirror(nd.translation);
            channel("translation", {a.x, a.y, a.z, b.x, b.y, b.z}, TINYGLTF_TYPE_VEC3);
            Quat qa = mirror(t.fromRotation), qb = mirror(nd.rotation);
            channel("rotation", {qa.x, qa.y, qa.z, qa.w, qb.x, qb.y, qb.z, qb.w}, TINYGLTF_TYPE_VEC4);
            channel("scale",
                    {t.fromScale.x, t.fromScale.y, t.fromScale.z, nd.scale.x, nd.scale.y, nd.scale.z},
                    TINYGLTF_TYPE_VEC3);
        }
        w.m.animations.push_back(anim);
    }
    w.m.scenes.push_back(scene);
    w.m.defaultScene = 0;
    tinygltf::TinyGLTF gltf;
    // The flags are, in order: images not embedded, buffers embedded, no pretty printing, binary
    // output. Embedding the buffer keeps the .glb a single self-contained file.
    if (!gltf.WriteGltfSceneToFile(&w.m, path, false, true, false, true)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace modelgen
