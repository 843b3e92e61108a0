// platform/render/internal/renderer_gl.h — the renderer's OpenGL side: programs, buffers, targets and the
// frame's reused lists (Renderer's public header shows none of it).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/internal/matrix.h"
#include "platform/render/internal/particles.h"
#include "platform/render/renderer.h"

namespace gb {

class Game;
class Camera;
class Light;
class Object;
class Log;
class PhysicsWorld;
struct Material;
struct MeshData;

class RendererGl {
public:
    RendererGl() = default;
    ~RendererGl();
    RendererGl(const RendererGl&) = delete;
    RendererGl& operator=(const RendererGl&) = delete;

    bool init(Game& game);
    void render(Game& game, int width, int height);
    void present(GLuint target, int windowW, int windowH, int x, int y, int w, int h);
    const RenderStats& stats() const { return stats_; }
    const ParticleField& particles() const { return particles_; }

private:
    struct MeshGl {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float capsuleRatio = 0;  // capsules only (−1: a renderer's own mesh)
        Vec3 centre;             // own meshes: bounding sphere in the mesh's space
        float radius = 0;
    };
    struct OwnMesh {
        std::weak_ptr<const MeshData> data;
        uint32_t index;
    };
    struct Item {
        const Material* material;
        uint32_t mesh;
        bool cast;
        bool transparent;
        Mat4 world;
        Vec3 centre;  // bounding sphere, world space
        float radius;
    };
    struct Batch {
        const Material* material;
        uint32_t mesh;
        uint32_t first, count;  // in the instance buffer
        bool cast, transparent;
    };
    // One mesh program per TextureKind (checker's also draws stripes and grid), built when first used.
    struct MeshProgram {
        GLuint program = 0;
        bool failed = false;
        GLint loc[32] = {};
        uint64_t stamp = 0;  // the camera whose uniforms it holds
    };
    struct CameraUniforms {
        Mat4 viewProj, lightViewProj;
        Vec3 camPos, sunDir;
        Color sunColor, skyTop, horizon, ground;
        float fog = 0, texel = 0;
        bool shadows = false;
        int lights = 0;
        float lightPos[12], lightDir[12], lightColor[12], lightParam[12];  // four lamps
    };
    struct CameraView {
        Camera* camera;
        Vec3 position;
        Quat rotation;
    };
    struct LightView {
        Light* light;
        Vec3 position, forward;
    };

    void gather(Game& game);
    void visit(Object& o, const Mat4& parent);
    uint32_t meshFor(int shape, Vec3 size);
    uint32_t modelMeshFor(const struct ModelMesh& mesh);
    uint32_t makeMesh(const MeshData& d, float capsuleRatio);
    uint32_t meshOf(const std::shared_ptr<const MeshData>& data);  // uploaded the first time it is drawn
    void setBounds(uint32_t index, const MeshData& d);
    void sortItems();
    // Batches of the items inside `viewProj`'s volume (casters only for the shadow map), uploaded.
    int buildBatches(const Mat4& viewProj, bool castersOnly);
    void ensureTargets(int w, int h, int shadowSize);
    void drawShadowMap(const Mat4& lightViewProj);
    void drawCamera(Game& game, const CameraView& cv, int w, int h, const Mat4& lightViewProj, bool shadows);
    void drawBatches(bool transparent, bool shadowPass);
    MeshProgram* useMeshProgram(int textureKind);
    void bindInstances(const MeshGl& m, uint32_t first);
    void setMaterial(const MeshProgram& p, const Material& m);
    Mat4 shadowMatrix(const CameraView& main, Vec3 sunDir, float distance, int size) const;

    bool ready_ = false;
    MeshProgram mesh_[16];  // by TextureKind, then + 8 with lamps
    CameraUniforms cam_;
    uint64_t cameraStamp_ = 0;
    Log* log_ = nullptr;
    GLuint shadowProgram_ = 0, skyProgram_ = 0, particleProgram_ = 0, postProgram_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, billboardVbo_ = 0;
    size_t billboardCapacity_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    bool curves_ = false;
    std::vector<MeshGl> meshes_;
    std::unordered_map<uint64_t, uint32_t> modelMeshes_;  // a loaded model's mesh id → its entry in meshes_
    std::unordered_map<const MeshData*, OwnMesh> ownMeshes_;

    // Reused frame to frame.
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<Batch> batches_;
    std::vector<float> instanceData_;
    std::vector<CameraView> cameras_;
    std::vector<LightView> lights_;
    std::vector<ParticleField::Source> effects_;
    std::vector<Billboard> blended_, additive_;
    ParticleField particles_;
    RenderStats stats_;
    Game* game_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    const Camera* mainCamera_ = nullptr;
    float time_ = 0;
};

}  // namespace gb
