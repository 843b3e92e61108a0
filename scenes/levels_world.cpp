/*
 * Generates the scenery around a finished track from its road samples and a colour theme. The road
 * is first turned into a searchable field of points; the terrain is shaped from that field, so
 * that the ground drops into a valley beneath the road, and is then cut into mesh tiles. Kerbs and
 * edge posts follow the same joined runs of road, while chevron boards and arches come from the
 * track's bends and marks. Props are scattered last, because they need both the road field and the
 * terrain heights. Noise and random numbers use fixed or track-derived seeds, not the clock.
 */
#include "scenes/levels_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/scene/effects.h"
#include "platform/scene/environment.h"
#include "platform/scene/mesh.h"
#include "platform/scene/mesh_data.h"
#include "scenes/props.h"

namespace gb::levels {

namespace {

constexpr float kValleyDepth = 8.5f;    // m under the road: below its fail volumes (2 … 5 m under it)
constexpr float kValleyHalf = 10.0f;    // m beyond the road's edge the valley floor reaches
constexpr float kValleyRise = 70.0f;    // m over which it climbs into the hills
constexpr float kInnerMargin = 160.0f;  // m of fine terrain around the track
constexpr float kOuterReach = 1700.0f;  // m of coarse terrain beyond that, to the mountains
// Cells along a tile's side; a full tile has 33 × 33 = 1089 vertices, since its border points are
// repeated in its neighbours.
constexpr int kTileCells = 32;
// In metres: how far a kerb reaches in from the road's edge, and the length of one coloured block.
constexpr float kKerbWidth = 0.7f, kKerbBlock = 1.6f;

// --- noise ---------------------------------------------------------------------------------------------

float hash(int x, int z, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are fine
    // here. The same lattice point and seed always give the same value.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 24 bits fit a float exactly, which keeps the result at or above 0 and strictly below
    // 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0x1000000);
}
float valueNoise(float x, float z, uint32_t seed) {
    // Floor, not a plain cast, keeps cells continuous across zero: x = -0.3 falls in cell -1 with
    // tx = 0.7, where a cast would give cell 0 and a negative fraction.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // The eased fraction has zero slope at both ends, so no creases show along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = hash(ix, iz, seed), b = hash(ix + 1, iz, seed), c = hash(ix, iz + 1, seed),
                d = hash(ix + 1, iz + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), tz);
}
float fbm(float x, float z, uint32_t seed, int octaves) {
    // Dividing by the summed amplitudes keeps the result between 0 and 1 whatever the octave
    // count: two octaves weigh 0.5 and 0.25 and are divided by 0.75. At least one octave is
    // required, or this becomes 0 / 0.
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, z, seed + static_cast<uint32_t>(i) * 17u);
        norm += amp;
        amp *= 0.5f;
        // Slightly more than doubling makes the octaves' lattices drift out of step instead of
        // lining up at each coarse point.
        x *= 2.03f;
        z *= 2.03f;
    }
    return sum / norm;
}
float smooth(float a, float b, float x) {
    // Gives 0 up to a and 1 from b on, with an eased rise between; a and b must differ, because
    // their difference is the divisor.
    float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// A xorshift generator: the state must start non-zero, since zero would map to itself for ever.
// The top 24 bits become a float from 0 up to, but not including, 1.
struct Rng {
    uint64_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<float>(s >> 40) / static_cast<float>(1ull << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// --- the road as the terrain sees it ------------------------------------------------------------------

struct RoadField {
    // `half` is half the road's width, so distances from the centre line can be compared with it
    // directly.
    struct Sample {
        float x, z, y, half;
    };
    std::vector<Sample> samples;
    // Maps a grid square to indices into `samples`; the sample list must therefore not be
    // reordered or shortened once this is filled.
    std::unordered_map<int64_t, std::vector<uint32_t>> cells;
    float cell = 40;
    float meanY = 0;
    Vec3 lo{}, hi{};

    static int64_t key(int cx, int cz) {
        // The cast to unsigned keeps a negative cz in the low 32 bits. Sign-extended to 64 bits,
        // it would also flip the half that holds cx.
        return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz);
    }

    explicit RoadField(const std::vector<RoadSample>& road) {
        // Dense samples along the centre line, gaps included (the terrain falls away under them too).
        for (size_t i = 0; i + 1 < road.size(); ++i) {
            const RoadSample &a = road[i], &b = road[i + 1];
            const float len = distance(Vec3{a.centre.x, 0, a.centre.z}, Vec3{b.centre.x, 0, b.centre.z});
            // Pieces are at most 3 m long: a 10 m stretch gives 4 samples 2.5 m apart. The minimum
            // of 1 keeps a point for stretches of no horizontal length.
            const int n = std::max(1, static_cast<int>(std::ceil(len / 3)));
            for (int k = 0; k < n; ++k) {
                float t = static_cast<float>(k) / n;
                Vec3 p = a.centre + (b.centre - a.centre) * t;
                // The height is the lower of the two ends rather than an interpolation, so on a
                // slope the valley is measured from the lowest road point of the stretch.
                samples.push_back(
                    {p.x, p.z, std::min(a.centre.y, b.centre.y), lerp(a.width, b.width, t) / 2});
            }
        }
        // The loop above leaves out each stretch's far end, which the next stretch supplies; the
        // last road point has no next stretch and is added here.
        if (!road.empty()) {
            const RoadSample& e = road.back();
            samples.push_back({e.centre.x, e.centre.z, e.centre.y, e.width / 2});
        }
        // An empty road still gets one sample at the origin, which keeps the bounds finite and the
        // average below from dividing by zero.
        if (samples.empty()) samples.push_back({0, 0, 0, 6});
        lo = {1e9f, 0, 1e9f};
        hi = {-1e9f, 0, -1e9f};
        double sum = 0;
        for (uint32_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            cells[key(static_cast<int>(std::floor(s.x / cell)), static_cast<int>(std::floor(s.z / cell)))]
                .push_back(i);
            lo = {std::min(lo.x, s.x), 0, std::min(lo.z, s.z)};
            hi = {std::max(hi.x, s.x), 0, std::max(hi.z, s.z)};
            sum += s.y;
        }
        meanY = static_cast<float>(sum / static_cast<double>(samples.size()));
    }

    // The nearest sample within `reach` m (its distance, road height and half width), or false.
    bool nearest(float x, float z, float reach, float& dist, float& y, float& half) const {
        // Rounded up so the searched squares cover the whole reach: 100 m over 40 m squares gives
        // r = 3, a block of 7 × 7 squares around the point.
        const int r = static_cast<int>(std::ceil(reach / cell));
        const int cx = static_cast<int>(std::floor(x / cell)), cz = static_cast<int>(std::floor(z / cell));
        // Starting at the squared reach rejects anything at or beyond it. If nothing is nearer,
        // `dist` comes back as the reach itself while `y` and `half` keep the caller's values.
        float best = reach * reach;
        bool found = false;
        for (int i = cx - r; i <= cx + r; ++i)
            for (int j = cz - r; j <= cz + r; ++j) {
                auto it = cells.find(key(i, j));
                if (it == cells.end()) continue;
                for (uint32_t k : it->second) {
                    const Sample& s = samples[k];
                    const float dx = s.x - x, dz = s.z - z, d2 = dx * dx + dz * dz;
                    if (d2 < best) {
                        best = d2;
                        y = s.y;
                        half = s.half;
                        found = true;
                    }
                }
            }
        dist = std::sqrt(best);
        return found;
    }
};

// --- terrain ------------------------------------------------------------------------------------------

std::vector<float> axis(float lo, float hi) {
    std::vector<float> a;
    const float span = hi - lo + 2 * kInnerMargin;
    // Cells are about 10 m, within limits on their number: a road 400 m across gives a span of 720
    // m and 72 cells. Spans above 1200 m get larger cells instead of more of them.
    const int n = std::clamp(static_cast<int>(span / 10), 32, 120);
    const float step = span / static_cast<float>(n);
    // Outwards the cells grow, out to the mountains.
    std::vector<float> before;
    // `s` grows before it is subtracted, so with 10 m inner cells the outer gaps run 12, 15.6,
    // 20.28 m and so on. Far ground is thus covered with few points.
    for (float s = step * 1.2f, x = lo - kInnerMargin - s; x > lo - kInnerMargin - kOuterReach;
         s *= 1.3f, x -= s)
        before.push_back(x);
    // The points were collected outwards, so they are reversed: the whole axis must ascend for the
    // binary search in heightAt and for positive cell widths in the normals.
    a.assign(before.rbegin(), before.rend());
    for (int i = 0; i <= n; ++i) a.push_back(lo - kInnerMargin + step * static_cast<float>(i));
    for (float s = step * 1.2f, x = hi + kInnerMargin + s; x < hi + kInnerMargin + kOuterReach;
         s *= 1.3f, x += s)
        a.push_back(x);
    return a;
}

// A grid of uneven spacing: `xs` and `zs` hold the coordinates of its lines, and the per-point
// values are stored row by row, with point (i, j) at j * nx + i.
struct Terrain {
    std::vector<float> xs, zs, h, dirt, rock;
    size_t nx = 0, nz = 0;
    float at(size_t i, size_t j) const { return h[j * nx + i]; }

    // The height under (x, z), between the grid's points.
    float heightAt(float x, float z) const {
        auto cell = [](const std::vector<float>& a, float v, float& t) {
            size_t i = static_cast<size_t>(std::upper_bound(a.begin(), a.end(), v) - a.begin());
            i = std::clamp<size_t>(i, 1, a.size() - 1);
            t = std::clamp((v - a[i - 1]) / (a[i] - a[i - 1]), 0.f, 1.f);
            return i - 1;
        };
        float tx, tz;
        size_t i = cell(xs, x, tx), j = cell(zs, z, tz);
        return lerp(lerp(at(i, j), at(i + 1, j), tx), lerp(at(i, j + 1), at(i + 1, j + 1), tx), tz);
    }
};

Terrain makeTerrain(const RoadField& road) {
    Terrain t;
    t.xs = axis(road.lo.x, road.hi.x);
    t.zs = axis(road.lo.z, road.hi.z);
    t.nx = t.xs.size();
    t.nz = t.zs.size();
    t.h.resize(t.nx * t.nz);
    t.dirt.resize(t.h.size());
    t.rock.resize(t.h.size());
    const float floorY = road.meanY - kValleyDepth;
    for (size_t j = 0; j < t.nz; ++j)
        for (size_t i = 0; i < t.nx; ++i) {
            const float x = t.xs[i], z = t.zs[j];
            // Rolling hills everywhere, higher away from the road.
            float hills = fbm(x / 210, z / 210, 3, 4) * 34 + fbm(x / 55, z / 55, 11, 2) * 5 - 6;
            // Mountains beyond the track's square.
            const float ox = std::max({road.lo.x - x, x - road.hi.x, 0.f});
            const float oz = std::max({road.lo.z - z, z - road.hi.z, 0.f});
            // Distance to the rectangle around the road, 0 inside it. Mountains begin 260 m out
            // and reach full height at 900 m.
            const float out = std::sqrt(ox * ox + oz * oz);
            // Folds the noise about its middle, so crests form where it crosses 0.5: a value of
            // 0.5 gives 1, while 0.25 gives 0.5, which the squaring below lowers to 0.25. That
            // leaves sharp ridges with broad valleys between.
            const float ridge = 1 - std::fabs(fbm(x / 420, z / 420, 29, 4) * 2 - 1);
            const float mountain =
                smooth(260, 900, out) * (ridge * ridge * 300 + fbm(x / 90, z / 90, 41, 3) * 40);
            // The hill term can fall to -6; the limit at -3 keeps it from digging deep hollows
            // into the base level.
            float y = floorY + std::max(hills, -3.f) + mountain;
            float dist = 0, roadY = 0, half = 0;
            float dirt = fbm(x / 38, z / 38, 53, 2) * 1.5f - 0.55f;
            // The 100 m reach contains the whole valley blend for roads up to 40 m wide, whose
            // slope ends 20 + 10 + 70 m from the centre. A wider road would show a step where the
            // search stops.
            if (road.nearest(x, z, kValleyHalf + kValleyRise + 20, dist, roadY, half)) {
                const float valley = roadY - kValleyDepth;
                // 0 on the valley floor and 1 where the hills take over: with a half width of 6,
                // the floor reaches 16 m from the centre line and the slope ends at 86 m.
                const float k = smooth(half + kValleyHalf, half + kValleyHalf + kValleyRise, dist);
                // The minimum lets the road only lower the ground, never raise it, so hills cannot
                // cover the track and a high road does not pull up an embankment.
                y = std::min(y, lerp(valley, y, k));
                dirt += (1 - smooth(half + 4, half + 26, dist)) * 0.8f;  // worn ground beside the road
            }
            t.h[j * t.nx + i] = y;
            t.dirt[j * t.nx + i] = std::clamp(dirt, 0.f, 1.f);
        }
    return t;
}

// Tiles of kTileCells × kTileCells cells (the renderer culls each on its own).
void terrainTiles(Game& game, Object& root, const Terrain& t, const std::shared_ptr<Material>& ground) {
    auto normalAt = [&](size_t i, size_t j) {
        // Uses the neighbours on both sides, or one side at the grid's border. It reads the full
        // grid rather than the tile, so tiles sharing a border point compute the same normal and
        // no seam shows in the lighting.
        size_t i0 = i ? i - 1 : i, i1 = std::min(i + 1, t.nx - 1), j0 = j ? j - 1 : j,
               j1 = std::min(j + 1, t.nz - 1);
        float dx = (t.at(i1, j) - t.at(i0, j)) / (t.xs[i1] - t.xs[i0]);
        float dz = (t.at(i, j1) - t.at(i, j0)) / (t.zs[j1] - t.zs[j0]);
        return Vec3{-dx, 1, -dz}.normalized();
    };
    Object& tiles = game.createObject("Terrain", &root);
    for (size_t tj = 0; tj + 1 < t.nz; tj += kTileCells)
        for (size_t ti = 0; ti + 1 < t.nx; ti += kTileCells) {
            auto data = std::make_shared<MeshData>();
            // The end line belongs to both this tile and the next, which closes the gap between
            // them. With 100 lines the tiles start at 0, 32, 64 and 96, and the last is 3 cells
            // wide.
            const size_t ei = std::min(ti + kTileCells, t.nx - 1), ej = std::min(tj + kTileCells, t.nz - 1);
            const size_t w = ei - ti + 1;
            for (size_t j = tj; j <= ej; ++j)
                for (size_t i = ti; i <= ei; ++i) {
                    Vec3 n = normalAt(i, j);
                    // Rock depends on steepness alone: it starts at a normal height of 0.78, about
                    // 39 degrees, and is complete at 0.5, which is 60 degrees.
                    float rock = smooth(0.22f, 0.5f, 1 - n.y);
                    data->vertices.push_back(
                        {t.xs[i], t.at(i, j), t.zs[j], n.x, n.y, n.z, t.dirt[j * t.nx + i], rock});
                }
            for (size_t j = 0; j + 1 < ej - tj + 1; ++j)
                for (size_t i = 0; i + 1 < w; ++i) {
                    uint32_t a = static_cast<uint32_t>(j * w + i), b = a + 1,
                             c = a + static_cast<uint32_t>(w), d = c + 1;
                    // The order a, c, b matches the upward-facing winding used in `quad`;
                    // reversing it would turn the ground's faces downwards.
                    data->indices.insert(data->indices.end(), {a, c, b, b, c, d});
                }
            Object& tile = game.createObject("Tile", &tiles);
            MeshRenderer& r = tile.add<MeshRenderer>();
            r.mesh = data;
            r.castShadows = false;
            r.setSharedMaterial(ground);
        }
}

// --- the track's dress --------------------------------------------------------------------------------

Vec3 rightOf(float yaw) {
    return Quat::euler(0, yaw, 0) * Vec3::right();
}
Vec3 forwardOf(float yaw) {
    return Quat::euler(0, yaw, 0) * Vec3::forward();
}

// Runs of road with kerbs, pieces that meet end to end joined into one.
std::vector<std::vector<RoadSample>> kerbRuns(const std::vector<RoadSample>& road) {
    std::vector<std::vector<RoadSample>> runs;
    for (const RoadSample& s : road) {
        if (!s.kerbs) {
            // A sample without kerbs closes the current run. The check for an empty last run stops
            // a long kerbless stretch from adding one empty run per sample.
            if (!runs.empty() && !runs.back().empty()) runs.emplace_back();
            continue;
        }
        if (runs.empty()) runs.emplace_back();
        std::vector<RoadSample>& cur = runs.back();
        if (!cur.empty()) {
            const RoadSample& last = cur.back();
            const bool meets =
                distance(last.centre, s.centre) < 0.05f && std::fabs(last.width - s.width) < 0.01f;
            // Dropping the repeated point avoids a zero-length piece, and lets the colour blocks
            // and post spacing carry on across the joint.
            if (s.runStart && meets) continue;  // the same point: the strip goes on
            if (s.runStart) {
                runs.emplace_back();
                runs.back().push_back(s);
                continue;
            }
        }
        cur.push_back(s);
    }
    // A strip needs two points, and `kerbs` reads the first point without checking, so empty and
    // single-point runs must go.
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.size() < 2; }),
               runs.end());
    return runs;
}

