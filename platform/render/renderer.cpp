#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/game.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/environment.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/shaders.h"

namespace gb {

namespace {

// Uniform locations, looked up once per program.
struct MeshUniforms {
    GLint viewProj, lightViewProj, camPos, sunDir, sunColor, skyTop, skyHorizon, ground, fogDensity,
        shadowMap, shadows, shadowTexel, color, color2, texture, tiling, offset, emission, envTimer,
        smoothness, metallic, time, lightCount, lightPos, lightDir, lightColor, lightParam;
} mu;
struct SkyUniforms {
    GLint invViewProj, camPos, skyTop, skyHorizon, ground, sunDir, sunColor;
} su;
GLint shadowVp = -1, particleVp = -1, particleRight = -1, particleUp = -1, postScene = -1, postCurves = -1;

int shadowSizeFor(int quality) {
    static const int kSizes[] = {512, 1024, 1024, 1536, 2048, 2048};
    return kSizes[std::clamp(quality, 0, 5)];
}

void uniform3(GLint loc, Vec3 v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void uniform3(GLint loc, Color c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

Color scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
Color mixed(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), 1};
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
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
    for (GLuint p : {meshProgram_, shadowProgram_, skyProgram_, particleProgram_, postProgram_})
        if (p) glDeleteProgram(p);
}

bool Renderer::init(Game& game) {
    Log& log = game.log();
    meshProgram_ = buildProgram(log, "mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    shadowProgram_ = buildProgram(log, "shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    skyProgram_ = buildProgram(log, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
    particleProgram_ = buildProgram(log, "particle", shaders::kParticleVertex, shaders::kParticleFragment);
    postProgram_ = buildProgram(log, "post", shaders::kPostVertex, shaders::kPostFragment);
    if (!meshProgram_ || !shadowProgram_ || !skyProgram_ || !particleProgram_ || !postProgram_) return false;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    GLuint p = meshProgram_;
    mu = {u(p, "uViewProj"),   u(p, "uLightViewProj"), u(p, "uCamPos"),     u(p, "uSunDir"),
          u(p, "uSunColor"),   u(p, "uSkyTop"),        u(p, "uSkyHorizon"), u(p, "uGround"),
          u(p, "uFogDensity"), u(p, "uShadowMap"),     u(p, "uShadows"),    u(p, "uShadowTexel"),
          u(p, "uColor"),      u(p, "uColor2"),        u(p, "uTexture"),    u(p, "uTiling"),
          u(p, "uOffset"),     u(p, "uEmission"),      u(p, "uEnvTimer"),   u(p, "uSmoothness"),
          u(p, "uMetallic"),   u(p, "uTime"),          u(p, "uLightCount"), u(p, "uLightPos"),
          u(p, "uLightDir"),   u(p, "uLightColor"),    u(p, "uLightParam")};
    p = skyProgram_;
    su = {u(p, "uInvViewProj"), u(p, "uCamPos"), u(p, "uSkyTop"),  u(p, "uSkyHorizon"),
          u(p, "uGround"),      u(p, "uSunDir"), u(p, "uSunColor")};
    shadowVp = u(shadowProgram_, "uLightViewProj");
    particleVp = u(particleProgram_, "uViewProj");
    particleRight = u(particleProgram_, "uRight");
    particleUp = u(particleProgram_, "uUp");
    postScene = u(postProgram_, "uScene");
    postCurves = u(postProgram_, "uCurves");

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);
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
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &billboardVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    for (GLuint a : {1u, 2u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<void*>(static_cast<uintptr_t>((a - 1) * 16)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

uint32_t Renderer::makeMesh(const MeshData& d, float ratio) {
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
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4), d.indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(m);
    return static_cast<uint32_t>(meshes_.size() - 1);
}

uint32_t Renderer::meshFor(int shape, Vec3 size) {
    auto s = static_cast<Primitive>(shape);
    if (s != Primitive::Capsule) return static_cast<uint32_t>(shape);
    float r = capsuleRatio(size);
    for (uint32_t i = 5; i < meshes_.size(); ++i)
        if (meshes_[i].capsuleRatio == r) return i;
    return makeMesh(buildPrimitive(Primitive::Capsule, r), r);  // once per proportion
}

// --- gathering ----------------------------------------------------------------------------------------

void Renderer::visit(Object& o, const Mat4& parent) {
    if (!o.activeSelf()) return;
    Mat4 world = parent * Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->destroyed() || !comp->enabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            const Material& mat = mr->drawnMaterial();
            Item it{&mat, meshFor(static_cast<int>(mr->shape), mr->size), mr->castShadows,
                    mat.transparent || mat.color.a < 0.999f,
                    world * Mat4::scaling(primitiveScale(mr->shape, mr->size))};
            it.world.m[3] = mr->receiveShadows ? 1.f : 0.f;  // read back by the vertex shader
            items_.push_back(it);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras_.push_back({cam, {world.at(0, 3), world.at(1, 3), world.at(2, 3)}, o.rotation()});
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            lights_.push_back({l,
                               {world.at(0, 3), world.at(1, 3), world.at(2, 3)},
                               world.transformDirection(Vec3::forward()).normalized()});
        } else if (auto* fx = dynamic_cast<ParticleEffect*>(comp)) {
            effects_.push_back({fx,
                                {world.at(0, 3), world.at(1, 3), world.at(2, 3)},
                                world.transformDirection(Vec3::forward()).normalized()});
        }
    }
    for (Object* ch : o.children()) visit(*ch, world);
}

void Renderer::gather(Game& game) {
    items_.clear();
    cameras_.clear();
    lights_.clear();
    effects_.clear();
    Mat4 identity;
    for (Object* r : game.roots())
        if (!r->destroyed()) visit(*r, identity);
}

void Renderer::buildBatches() {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.transparent != y.transparent) return y.transparent;
        if (x.material != y.material) return std::less<const Material*>()(x.material, y.material);
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.cast != y.cast) return x.cast;
        return a < b;
    });
    batches_.clear();
    instanceData_.resize(items_.size() * 16);
    for (uint32_t k = 0; k < order_.size(); ++k) {
        const Item& it = items_[order_[k]];
        std::memcpy(&instanceData_[k * 16], it.world.m, sizeof it.world.m);
        if (batches_.empty() || batches_.back().material != it.material || batches_.back().mesh != it.mesh ||
            batches_.back().cast != it.cast)
            batches_.push_back({it.material, it.mesh, k, 0, it.cast, it.transparent});
        ++batches_.back().count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
}

// --- targets ------------------------------------------------------------------------------------------

void Renderer::ensureTargets(int w, int h, int shadowSize) {
    if (w != sceneW_ || h != sceneH_) {
        if (!sceneFbo_) {
            glGenFramebuffers(1, &sceneFbo_);
            glGenTextures(1, &sceneColor_);
            glGenRenderbuffers(1, &sceneDepth_);
        }
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = shadowSize;
    }
}

// --- drawing ------------------------------------------------------------------------------------------

void Renderer::bindInstances(const MeshGl& m, uint32_t first) {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 64 + i * 16));
}

