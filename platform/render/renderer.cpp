/*
 * Draws a game's scene with OpenGL into an off-screen picture, then copies that picture to a
 * window. Each frame, render walks the object tree into flat lists of items, cameras, lights and
 * effects, sorts the items, fills a depth map seen from the sun, and draws the cameras one after
 * another. Culling and batching run anew for the sun and for each camera, and refill the same
 * batch list and instance buffer, so one view's draws must be issued before the next view is
 * built. Values that hold for a whole camera sit in cam_, and a stamp tells each mesh program when
 * to upload them again. init must succeed before render or present does anything, and present
 * shows whatever the last render left.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/game.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/internal/primitives.h"
#include "platform/render/internal/renderer_gl.h"
#include "platform/render/internal/shaders.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/environment.h"
#include "platform/scene/mesh.h"

namespace gb {

namespace {

// Uniform locations of a mesh program, by index into MeshProgram::loc.
enum MeshLoc {
    // The order here must match kMeshLocNames entry by entry: useMeshProgram looks up name i and
    // stores its location at index i.
    kViewProj,
    kLightViewProj,
    kCamPos,
    kSunDir,
    kSunColor,
    kSkyTop,
    kSkyHorizon,
    kGround,
    kFogDensity,
    kShadowMap,
    kShadows,
    kShadowTexel,
    kColor,
    kColor2,
    kTiling,
    kOffset,
    kEmission,
    kEnvTimer,
    kSmoothness,
    kMetallic,
    kTime,
    kLightPos,
    kLightDir,
    kLightColor,
    kLightParam,
    kPattern,
    kColor3,
    kSnowLine,
    kMeshLocCount
};
// The assert below compares lengths, so it catches a missing name but not two swapped ones, which
// would send values to the wrong uniforms.
const char* const kMeshLocNames[] = {
    "uViewProj", "uLightViewProj", "uCamPos",     "uSunDir",     "uSunColor",    "uSkyTop",   "uSkyHorizon",
    "uGround",   "uFogDensity",    "uShadowMap",  "uShadows",    "uShadowTexel", "uColor",    "uColor2",
    "uTiling",   "uOffset",        "uEmission",   "uEnvTimer",   "uSmoothness",  "uMetallic", "uTime",
    "uLightPos", "uLightDir",      "uLightColor", "uLightParam", "uPattern",     "uColor3",   "uSnowLine"};
static_assert(sizeof(kMeshLocNames) / sizeof(kMeshLocNames[0]) == kMeshLocCount);
// init fills this with a positional list, so a new member needs its lookup at the same place
// there.
struct SkyUniforms {
    GLint invViewProj, camPos, skyTop, skyHorizon, ground, sunDir, sunColor, clouds, cloudColor, time;
} su;
// Keeps the indices used with MeshProgram::loc below 32; there are 28 now.
static_assert(kMeshLocCount <= 32);
// Also compiled into the lit mesh programs as LIGHTS, so the uploaded arrays and the shader's
// count agree. Each light array in cam_ holds three floats per lamp, 12 in all.
constexpr int kMaxLights = 4;
constexpr float kBigRadius = 40;  // metres: items this large draw after the others
// OpenGL ignores a uniform call on location -1, so a name the linker dropped needs no test before
// it is set.
GLint shadowVp = -1, particleVp = -1, particleRight = -1, particleUp = -1, postScene = -1, postCurves = -1;

// The program that draws a TextureKind: checker, stripes and grid share the line-pattern one (1).
int programKind(int kind) {
    // Other kinds come back unchanged, even ones out of range; useMeshProgram clamps them.
    auto k = static_cast<TextureKind>(kind);
    return k == TextureKind::Stripes || k == TextureKind::Grid ? static_cast<int>(TextureKind::Checker)
                                                               : kind;
}

// Levels outside 0 to 5 take the nearest end, so the result is at least 512: level 3 gives 1536,
// level 9 gives 2048.
int shadowSizeFor(int quality) {
    static const int kSizes[] = {512, 1024, 1024, 1536, 2048, 2048};
    return kSizes[std::clamp(quality, 0, 5)];
}

void uniform3(GLint loc, Vec3 v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
// Alpha is dropped: these uniforms are three floats wide.
void uniform3(GLint loc, Color c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

Color scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
// t = 0 gives a and t = 1 gives b; the result is opaque whatever the inputs' alpha.
Color mixed(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), 1};
}

}  // namespace

// ready_ is set at the very end of init, so a renderer that was not set up makes no GL calls here.
// Otherwise the context that init ran in must still be current.
RendererGl::~RendererGl() {
    if (!ready_) return;
    for (MeshGl& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    GLuint bufs[] = {instanceVbo_, quadVbo_, billboardVbo_};
    glDeleteBuffers(3, bufs);
    GLuint vaos[] = {emptyVao_, quadVao_};
    glDeleteVertexArrays(2, vaos);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    for (GLuint p : {shadowProgram_, skyProgram_, particleProgram_, postProgram_})
        if (p) glDeleteProgram(p);
    for (MeshProgram& m : mesh_)
        if (m.program) glDeleteProgram(m.program);
}

// Needs a current GL context. Of the mesh programs just kind 0 is built here, as a check that the
// shared source compiles; the others are built on first use. A false return leaves ready_ unset,
// which turns render and present into no-ops.
bool RendererGl::init(Game& game) {
    Log& log = game.log();
    // Stored before useMeshProgram(0) below, which logs through log_, as do the programs built
    // later during drawing.
    log_ = &log;
    shadowProgram_ = buildProgram(log, "shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    skyProgram_ = buildProgram(log, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
    particleProgram_ = buildProgram(log, "particle", shaders::kParticleVertex, shaders::kParticleFragment);
    postProgram_ = buildProgram(log, "post", shaders::kPostVertex, shaders::kPostFragment);
    if (!shadowProgram_ || !skyProgram_ || !particleProgram_ || !postProgram_ || !useMeshProgram(0))
        return false;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    GLuint p = skyProgram_;
    // Same order as the members of SkyUniforms.
    su = {u(p, "uInvViewProj"), u(p, "uCamPos"),   u(p, "uSkyTop"), u(p, "uSkyHorizon"), u(p, "uGround"),
          u(p, "uSunDir"),      u(p, "uSunColor"), u(p, "uClouds"), u(p, "uCloudColor"), u(p, "uTime")};
    shadowVp = u(shadowProgram_, "uLightViewProj");
    particleVp = u(particleProgram_, "uViewProj");
    particleRight = u(particleProgram_, "uRight");
    particleUp = u(particleProgram_, "uUp");
    postScene = u(postProgram_, "uScene");
    postCurves = u(postProgram_, "uCurves");

    // Comes before the meshes, because makeMesh binds this buffer.
    glGenBuffers(1, &instanceVbo_);
    // A core profile needs a vertex array bound for any draw. The sky and the final copy read no
    // attributes, so they share this empty one.
    glGenVertexArrays(1, &emptyVao_);
    // These fill slots 0 to 4 in order, and meshFor uses the shape's enum value directly as the
    // slot, so the list must follow the order of Primitive.
    for (Primitive s :
         {Primitive::Box, Primitive::Wedge, Primitive::Cylinder, Primitive::Sphere, Primitive::Plane})
        makeMesh(buildPrimitive(s), 0);

    // The billboard quad and its instance stream.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // One corner is two floats, 8 bytes. The six corners form two triangles, the count drawSet
    // passes.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &billboardVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    // Attributes 1 and 2 read four floats each at bytes 0 and 16 of a Billboard, so its first 32
    // bytes must stay eight floats in the order the particle shader expects.
    for (GLuint a : {1u, 2u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<void*>(static_cast<uintptr_t>((a - 1) * 16)));
        // Divisor 1 advances the attribute once per particle rather than once per corner.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// Uploads the mesh, appends it to meshes_ and returns its slot. The ratio doubles as a tag: 0 for
// built-in shapes and models, -1 for meshes supplied as data, and the proportion for capsules,
// which meshFor searches by. Do not hold a reference into meshes_ across a call, since push_back
// may move the elements.
uint32_t RendererGl::makeMesh(const MeshData& d, float ratio) {
    MeshGl m;
    m.capsuleRatio = ratio;
    m.count = static_cast<GLsizei>(d.indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
                 d.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The offsets 0, 12 and 24 are written out by hand: three floats, three floats, then two. A
    // change to MeshVertex must be repeated here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
    glGenBuffers(1, &m.ibo);
    // The vertex array remembers the index buffer bound while it is active, so this must happen
    // before the unbind below, and drawing need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    // Four bytes per index, matching GL_UNSIGNED_INT in drawBatches.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4), d.indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Attributes 3 to 6 take the four columns of the instance matrix. Their pointers are left to
    // bindInstances, because the offset differs per batch.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(m);
    return static_cast<uint32_t>(meshes_.size() - 1);
}

// Cached by mesh id and kept until the renderer goes. Geometry changed under the same id is not
// uploaded again.
uint32_t RendererGl::modelMeshFor(const ModelMesh& mesh) {
    if (auto it = modelMeshes_.find(mesh.id); it != modelMeshes_.end()) return it->second;
    static_assert(sizeof(ModelVertex) == sizeof(MeshVertex), "model vertices upload as mesh vertices");
    MeshData d;
    d.vertices.resize(mesh.vertices.size());
    // A raw byte copy: the assert checks the size, but the fields of both vertex types must also
    // come in the same order.
    std::memcpy(d.vertices.data(), mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
    d.indices = mesh.indices;
    const uint32_t id = makeMesh(d, 0);  // once per model mesh, shared by every renderer showing it
    modelMeshes_.emplace(mesh.id, id);
    return id;
}

// Built-in shapes map straight to slots 0 to 4. Capsules cannot be stretched from one mesh without
// distorting their caps, so each proportion gets its own mesh. Models must not come here; visit
// sends them to modelMeshFor.
uint32_t RendererGl::meshFor(int shape, Vec3 size) {
    auto s = static_cast<Primitive>(shape);
    if (s != Primitive::Capsule) return static_cast<uint32_t>(shape);
    float r = capsuleRatio(size);
    // Exact float equality is enough, since equal sizes compute equal ratios. The tags 0 and -1 of
    // other meshes do not match a positive ratio.
    for (uint32_t i = 5; i < meshes_.size(); ++i)
        if (meshes_[i].capsuleRatio == r) return i;
    return makeMesh(buildPrimitive(Primitive::Capsule, r), r);  // once per proportion
}

// Finds or uploads a mesh supplied as data. The key is the data's address, and the entry watches
// the data without keeping it alive, so an expired entry reveals that the address now belongs to a
// different mesh. Editing the data in place does not trigger a new upload.
uint32_t RendererGl::meshOf(const std::shared_ptr<const MeshData>& data) {
    auto it = ownMeshes_.find(data.get());
    if (it != ownMeshes_.end()) {
        if (!it->second.data.expired()) return it->second.index;
        // The data that had this address is gone: the slot takes the new one.
        MeshGl& old = meshes_[it->second.index];
        glDeleteVertexArrays(1, &old.vao);
        glDeleteBuffers(1, &old.vbo);
        glDeleteBuffers(1, &old.ibo);
        // Copied out first, because erase invalidates the iterator.
        uint32_t index = it->second.index;
        ownMeshes_.erase(it);
        // makeMesh can only append, so the new entry is moved into the freed slot and the tail
        // removed. With 9 meshes and slot 6 stale, the new one lands in 9, is copied to 6, and the
        // count returns to 9. The other slots keep their numbers, which the caches and this
        // frame's items rely on.
        makeMesh(*data, -1);
        meshes_[index] = meshes_.back();
        meshes_.pop_back();
        ownMeshes_[data.get()] = {data, index};
        // After the move, since makeMesh does not compute bounds and the slot must already hold
        // the new mesh.
        setBounds(index, *data);
        return index;
    }
    uint32_t index = makeMesh(*data, -1);
    ownMeshes_[data.get()] = {data, index};
    setBounds(index, *data);
    return index;
}

// Takes the sphere around the bounding box: its middle, and half its diagonal. A box from (0,0,0)
// to (2,4,4) gives centre (1,2,2) and radius 3.
void RendererGl::setBounds(uint32_t index, const MeshData& d) {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshVertex& v : d.vertices) {
        lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
        hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
    }
    MeshGl& m = meshes_[index];
    // Without vertices lo and hi are still the inverted start values, so the slot's bounds are
    // left as they were.
    if (d.vertices.empty()) return;
    m.centre = (lo + hi) * 0.5f;
    m.radius = (hi - lo).length() * 0.5f;
}

// --- gathering ----------------------------------------------------------------------------------------

void RendererGl::visit(Object& o, const Mat4& parent) {
    // Returning here drops the whole subtree, as the children are visited at the end.
    if (!o.activeSelf()) return;
    Mat4 world = parent * Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
    // A moving body is drawn between its last two physics steps (smooth at any frame rate); what hangs
    // below it follows through the hierarchy.
    if (physics_)
        if (const RigidBody* rb = o.get<RigidBody>(); rb && rb->inWorld() && !rb->isKinematic()) {
            // The pose replaces the parent's transform instead of adding to it, since it is
            // already in world space. Scale is no part of a pose and comes from the object.
            // Kinematic bodies keep the matrix from the hierarchy.
            Pose p = physics_->renderPose(o);
            world = Mat4::trs(p.position, p.rotation, o.lossyScale());
        }
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->destroyed() || !comp->enabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            const bool isModel = mr->shape == Primitive::Model;
            // A model that is absent or has no indices yields no item, so modelMeshFor gets a real
            // mesh.
            if (isModel && (!mr->model || mr->model->indices.empty())) continue;
            const Material& mat = mr->drawnMaterial();
            // Planes (ground, water, road surfaces) receive shadows but cast none: as casters they would fill
            // the whole shadow map for nothing.
            bool cast = mr->castShadows && (mr->mesh || mr->shape != Primitive::Plane);
            // When both are set, the Model shape wins over the mesh data.
            const bool own = !isModel && mr->mesh != nullptr;
            // The item points at the material rather than copying it, so the material must live
            // until the frame is drawn; sorting and batching also compare this address. An alpha
            // below 0.999 counts as transparent even without the flag. Mesh data is drawn in its
            // own units, while the other shapes are scaled by their size.
            Item it{&mat,
                    isModel ? modelMeshFor(*mr->model)
                    : own   ? meshOf(mr->mesh)
                            : meshFor(static_cast<int>(mr->shape), mr->size),
                    cast,
                    mat.transparent || mat.color.a < 0.999f,
                    own ? world : world * Mat4::scaling(primitiveScale(mr->shape, mr->size)),
                    {},
                    0};
            const Mat4& wm = it.world;
            // The sum of the squared lengths of the matrix's three axes: 3 at unit scale, 9 for a
            // box scaled 2 x 1 x 2.
            float sq = 0;
            for (int c = 0; c < 3; ++c)
                sq += wm.at(0, c) * wm.at(0, c) + wm.at(1, c) * wm.at(1, c) + wm.at(2, c) * wm.at(2, c);
            if (isModel) {
                // The mesh's bounding box, around its centre, by the largest axis scale.
                const Vec3 lo = mr->model->boundsMin, hi = mr->model->boundsMax;
                it.centre = wm.transformPoint((lo + hi) * 0.5f);
                float big = 0;
                for (int c = 0; c < 3; ++c)
                    big = std::max(big, wm.at(0, c) * wm.at(0, c) + wm.at(1, c) * wm.at(1, c) +
                                            wm.at(2, c) * wm.at(2, c));
                it.radius = 0.5f * (hi - lo).length() * std::sqrt(big);
            } else if (own) {
                // Its own bounding sphere, carried into the world.
                const MeshGl& g = meshes_[it.mesh];
                it.centre = wm.transformPoint(g.centre);
                // The root of sq is no smaller than the largest axis scale, so the sphere may be
                // too big but does not cut the mesh off. At unit scale it is about 1.73 times the
                // mesh's radius.
                it.radius = g.radius * std::sqrt(sq);
            } else {
                it.centre = {wm.at(0, 3), wm.at(1, 3), wm.at(2, 3)};
                // Unit shapes fit in a sphere of radius √3 / 2 (capsules are taller: their proportion).
                float extra = mr->shape == Primitive::Capsule ? capsuleRatio(mr->size) : 1.f;
                // For a box this is exactly half the diagonal: scaled 2 x 1 x 2, sq is 9 and the
                // radius 1.5.
                it.radius = 0.5f * std::sqrt(sq) * extra;
            }
            // Element 3 is the bottom of the first column, 0 in an ordinary transform, so it can
            // carry the flag without widening the instance data. It is written after the bounds
            // are taken, and into the item's copy, so children inherit a plain matrix.
            it.world.m[3] = mr->receiveShadows ? 1.f : 0.f;  // read back by the vertex shader
            items_.push_back(it);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras_.push_back({cam, {world.at(0, 3), world.at(1, 3), world.at(2, 3)}, o.rotation()});
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            // Normalised because the world matrix may carry scale.
            lights_.push_back({l,
                               {world.at(0, 3), world.at(1, 3), world.at(2, 3)},
                               world.transformDirection(Vec3::forward()).normalized()});
        } else if (auto* fx = dynamic_cast<ParticleEffect*>(comp)) {
            effects_.push_back({fx,
                                {world.at(0, 3), world.at(1, 3), world.at(2, 3)},
                                world.transformDirection(Vec3::forward()).normalized()});
        }
    }
    // Children build on this world matrix, including a body's smoothed pose.
    for (Object* ch : o.children()) visit(*ch, world);
}

// Rebuilds the four lists from the tree. They hold pointers into the game's objects, so they are
// good for the current frame only.
void RendererGl::gather(Game& game) {
    items_.clear();
    cameras_.clear();
    lights_.clear();
    effects_.clear();
    Mat4 identity;
    // Looked up each frame; without a physics world visit uses the hierarchy's transforms alone.
    physics_ = game.findService<PhysicsWorld>();
    for (Object* r : game.roots())
        if (!r->destroyed()) visit(*r, identity);
}

// Sorts indices and leaves items_ in place. Opaque items come first, then large opaque ones, then
// transparent ones; within these groups equal material, mesh and cast flag end up side by side,
// which buildBatches needs because it merges neighbours only.
void RendererGl::sortItems() {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        // True when x is the opaque one, which puts it first.
        if (x.transparent != y.transparent) return y.transparent;
        // Large surfaces (the ground) after the rest, so the depth test skips what objects cover.
        bool bx = x.radius > kBigRadius, by = y.radius > kBigRadius;
        if (bx != by) return by;
        // Texture kind ranks above material because it selects the program, and switching programs
        // is the costlier change.
        if (x.material->texture != y.material->texture) return x.material->texture < y.material->texture;
        // std::less gives unrelated pointers a total order, which a plain < does not promise.
        if (x.material != y.material) return std::less<const Material*>()(x.material, y.material);
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.cast != y.cast) return x.cast;
        // The index breaks ties, so equal items keep the order of the tree from frame to frame
        // although std::sort is not stable.
        return a < b;
    });
}

// Culls the sorted items against vp, packs the matrices of those left into the instance buffer and
// returns their number. sortItems must have run. Each call overwrites batches_ and the buffer, so
// draw one view's batches before building the next.
int RendererGl::buildBatches(const Mat4& vp, bool castersOnly) {
    // The view volume's six planes (Gribb and Hartmann): a sphere wholly outside one of them is not drawn.
    float planes[6][4];
    for (int i = 0; i < 6; ++i) {
        // Rows 0, 1 and 2 give the x, y and z limits, each with both signs: i = 0 adds row 0 for
        // the left plane, i = 1 subtracts it for the right.
        int row = i / 2;
        float sign = i % 2 ? -1.f : 1.f;
        for (int c = 0; c < 4; ++c) planes[i][c] = vp.at(3, c) + sign * vp.at(row, c);
        // Dividing by the normal's length turns the plane's value into a distance in world units,
        // which the test below compares with the radius. A zero normal is left undivided.
        float n = std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] +
                            planes[i][2] * planes[i][2]);
        if (n > 0)
            for (float& v : planes[i]) v /= n;
    }
    batches_.clear();
    // Room for all items at 16 floats each; k counts the kept ones, so culled items leave no gaps.
    instanceData_.resize(items_.size() * 16);
    uint32_t k = 0;
    for (uint32_t idx : order_) {
        const Item& it = items_[idx];
        // Transparent items throw no shadow, whatever their cast flag.
        if (castersOnly && (!it.cast || it.transparent)) continue;
        bool outside = false;
        for (const auto& p : planes)
            if (p[0] * it.centre.x + p[1] * it.centre.y + p[2] * it.centre.z + p[3] < -it.radius) {
                outside = true;
                break;
            }
        if (outside) continue;
        std::memcpy(&instanceData_[k * 16], it.world.m, sizeof it.world.m);
        // A change of material, mesh or cast flag opens a new batch at instance k. Three crates
        // followed by two balls give one batch with first 0 and count 3, and one with first 3 and
        // count 2.
        if (batches_.empty() || batches_.back().material != it.material || batches_.back().mesh != it.mesh ||
            batches_.back().cast != it.cast)
            batches_.push_back({it.material, it.mesh, k, 0, it.cast, it.transparent});
        ++batches_.back().count;
        ++k;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = static_cast<size_t>(k) * 16 * sizeof(float);
    // At least doubles when it grows, so a slowly growing scene does not resize each frame: 64000
    // bytes with 70000 needed become 128000. The floor of 64 bytes below is one matrix, so the
    // store is not empty.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceCapacity_, 64)), nullptr,
                 GL_STREAM_DRAW);  // a fresh store: no wait for draws still reading the old one
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
    return static_cast<int>(k);
}

// --- targets ------------------------------------------------------------------------------------------

void RendererGl::ensureTargets(int w, int h, int shadowSize) {
    if (w != sceneW_ || h != sceneH_) {
        if (!sceneFbo_) {
            glGenFramebuffers(1, &sceneFbo_);
            glGenTextures(1, &sceneColor_);
            glGenRenderbuffers(1, &sceneDepth_);
        }
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and without them the texture would count
        // as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        sceneW_ = w, sceneH_ = h;
    }
    if (shadowSize != shadowSize_ && shadowSize > 0) {
        if (!shadowFbo_) {
            glGenFramebuffers(1, &shadowFbo_);
            glGenTextures(1, &shadowTex_);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Outside the map a lookup reads the border depth 1, and with GL_LEQUAL any reference up
        // to 1 passes, so ground beyond the shadow area is lit instead of dark.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        // Makes a shadow sampler return the result of the comparison rather than the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        // This framebuffer has no colour attachment, so colour output is turned off. The setting
        // belongs to the framebuffer and needs doing once.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = shadowSize;
    }
}

// --- drawing ------------------------------------------------------------------------------------------

void RendererGl::bindInstances(const MeshGl& m, uint32_t first) {
    // OpenGL 3.30 has no draw call with a first instance, so the attribute pointers are moved
    // instead: first = 3 starts at byte 192, and column i adds 16 bytes. The vertex array stays
    // bound for the draw that follows.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 64 + i * 16));
}

// Binds the program for a texture kind, building it on first use, and returns null if it cannot be
// built. Slots 0 to 7 hold the variants without lamps and 8 to 15 those with them, so kind 1 in a
// scene with lamps is slot 9, compiled with TEXTURE_KIND 1 and LIGHTS 4. cam_.lights must be
// current before the call.
RendererGl::MeshProgram* RendererGl::useMeshProgram(int kind) {
    kind = std::clamp(programKind(kind), 0, 7) + (cam_.lights > 0 ? 8 : 0);
    MeshProgram& m = mesh_[kind];
    if (!m.program && !m.failed) {
        // #version has to come first in a shader, so the shared source is appended after this
        // header.
        std::string fs = "#version 330 core\n#define TEXTURE_KIND " + std::to_string(kind % 8) +
                         "\n#define LIGHTS " + std::to_string(kind >= 8 ? kMaxLights : 0) + "\n";
        fs += shaders::kMeshFragment;
        m.program = buildProgram(*log_, "mesh", shaders::kMeshVertex, fs.c_str());
        // Remembered so that a broken variant is not compiled and logged again each frame.
        m.failed = m.program == 0;
        for (int i = 0; i < kMeshLocCount && m.program; ++i)
            m.loc[i] = glGetUniformLocation(m.program, kMeshLocNames[i]);
    }
    if (!m.program) return nullptr;
    glUseProgram(m.program);
    // Uniform values stay with their program, so the camera's are sent once per program and
    // camera. drawCamera raises cameraStamp_, which makes each program refresh at its next use.
    if (m.stamp != cameraStamp_) {
        const CameraUniforms& c = cam_;
        const GLint* l = m.loc;
        glUniformMatrix4fv(l[kViewProj], 1, GL_FALSE, c.viewProj.m);
        glUniformMatrix4fv(l[kLightViewProj], 1, GL_FALSE, c.lightViewProj.m);
        uniform3(l[kCamPos], c.camPos);
        uniform3(l[kSunDir], c.sunDir);
        uniform3(l[kSunColor], c.sunColor);
        uniform3(l[kSkyTop], c.skyTop);
        uniform3(l[kSkyHorizon], c.horizon);
        uniform3(l[kGround], c.ground);
        glUniform1f(l[kFogDensity], c.fog);
        glUniform1i(l[kShadows], c.shadows ? 1 : 0);
        glUniform1f(l[kShadowTexel], c.texel);
        glUniform1f(l[kTime], time_);
        // Texture unit 1, where drawCamera binds the shadow map.
        glUniform1i(l[kShadowMap], 1);
        if (c.lights) {
            glUniform3fv(l[kLightPos], kMaxLights, c.lightPos);
            glUniform3fv(l[kLightDir], kMaxLights, c.lightDir);
            glUniform3fv(l[kLightColor], kMaxLights, c.lightColor);
            glUniform3fv(l[kLightParam], kMaxLights, c.lightParam);
        }
        m.stamp = cameraStamp_;
    }
    return &m;
}

// Writes to the program in use, so p must be the one useMeshProgram has just bound.
void RendererGl::setMaterial(const MeshProgram& p, const Material& m) {
    const GLint* l = p.loc;
    glUniform4f(l[kColor], m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(l[kColor2], m.color2.r, m.color2.g, m.color2.b, m.color2.a);
    glUniform1f(l[kTiling], m.tiling);
    Vec2 off = m.textureOffset("_MainTex");
    glUniform2f(l[kOffset], off.x, off.y);
    // Alpha acts as the strength: (1, 0.5, 0) with alpha 2 is sent as (2, 1, 0).
    glUniform3f(l[kEmission], m.emission.r * m.emission.a, m.emission.g * m.emission.a,
                m.emission.b * m.emission.a);
    glUniform1f(l[kEnvTimer], m.getFloat("_EnvTimer"));
    glUniform1f(l[kSmoothness], m.smoothness);
    glUniform1f(l[kMetallic], m.metallic);
    // The raw kind, not programKind's, since this is how the shared line-pattern program tells
    // stripes and grid from checker. The tests for -1 here and below spare the work in variants
    // that lack the uniform.
    if (l[kPattern] >= 0) glUniform1i(l[kPattern], static_cast<int>(m.texture));
    if (l[kColor3] >= 0) glUniform4f(l[kColor3], m.color3.r, m.color3.g, m.color3.b, m.color3.a);
    if (l[kSnowLine] >= 0) glUniform1f(l[kSnowLine], m.getFloat("_SnowLine", 1e4f));
}

// Draws the matching batches from the last buildBatches call. In the shadow pass the caller has
// already bound the program, and no material is set.
void RendererGl::drawBatches(bool transparent, bool shadowPass) {
    int kind = -1;
    MeshProgram* prog = nullptr;
    for (const Batch& b : batches_) {
        if (b.transparent != transparent) continue;
        if (shadowPass && !b.cast) continue;
        if (!shadowPass) {
            // Comparing the reduced kind keeps one program bound while checker, stripes and grid
            // follow one another.
            int k = programKind(static_cast<int>(b.material->texture));
            if (k != kind) {
                kind = k;
                prog = useMeshProgram(k);
            }
            // Without a program the batches of this kind are skipped and the rest still draw.
            if (!prog) continue;
            setMaterial(*prog, *b.material);
        }
        const MeshGl& m = meshes_[b.mesh];
        bindInstances(m, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
}

// Builds the sun's orthographic view over the area ahead of the camera. With distance 100 the
// centre lies 45 ahead and the half-width is 60, so it reaches from 15 behind the camera to 105 in
// front. sunDir must be normalised and point towards the sun, and size must be above zero.
Mat4 RendererGl::shadowMatrix(const CameraView& main, Vec3 sunDir, float distance, int size) const {
    Vec3 fwd = main.rotation * Vec3::forward();
    Vec3 centre = main.position + fwd * (distance * 0.45f);
    float radius = distance * 0.6f;
    // With the sun almost overhead, the usual up vector would be nearly parallel to the view and
    // leave the rotation undefined.
    Vec3 up = std::fabs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Quat q = Quat::lookRotation(-sunDir, up);
    // Snap the centre to whole shadow texels so the shadows do not shimmer as the camera moves.
    float texel = 2 * radius / static_cast<float>(size);
    Vec3 right = q * Vec3::right(), lup = q * Vec3::up();
    float cx = std::floor(dot(centre, right) / texel) * texel,
          cy = std::floor(dot(centre, lup) / texel) * texel;
    // Depth along the sun's direction is not snapped, because it does not move the texel grid.
    float cz = dot(centre, sunDir);
    Vec3 snapped = right * cx + lup * cy + sunDir * cz;
    // The eye sits 200 towards the sun with a range of 400, so casters up to 200 on either side of
    // the centre are caught.
    float depth = 400;
    Mat4 view = Mat4::view(snapped + sunDir * (depth * 0.5f), q);
    return Mat4::orthographic(radius, radius, 0.f, depth) * view;
}

// Needs the batches of buildBatches(lightViewProj, true) and a map made by ensureTargets.
void RendererGl::drawShadowMap(const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys the scissor box and the depth mask, so both are reset before it or part of the
    // old depths could survive.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, more on steep slopes, so that lit
    // surfaces do not shade themselves. It is switched off afterwards to leave the scene's own
    // depths unshifted.
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowVp, 1, GL_FALSE, lightViewProj.m);
    drawBatches(false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one camera's view into its part of the scene picture: opaque meshes, sky, transparent
// meshes, then particles. The shadow map must be finished, as this call rebuilds the batches for
// its own view.
void RendererGl::drawCamera(Game& game, const CameraView& cv, int w, int h, const Mat4& lightViewProj,
                            bool shadows) {
    const Camera& cam = *cv.camera;
    const RenderEnvironment& env = game.service<RenderEnvironment>();
    // The edges are rounded rather than the sizes, so neighbouring views meet without a gap. At a
    // width of 101, two halves get columns 0 to 50 and 51 to 100.
    int vx = static_cast<int>(std::lround(std::clamp(cam.viewport.x, 0.f, 1.f) * w));
    int vy = static_cast<int>(std::lround(std::clamp(cam.viewport.y, 0.f, 1.f) * h));
    int vw = static_cast<int>(std::lround(std::clamp(cam.viewport.x + cam.viewport.w, 0.f, 1.f) * w)) - vx;
    int vh = static_cast<int>(std::lround(std::clamp(cam.viewport.y + cam.viewport.h, 0.f, 1.f) * h)) - vy;
    // A viewport with no area, or wholly outside the picture, draws nothing and is not counted.
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport; the scissor keeps it from wiping views already drawn beside or
    // beneath this one.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    Color bg = cam.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    // Keeps near above zero and far at least 1 beyond it, so the projection does not divide by
    // zero.
    float nearZ = std::max(cam.nearClip, 0.01f), farZ = std::max(cam.farClip, nearZ + 1.f);
    Mat4 proj = cam.orthographic
                    ? Mat4::orthographic(cam.orthographicSize * aspect, cam.orthographicSize, nearZ, farZ)
                    : Mat4::perspective(cam.fieldOfView, aspect, nearZ, farZ);
    Mat4 viewProj = proj * Mat4::view(cv.position, cv.rotation);
    int visible = buildBatches(viewProj, false);
    if (cv.camera == mainCamera_) {
        stats_.visible = visible;
        stats_.batches = static_cast<int>(batches_.size());
    }
    Vec3 sunDir = env.sunDirection.normalized();
    Color skyTop = mixed(scaled(bg, 0.78f), Color{0.2f, 0.4f, 0.85f}, 0.25f);
    Color horizon = mixed(bg, Color::white(), std::clamp(env.horizonGlow, 0.f, 1.f));

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, equal to the cleared depth, so a strict GL_LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see primitives.h: outward faces wind clockwise on screen
    CameraUniforms& cu = cam_;
    // Tells each mesh program that its camera values are out of date. The fields of cam_ must all
    // be set before the first drawBatches below.
    ++cameraStamp_;
    cu.viewProj = viewProj;
    cu.lightViewProj = lightViewProj;
    cu.camPos = cv.position;
    cu.sunDir = sunDir;
    cu.sunColor = env.sunColor;
    cu.skyTop = skyTop;
    cu.horizon = horizon;
    cu.ground = env.groundColor;
    cu.fog = cam.orthographic ? 0.f : env.fogDensity;
    cu.shadows = shadows;
    cu.texel = shadowSize_ > 0 ? 1.f / static_cast<float>(shadowSize_) : 0.f;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Back to unit 0, so that later texture binds do not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);

    // Lamps: the four nearest to this camera; unused slots stay black.
    std::sort(lights_.begin(), lights_.end(), [&](const LightView& a, const LightView& b) {
        return (a.position - cv.position).lengthSq() < (b.position - cv.position).lengthSq();
    });
    std::fill(std::begin(cu.lightColor), std::end(cu.lightColor), 0.f);
    std::fill(std::begin(cu.lightParam), std::end(cu.lightParam), 1.f);
    int n = 0;
    for (const LightView& l : lights_) {
        if (n == kMaxLights) break;
        const Light& L = *l.light;
        float* pos = cu.lightPos + n * 3;
        float* dir = cu.lightDir + n * 3;
        float* col = cu.lightColor + n * 3;
        float* par = cu.lightParam + n * 3;
        pos[0] = l.position.x, pos[1] = l.position.y, pos[2] = l.position.z;
        dir[0] = l.forward.x, dir[1] = l.forward.y, dir[2] = l.forward.z;
        col[0] = L.color.r * L.intensity, col[1] = L.color.g * L.intensity, col[2] = L.color.b * L.intensity;
        par[0] = std::max(L.range, 0.1f);
        // The cosine of half the cone's angle: a 60 degree spot gives cos 30, about 0.87. Other
        // lamps get -2, below any cosine, so no direction falls outside their cone.
        par[1] = L.kind == LightKind::Spot ? std::cos(L.spotAngle * 0.5f * kDeg2Rad) : -2.f;
        par[2] = 0;
        ++n;
    }
    // Set before drawBatches, because it decides whether useMeshProgram takes the variants with
    // lamps.
    cu.lights = n;

    drawBatches(false, false);
    // The sky after the opaque meshes, at the far plane: only the pixels no mesh covered run its shader.
    if (!cam.orthographic) {
        // An orthographic camera has no sky and keeps its plain background colour.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(skyProgram_);
        // The inverse lets the sky shader turn a screen position back into a direction in the
        // world.
        glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, viewProj.inverse().m);
        uniform3(su.camPos, cv.position);
        uniform3(su.skyTop, skyTop);
        uniform3(su.skyHorizon, horizon);
        uniform3(su.ground, env.groundColor);
        uniform3(su.sunDir, sunDir);
        uniform3(su.sunColor, env.sunColor);
        glUniform1f(su.clouds, std::clamp(env.clouds, 0.f, 1.f));
        uniform3(su.cloudColor, env.cloudColor);
        glUniform1f(su.time, time_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but do not write their own, so
    // they do not hide what is blended after them.
    glDepthMask(GL_FALSE);
    drawBatches(true, false);

    // Particles: blended smoke first, then the additive light of flames and sparks.
    size_t total = blended_.size() + additive_.size();
    if (total) {
        glDisable(GL_CULL_FACE);
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(particleVp, 1, GL_FALSE, viewProj.m);
        // The camera's own right and up axes span each quad, which turns it to face the viewer.
        uniform3(particleRight, cv.rotation * Vec3::right());
        uniform3(particleUp, cv.rotation * Vec3::up());
        glBindVertexArray(quadVao_);
        // Points the instance attributes at the set's first billboard, for the same reason as in
        // bindInstances.
        auto drawSet = [&](size_t first, size_t count) {
            if (!count) return;
            for (GLuint a : {1u, 2u})
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                                      reinterpret_cast<void*>(first * sizeof(Billboard) + (a - 1) * 16));
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
            ++stats_.drawCalls;
        };
        // Must precede drawSet: glVertexAttribPointer records the array buffer bound at that
        // moment.
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawSet(0, blended_.size());
        // Adding light gives the same sum in any order, so these need no sorting among themselves.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawSet(blended_.size(), additive_.size());
    }
    // Depth writes go back on because later clears depend on them; present clears depth without
    // setting the mask itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the frame into the scene picture; nothing reaches the window until present. A size of
// zero, as with a minimised window, leaves the last picture and figures untouched.
void RendererGl::render(Game& game, int w, int h) {
    if (!ready_ || w <= 0 || h <= 0) return;
    game_ = &game;
    stats_ = {};
    time_ = static_cast<float>(game.time().time);
    gather(game);
    // Follows gather, which collects the effects and their current positions.
    particles_.update(effects_, game.time().deltaTime);
    blended_.clear();
    additive_.clear();
    particles_.collect(blended_, additive_);
    stats_.particles = static_cast<int>(blended_.size() + additive_.size());
    if (!blended_.empty() || !additive_.empty()) {
        // One upload: blended then additive.
        size_t bytes = (blended_.size() + additive_.size()) * sizeof(Billboard);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        // Grows like the instance buffer. The additive set starts right behind the blended one,
        // the offset drawCamera uses.
        if (bytes > billboardCapacity_) billboardCapacity_ = std::max(bytes, billboardCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(blended_.size() * sizeof(Billboard)),
                        blended_.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(blended_.size() * sizeof(Billboard)),
                        static_cast<GLsizeiptr>(additive_.size() * sizeof(Billboard)), additive_.data());
    }
    sortItems();
    stats_.meshes = static_cast<int>(items_.size());

    // The main camera: the first enabled one tagged "MainCamera", else the first one.
    const CameraView* main = nullptr;
    for (const CameraView& c : cameras_)
        if (c.camera->object().compareTag("MainCamera")) {
            main = &c;
            break;
        }
    if (!main && !cameras_.empty()) main = &cameras_.front();
    // Kept for present, which corrects the whole picture at once, so this one camera decides for
    // all views.
    curves_ = main && main->camera->hasEffect("ColorCurves");

    const RenderEnvironment& env = game.service<RenderEnvironment>();
    int shadowSize = shadowSizeFor(game.qualityLevel());
    ensureTargets(w, h, shadowSize);
    Mat4 lightVp;
    // One shadow map, fitted to this camera, serves all cameras of the frame. Without a camera or
    // a shadow distance the pass is skipped.
    bool shadows = main && shadowSize > 0 && env.shadowDistance > 0;
    if (shadows) {
        lightVp = shadowMatrix(*main, env.sunDirection.normalized(), env.shadowDistance, shadowSize_);
        // Draws the casters before any camera rebuilds the batches.
        buildBatches(lightVp, true);
        drawShadowMap(lightVp);
        stats_.shadowMapSize = shadowSize_;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // With no camera the picture is cleared to a dark grey, so present does not show an old frame.
    if (cameras_.empty()) {
        glViewport(0, 0, w, h);
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Lower depth draws first, so a small map view at depth 1 lands on top of a full view at depth
    // 0. Equal depths keep the order of the tree.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const CameraView& a, const CameraView& b) {
        return a.camera->depth < b.camera->depth;
    });
    mainCamera_ = main ? main->camera : nullptr;
    for (const CameraView& c : cameras_) drawCamera(game, c, w, h, lightVp, shadows);
}

// Copies the scene picture into the rectangle x, y, w, h of the target, stretched if the sizes
// differ. The window is cleared first, which leaves black bars around a smaller rectangle.
void RendererGl::present(GLuint target, int windowW, int windowH, int x, int y, int w, int h) {
    if (!ready_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowW, windowH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Before the first render there is no picture, so the window stays black.
    if (!sceneFbo_) return;
    glViewport(x, y, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glUniform1i(postScene, 0);
    glUniform1i(postCurves, curves_ ? 1 : 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbinds the vertex array and program so that other GL code does not alter or use them by
    // accident.
    glBindVertexArray(0);
    glUseProgram(0);
}

// --- the public face -------------------------------------------------------------------------------------

Renderer::Renderer() : gl_(std::make_unique<RendererGl>()) {}
// Defined here, where RendererGl is a complete type, as the owning pointer needs to delete it.
Renderer::~Renderer() = default;

// After a false return render and present may still be called, but do nothing.
bool Renderer::init(Game& game) {
    return gl_->init(game);
}

void Renderer::render(Game& game, int width, int height) {
    gl_->render(game, width, height);
}

void Renderer::present(unsigned target, int windowW, int windowH, int x, int y, int w, int h) {
    gl_->present(target, windowW, windowH, x, y, w, h);
}

// A reference to the figures of the latest frame, which the next render resets.
const RenderStats& Renderer::stats() const {
    return gl_->stats();
}

const ParticleField& Renderer::particles() const {
    return gl_->particles();
}

}  // namespace gb