void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // a b along one edge, c d along the other, so that (a, c, b) faces n.
    uint32_t k = static_cast<uint32_t>(m.vertices.size());
    // Each quad has four vertices of its own, so its flat normal is not shared with the
    // neighbouring faces.
    for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, 0, 0});
    // The winding is tested against n and flipped if needed. This lets the kerb code pass the left
    // and right sides in the same order although they mirror each other.
    Vec3 f = cross(c - a, b - a);
    if (dot(f, n) >= 0)
        m.indices.insert(m.indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    else
        m.indices.insert(m.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
}

// The kerbs: one strip along each edge of every run, red and white blocks by distance along it.
void kerbs(Game& game, Object& root, const std::vector<std::vector<RoadSample>>& runs) {
    auto red = std::make_shared<MeshData>(), white = std::make_shared<MeshData>();
    for (const auto& run : runs) {
        // Resample at block length along the centre line.
        std::vector<RoadSample> pts{run.front()};
        // Distance walked since the last block boundary, so blocks keep their length across
        // samples. With 2 m pieces the first boundary is at 1.6 m, 0.4 m is carried, and the next
        // lies 1.2 m into the second piece.
        float carry = 0;
        for (size_t i = 0; i + 1 < run.size(); ++i) {
            const RoadSample &a = run[i], &b = run[i + 1];
            const float len = distance(a.centre, b.centre);
            float s = kKerbBlock - carry;
            for (; s < len; s += kKerbBlock) {
                float t = s / len;
                RoadSample p = a;
                p.centre = a.centre + (b.centre - a.centre) * t;
                p.yaw = lerp(a.yaw, b.yaw, t);
                pts.push_back(p);
            }
            carry = len - (s - kKerbBlock);
            // The run's true end is added as well, so the strip reaches it; the last block may be
            // shorter than the others.
            if (i + 2 == run.size()) pts.push_back(b);
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // The colour follows the block's position in its run, so each run starts with red.
            MeshData& m = i % 2 ? *white : *red;
            const RoadSample &a = pts[i], &b = pts[i + 1];
            for (float side : {-1.f, 1.f}) {
                const Vec3 ra = rightOf(a.yaw) * side, rb = rightOf(b.yaw) * side;
                const Vec3 lift{0, 0.03f, 0};
                // For a 12 m road the kerb spans 5.3 m to 6.05 m from the centre. The 3 cm lift
                // keeps it from flickering against the road surface.
                Vec3 ai = a.centre + ra * (a.width / 2 - kKerbWidth) + lift,
                     ao = a.centre + ra * (a.width / 2 + 0.05f) + lift;
                Vec3 bi = b.centre + rb * (b.width / 2 - kKerbWidth) + lift,
                     bo = b.centre + rb * (b.width / 2 + 0.05f) + lift;
                quad(m, ai, bi, ao, bo, Vec3::up());
                const Vec3 down{0, -0.25f, 0};
                quad(m, ao, bo, ao + down, bo + down, ra);  // the outer lip
            }
        }
    }
    auto redMat = Material::make(Color::hex(0xc8302a)), whiteMat = Material::make(Color::hex(0xeeeeee));
    for (auto [data, mat, name] :
         {std::tuple{red, redMat, "KerbsRed"}, std::tuple{white, whiteMat, "KerbsWhite"}}) {
        Object& o = game.createObject(name, &root);
        MeshRenderer& r = o.add<MeshRenderer>();
        r.mesh = data;
        r.castShadows = false;
        r.setSharedMaterial(mat);
    }
}

// `at` and `yaw` are relative to the parent. The dimensions go on the renderer and not on the
// object's scale, so children such as the reflector keep their own measures.
MeshRenderer& box(Game& game, Object& parent, const char* name, Vec3 at, float yaw, Vec3 size,
                  const std::shared_ptr<Material>& m, Primitive shape = Primitive::Box) {
    Object& o = game.createObject(name, &parent);
    o.setLocalPosition(at);
    o.setLocalRotation(Quat::euler(0, yaw, 0));
    MeshRenderer& r = o.add<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.setSharedMaterial(m);
    return r;
}

void posts(Game& game, Object& root, const std::vector<std::vector<RoadSample>>& runs) {
    auto white = Material::make(Color::hex(0xf0f0f0));
    auto glow = Material::make(Color::hex(0xff9a2e));
    glow->emission = Color::hex(0x7a3a08);
    Object& group = game.createObject("EdgePosts", &root);
    for (const auto& run : runs) {
        // Both are distances from the start of the run: `next` is where the coming pair of posts
        // belongs, `walked` the start of the current piece. With 20 m pieces, the pair at 30 m
        // falls in the second one at t = 0.5.
        float next = 0, walked = 0;
        for (size_t i = 0; i + 1 < run.size(); ++i) {
            const RoadSample &a = run[i], &b = run[i + 1];
            const float len = distance(a.centre, b.centre);
            for (; next <= walked + len; next += 30) {
                // The lower bound on the length avoids a division by zero when two samples
                // coincide.
                float t = (next - walked) / std::max(len, 1e-3f);
                Vec3 c = a.centre + (b.centre - a.centre) * t;
                float yaw = lerp(a.yaw, b.yaw, t), w = lerp(a.width, b.width, t);
                for (float side : {-1.f, 1.f}) {
                    Vec3 at = c + rightOf(yaw) * (side * (w / 2 + 0.9f));
                    // The box is placed by its centre, so 0.55 puts the foot of the 1.1 m post at
                    // road height; the reflector's 0.35 is counted from that centre.
                    MeshRenderer& post =
                        box(game, group, "Post", at + Vec3{0, 0.55f, 0}, yaw, {0.14f, 1.1f, 0.14f}, white);
                    post.castShadows = false;
                    box(game, post.object(), "Reflector", {0, 0.35f, 0}, 0, {0.17f, 0.1f, 0.17f}, glow)
                        .castShadows = false;
                }
            }
            walked += len;
        }
    }
}

void chevrons(Game& game, Object& root, const LayoutInfo& track) {
    auto board = Material::make(Color::hex(0xf2c200), TextureKind::Stripes);
    board->color2 = Color::hex(0x141414);
    board->tiling = 1.4f;
    auto pole = Material::make(Color::hex(0x9aa0a6));
    Object& group = game.createObject("Chevrons", &root);
    for (const Bend& b : track.bends) {
        // Gentle bends, under 25 degrees either way, get no boards.
        if (std::fabs(b.angle) < 25) continue;
        const float outer = b.angle > 0 ? -1.f : 1.f;  // a right-hand bend's outside is on the left
        // Boards before the bend and along its first part, on the outside, facing the oncoming car.
        std::vector<std::pair<Vec3, float>> spots;
        spots.push_back({b.at - forwardOf(b.yaw) * 18, b.yaw});
        // Looks for the road piece that starts at the bend, allowing 1 cm for rounding. If there
        // is none, the board 18 m before the bend is the only one; otherwise up to four more
        // follow along the samples.
        auto it = std::find_if(track.road.begin(), track.road.end(), [&](const RoadSample& s) {
            return s.runStart && distance(s.centre, b.at) < 0.01f;
        });
        for (int k = 0; it != track.road.end() && k < 4; ++k, ++it) spots.push_back({it->centre, it->yaw});
        for (auto [c, yaw] : spots) {
            Vec3 at = c + rightOf(yaw) * (outer * (b.width / 2 + 2.2f));
            box(game, group, "Pole", at + Vec3{0, 0.6f, 0}, yaw, {0.12f, 1.2f, 0.12f}, pole);
            // The board turns 70 degrees from the road's heading, in the direction of `outer`: -70
            // for a right-hand bend and +70 for a left-hand one.
            box(game, group, "Chevron", at + Vec3{0, 1.55f, 0}, yaw + outer * 70, {1.8f, 0.8f, 0.08f}, board);
        }
    }
}

void arches(Game& game, Object& root, const LayoutInfo& track) {
    auto frame = Material::make(Color::hex(0xdadde2));
    frame->metallic = 0.4f;
    frame->smoothness = 0.6f;
    auto start = Material::make(Color::hex(0x2f7bff));
    start->emission = Color::hex(0x0b2a66);
    auto check = Material::make(Color::hex(0x36c26b));
    check->emission = Color::hex(0x0d4a24);
    auto finish = Material::make(Color::hex(0xffffff), TextureKind::Checker);
    finish->color2 = Color::hex(0x111111);
    finish->tiling = 1.5f;
    Object& group = game.createObject("Arches", &root);
    for (const TrackMark& m : track.marks) {
        const char* name = m.kind == MarkKind::Start    ? "StartGate"
                           : m.kind == MarkKind::Finish ? "FinishGate"
                                                        : "CheckpointArch";
        const auto& banner = m.kind == MarkKind::Start ? start : m.kind == MarkKind::Finish ? finish : check;
        Object& a = game.createObject(name, &group);
        a.setLocalPosition(m.at);
        a.setLocalRotation(Quat::euler(0, m.yaw, 0));
        // The 1.7 m is added on each side: a 12 m road puts the pillars' centres at ±7.7, and the
        // beam is 16.1 m long, flush with their outer faces. Its underside rests on the pillar
        // tops at 7.5 m.
        const float half = m.width / 2 + 1.7f, h = 7.5f;  // clear of the road and well above any vehicle
        for (float side : {-1.f, 1.f})
            box(game, a, "Pillar", {side * half, h / 2, 0}, 0, {0.7f, h, 0.7f}, frame);
        box(game, a, "Beam", {0, h + 0.55f, 0}, 0, {2 * half + 0.7f, 1.1f, 0.6f}, banner);
    }
}

void scatter(Game& game, Object& root, const RoadField& road, const Terrain& t, const WorldTheme& theme) {
    const PropLibrary lib = PropLibrary::procedural(
        theme.snow ? Color::hex(0x3f6b4a)
                   : Color{theme.grass.r * 0.8f, theme.grass.g * 0.95f, theme.grass.b * 0.7f, 1},
        theme.rock);
    Object& group = game.createObject("Props", &root);
    // The seed depends on the track alone, so loading it again gives the same scatter. One
    // generator serves all kinds, so adding a draw or changing a count shifts whatever is placed
    // afterwards.
    Rng rng{0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(road.samples.size())};
    for (const WorldTheme::Scatter& s : theme.props) {
        const PropModel* model = lib.find(s.kind);
        if (!model) continue;
        // Rejected spots use up a try but not a prop, and the limit of eight tries per prop ends
        // the loop on crowded ground. 110 trees get at most 880 tries, and fewer than 110 may
        // appear.
        for (int n = 0, tries = 0; n < s.count && tries < s.count * 8; ++tries) {
            const RoadField::Sample& at =
                road.samples[static_cast<size_t>(rng.next() * static_cast<float>(road.samples.size() - 1))];
            // Multiplying two random numbers favours small values: the extra distance averages 190
            // / 4 = 47.5 m, so props gather near the road and thin out away from it.
            const float ang = rng.range(0, 6.2831853f), off = at.half + 18 + rng.next() * rng.next() * 190;
            const float x = at.x + std::cos(ang) * off, z = at.z + std::sin(ang) * off;
            float dist = 0, y = 0, half = 0;
            // The spot is clear of the sample it was drawn from, but the track may bend back past
            // it, so the nearest road is checked too. With a half width of 6, anything within 22 m
            // of a centre line is refused.
            if (road.nearest(x, z, at.half + 20, dist, y, half) && dist < half + 16) continue;
            const float gy = t.heightAt(x, z);
            // Sums the height change over 4 m in each direction; the limit of 2.4 equals a rise of
            // 0.6 m per metre along one axis.
            const float slope = std::fabs(t.heightAt(x + 2, z) - t.heightAt(x - 2, z)) +
                                std::fabs(t.heightAt(x, z + 2) - t.heightAt(x, z - 2));
            if (slope > 2.4f) continue;
            // Sunk by 15 cm so that the base does not hover on uneven ground.
            model->place(game, group, {x, gy - 0.15f, z}, rng.range(0, 360), rng.range(0.75f, 1.35f));
            ++n;
        }
    }
}

}  // namespace