void Renderer::setMaterial(const Material& m) {
    glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(mu.color2, m.color2.r, m.color2.g, m.color2.b, m.color2.a);
    glUniform1i(mu.texture, static_cast<int>(m.texture));
    glUniform1f(mu.tiling, m.tiling);
    Vec2 off = m.textureOffset("_MainTex");
    glUniform2f(mu.offset, off.x, off.y);
    glUniform3f(mu.emission, m.emission.r * m.emission.a, m.emission.g * m.emission.a,
                m.emission.b * m.emission.a);
    glUniform1f(mu.envTimer, m.getFloat("_EnvTimer"));
    glUniform1f(mu.smoothness, m.smoothness);
    glUniform1f(mu.metallic, m.metallic);
}

void Renderer::drawBatches(GLuint program, bool transparent, bool shadowPass) {
    (void)program;
    for (const Batch& b : batches_) {
        if (b.transparent != transparent) continue;
        if (shadowPass && !b.cast) continue;
        if (!shadowPass) setMaterial(*b.material);
        const MeshGl& m = meshes_[b.mesh];
        bindInstances(m, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
}

Mat4 Renderer::shadowMatrix(const CameraView& main, Vec3 sunDir, float distance, int size) const {
    Vec3 fwd = main.rotation * Vec3::forward();
    Vec3 centre = main.position + fwd * (distance * 0.45f);
    float radius = distance * 0.6f;
    Vec3 up = std::fabs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up();
    Quat q = Quat::lookRotation(-sunDir, up);
    // Snap the centre to whole shadow texels so the shadows do not shimmer as the camera moves.
    float texel = 2 * radius / static_cast<float>(size);
    Vec3 right = q * Vec3::right(), lup = q * Vec3::up();
    float cx = std::floor(dot(centre, right) / texel) * texel,
          cy = std::floor(dot(centre, lup) / texel) * texel;
    float cz = dot(centre, sunDir);
    Vec3 snapped = right * cx + lup * cy + sunDir * cz;
    float depth = 400;
    Mat4 view = Mat4::view(snapped + sunDir * (depth * 0.5f), q);
    return Mat4::orthographic(radius, radius, 0.f, depth) * view;
}

void Renderer::drawShadowMap(const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowVp, 1, GL_FALSE, lightViewProj.m);
    drawBatches(shadowProgram_, false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawCamera(Game& game, const CameraView& cv, int w, int h, const Mat4& lightViewProj,
                          bool shadows) {
    const Camera& cam = *cv.camera;
    const RenderEnvironment& env = game.service<RenderEnvironment>();
    int vx = static_cast<int>(std::lround(std::clamp(cam.viewport.x, 0.f, 1.f) * w));
    int vy = static_cast<int>(std::lround(std::clamp(cam.viewport.y, 0.f, 1.f) * h));
    int vw = static_cast<int>(std::lround(std::clamp(cam.viewport.x + cam.viewport.w, 0.f, 1.f) * w)) - vx;
    int vh = static_cast<int>(std::lround(std::clamp(cam.viewport.y + cam.viewport.h, 0.f, 1.f) * h)) - vy;
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    Color bg = cam.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    float nearZ = std::max(cam.nearClip, 0.01f), farZ = std::max(cam.farClip, nearZ + 1.f);
    Mat4 proj = cam.orthographic
                    ? Mat4::orthographic(cam.orthographicSize * aspect, cam.orthographicSize, nearZ, farZ)
                    : Mat4::perspective(cam.fieldOfView, aspect, nearZ, farZ);
    Mat4 viewProj = proj * Mat4::view(cv.position, cv.rotation);
    Vec3 sunDir = env.sunDirection.normalized();
    Color skyTop = mixed(scaled(bg, 0.78f), Color{0.2f, 0.4f, 0.85f}, 0.25f);
    Color horizon = mixed(bg, Color::white(), 0.45f);

    glDisable(GL_BLEND);
    if (!cam.orthographic) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glUseProgram(skyProgram_);
        glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, viewProj.inverse().m);
        uniform3(su.camPos, cv.position);
        uniform3(su.skyTop, skyTop);
        uniform3(su.skyHorizon, horizon);
        uniform3(su.ground, env.groundColor);
        uniform3(su.sunDir, sunDir);
        uniform3(su.sunColor, env.sunColor);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see primitives.h: outward faces wind clockwise on screen
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(mu.lightViewProj, 1, GL_FALSE, lightViewProj.m);
    uniform3(mu.camPos, cv.position);
    uniform3(mu.sunDir, sunDir);
    uniform3(mu.sunColor, env.sunColor);
    uniform3(mu.skyTop, skyTop);
    uniform3(mu.skyHorizon, horizon);
    uniform3(mu.ground, env.groundColor);
    glUniform1f(mu.fogDensity, cam.orthographic ? 0.f : env.fogDensity);
    glUniform1i(mu.shadows, shadows ? 1 : 0);
    glUniform1f(mu.shadowTexel, shadowSize_ > 0 ? 1.f / static_cast<float>(shadowSize_) : 0.f);
    glUniform1f(mu.time, time_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(mu.shadowMap, 1);
    glActiveTexture(GL_TEXTURE0);

    // Lamps: the eight nearest to this camera.
    float pos[24], dir[24], col[24], par[24];
    int n = 0;
    for (const LightView& l : lights_) {
        if (n == 8) break;
        const Light& L = *l.light;
        pos[n * 3] = l.position.x, pos[n * 3 + 1] = l.position.y, pos[n * 3 + 2] = l.position.z;
        dir[n * 3] = l.forward.x, dir[n * 3 + 1] = l.forward.y, dir[n * 3 + 2] = l.forward.z;
        col[n * 3] = L.color.r * L.intensity, col[n * 3 + 1] = L.color.g * L.intensity;
        col[n * 3 + 2] = L.color.b * L.intensity;
        par[n * 3] = std::max(L.range, 0.1f);
        par[n * 3 + 1] = L.kind == LightKind::Spot ? std::cos(L.spotAngle * 0.5f * kDeg2Rad) : -2.f;
        par[n * 3 + 2] = 0;
        ++n;
    }
    glUniform1i(mu.lightCount, n);
    if (n) {
        glUniform3fv(mu.lightPos, n, pos);
        glUniform3fv(mu.lightDir, n, dir);
        glUniform3fv(mu.lightColor, n, col);
        glUniform3fv(mu.lightParam, n, par);
    }

    drawBatches(meshProgram_, false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(meshProgram_, true, false);

    // Particles: blended smoke first, then the additive light of flames and sparks.
    size_t total = blended_.size() + additive_.size();
    if (total) {
        glDisable(GL_CULL_FACE);
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(particleVp, 1, GL_FALSE, viewProj.m);
        uniform3(particleRight, cv.rotation * Vec3::right());
        uniform3(particleUp, cv.rotation * Vec3::up());
        glBindVertexArray(quadVao_);
        auto drawSet = [&](size_t first, size_t count) {
            if (!count) return;
            for (GLuint a : {1u, 2u})
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                                      reinterpret_cast<void*>(first * sizeof(Billboard) + (a - 1) * 16));
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
            ++stats_.drawCalls;
        };
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawSet(0, blended_.size());
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawSet(blended_.size(), additive_.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::render(Game& game, int w, int h) {
    if (!ready_ || w <= 0 || h <= 0) return;
    game_ = &game;
    stats_ = {};
    time_ = static_cast<float>(game.time().time);
    gather(game);
    particles_.update(effects_, game.time().deltaTime);
    blended_.clear();
    additive_.clear();
    particles_.collect(blended_, additive_);
    stats_.particles = static_cast<int>(blended_.size() + additive_.size());
    if (!blended_.empty() || !additive_.empty()) {
        // One upload: blended then additive.
        size_t bytes = (blended_.size() + additive_.size()) * sizeof(Billboard);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        if (bytes > billboardCapacity_) billboardCapacity_ = std::max(bytes, billboardCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(blended_.size() * sizeof(Billboard)),
                        blended_.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(blended_.size() * sizeof(Billboard)),
                        static_cast<GLsizeiptr>(additive_.size() * sizeof(Billboard)), additive_.data());
    }
    buildBatches();
    stats_.batches = static_cast<int>(batches_.size());

    // The main camera: the first enabled one tagged "MainCamera", else the first one.
    const CameraView* main = nullptr;
    for (const CameraView& c : cameras_)
        if (c.camera->object().compareTag("MainCamera")) {
            main = &c;
            break;
        }
    if (!main && !cameras_.empty()) main = &cameras_.front();
    curves_ = main && main->camera->hasEffect("ColorCurves");

    const RenderEnvironment& env = game.service<RenderEnvironment>();
    int shadowSize = shadowSizeFor(game.qualityLevel());
    ensureTargets(w, h, shadowSize);
    Mat4 lightVp;
    bool shadows = main && shadowSize > 0 && env.shadowDistance > 0;
    if (shadows) {
        lightVp = shadowMatrix(*main, env.sunDirection.normalized(), env.shadowDistance, shadowSize_);
        drawShadowMap(lightVp);
        stats_.shadowMapSize = shadowSize_;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (cameras_.empty()) {
        glViewport(0, 0, w, h);
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const CameraView& a, const CameraView& b) {
        return a.camera->depth < b.camera->depth;
    });
    for (const CameraView& c : cameras_) {
        int before = stats_.drawCalls;
        drawCamera(game, c, w, h, lightVp, shadows);
        (void)before;
    }
    stats_.meshes = static_cast<int>(items_.size());
}

void Renderer::present(GLuint target, int windowW, int windowH, int x, int y, int w, int h) {
    if (!ready_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowW, windowH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace gb