WorldTheme worldTheme(const std::string& name) {
    WorldTheme t;
    // Kinds and target counts for the default look; a name that matches none of the branches keeps
    // these and WorldTheme's own defaults. Themes that assign `props` again replace the whole
    // list.
    t.props = {{"tree", 110}, {"bush", 45}, {"rock", 30}, {"pine", 30}};
    if (name == "desert") {
        t.name = name;
        t.sky = Color::hex(0x9fc2e0);
        t.sun = Color::hex(0xfff0d0);
        t.sunDirection = {0.35f, 0.85f, -0.4f};
        t.ambientGround = Color::hex(0x7a5d3e);
        t.grass = Color::hex(0xcfae76);
        t.dirt = Color::hex(0xb98753);
        t.rock = Color::hex(0x9c5f3a);
        t.fog = 0.0013f;
        t.clouds = 0.2f;
        t.props = {{"cactus", 70}, {"rock", 70}, {"bush", 25}};
    } else if (name == "snow") {
        t.name = name;
        t.sky = Color::hex(0xa9bfd6);
        t.sun = Color::hex(0xf4f6ff);
        t.sunDirection = {-0.3f, 0.55f, 0.6f};
        t.ambientGround = Color::hex(0x8c96a3);
        t.grass = Color::hex(0xe6ecf2);
        t.dirt = Color::hex(0x9aa3ad);
        t.rock = Color::hex(0x5e636b);
        t.snow = true;
        // Far below any height the terrain reaches, so no ground lies under the line; dusk sets
        // 160 instead, a level for high ground.
        t.snowLine = -1e4f;
        t.fog = 0.0021f;
        t.clouds = 0.7f;
        t.cloudColor = Color::hex(0xe8edf3);
        t.props = {{"pine", 160}, {"rock", 30}};
    } else if (name == "dusk") {
        t.name = name;
        t.sky = Color::hex(0xc98a66);
        t.sun = Color::hex(0xffb070);
        // A low sun, about 9 degrees above the horizontal.
        t.sunDirection = {0.2f, 0.16f, 1.0f};
        t.ambientGround = Color::hex(0x4a3a40);
        t.grass = Color::hex(0x55733a);
        t.dirt = Color::hex(0x7a5c40);
        t.rock = Color::hex(0x6e645c);
        t.snowLine = 160;
        t.snow = true;
        t.fog = 0.0017f;
        t.clouds = 0.55f;
        t.cloudColor = Color::hex(0xf2a27a);
        t.horizonGlow = 0.3f;
    } else if (name == "night") {
        t.name = name;
        t.sky = Color::hex(0x1a2442);
        t.sun = Color::hex(0x52608a);
        t.sunDirection = {-0.5f, 0.6f, 0.4f};
        t.ambientGround = Color::hex(0x141820);
        t.grass = Color::hex(0x3f5e34);
        t.dirt = Color::hex(0x5e4a36);
        t.rock = Color::hex(0x5a5752);
        t.fog = 0.0022f;
        t.clouds = 0.35f;
        t.cloudColor = Color::hex(0x3a4466);
        t.night = true;
        t.horizonGlow = 0.12f;
    }
    return t;
}

Object& buildWorld(Game& game, const LayoutInfo& track, const WorldTheme& theme) {
    // The environment is a service of the game, not part of the returned root, so these settings
    // outlast the scenery unless something sets them again.
    RenderEnvironment& env = game.service<RenderEnvironment>();
    env.sunDirection = theme.sunDirection;
    env.sunColor = theme.sun;
    env.groundColor = theme.ambientGround;
    env.fogDensity = theme.fog;
    env.clouds = theme.clouds;
    env.cloudColor = theme.cloudColor;
    env.horizonGlow = theme.horizonGlow;

    Object& root = game.createObject("Scenery");
    const RoadField road(track.road);
    const Terrain terrain = makeTerrain(road);
    auto ground = Material::make(theme.grass, TextureKind::Terrain);
    ground->color2 = theme.rock;
    // The alpha channel carries the snow switch, 1 or 0, beside the dirt colour and is not an
    // opacity.
    ground->color3 = Color{theme.dirt.r, theme.dirt.g, theme.dirt.b, theme.snow ? 1.f : 0.f};
    ground->setFloat("_SnowLine", theme.snowLine);
    ground->smoothness = 0.05f;
    terrainTiles(game, root, terrain, ground);
    // Shared by kerbs and posts, so posts stand only where the road has kerbs.
    const auto runs = kerbRuns(track.road);
    kerbs(game, root, runs);
    posts(game, root, runs);
    chevrons(game, root, track);
    arches(game, root, track);
    scatter(game, root, road, terrain, theme);
    return root;
}

void addNightBeams(Game& game, Object& car, bool on) {
    Object& beams = game.createObject("NightBeams", &car);
    // Position and spacing for a car without a box collider. With one, the beams sit on its front
    // face, each 0.35 of its width from the middle: ±0.7 for a car 2 m wide.
    Vec3 front{0, 0.6f, 2.0f};
    float track = 0.6f;
    if (const BoxCollider* c = car.get<BoxCollider>()) {
        front = c->center + Vec3{0, 0.1f, c->size.z / 2};
        track = c->size.x * 0.35f;
    }
    for (float side : {-track, track}) {
        Object& b = game.createObject("Beam", &beams);
        b.setLocalPosition(front + Vec3{side, 0, 0});
        // Pitched 7 degrees down, so from a height of 0.6 m the beam's axis meets level ground
        // about 5 m ahead.
        b.setLocalRotation(Quat::euler(7, 0, 0));
        Light& l = b.add<Light>();
        l.kind = LightKind::Spot;
        l.color = Color::hex(0xfff1d2);
        l.intensity = 7;
        l.range = 60;
        l.spotAngle = 60;
    }
    // The lights are built even when `on` is false, so activating this one object is enough to
    // switch them on later.
    beams.setActive(on);
}

}  // namespace gb::levels
