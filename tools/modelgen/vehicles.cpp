/*
 * Builds the car, its robot and the wheels from tables of proportions and the sizes of one
 * vehicle. A Shape found by id is combined with the sizes into a Frame, which answers how high and
 * wide the body is at any z. carPieces turns that frame into a list of meshes tagged with
 * material, robot group and lamp kind. buildCarModel sorts the list into body and light nodes,
 * while buildRobotModel asks for the body cut at the joints, gathers the pieces into limbs and
 * adds an animation from the standing pose to the car pose. The wheels are made separately by
 * wheelMeshes, for both the robot and the stand-alone wheel models.
 */
#include "tools/modelgen/vehicles.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

namespace {

using Curve = std::vector<std::pair<float, float>>;

// A glass greenhouse over the lower body: from `from` to `to` along the length (0 rear … 1 front), its top
// following `roof` (t → y); a painted roof panel caps the part of it higher than `capAbove`.
struct Cabin {
    // Shares of the whole car's length, not of the cabin's; the t values in `roof` use the same
    // scale.
    float from, to;
    Curve roof;
    // `widthShare` is taken of the body's half width at the same z, and `topShare` narrows the
    // cabin again towards its roof.
    float widthShare = 0.86f, topShare = 0.8f;
    // The huge default stands for "no roof panel"; carPieces tests for it with `< 1e8f`.
    float capAbove = 1e9f;
    const char* material = "glass";
};

// An `x` of 0 gives a single centred lamp as well, even with `bar` off.
struct Lamp {
    float y = 0.6f;   // centre height
    float x = 0.62f;  // centre offset, share of the half width at that end
    float w = 0.32f, h = 0.16f;
    bool bar = false;  // one lamp across the middle
};

// Single bits, combined with | in a shape's `extras` and tested one by one in carPieces. A new
// entry needs the next free power of two.
enum Extra : unsigned {
    Spoiler = 1,
    RollCage = 2,
    Wings = 4,
    BullBar = 8,
    RoofLights = 16,
    SpareWheel = 32,
    HoodScoop = 64,
    Stripe = 128,
    Bed = 256,
    HighChassis = 512,
    Sidepods = 1024,
    Driver = 2048,
    CargoBox = 4096,
    SideStripe = 8192,
    RearWindow = 16384,
};

// The table below fills this struct by position, so the order of the fields must stay in step with
// it. A field added in the middle would shift every later value in each entry.
struct Shape {
    const char* id;
    // Frame::bottom() uses it directly as a y value, on the same scale as `belt`.
    float bottom;  // the underside, m above the wheel centres' height
    Curve belt;    // t → y of the lower body's top
    Curve plan;    // t → half width, as a share of the collider's
    float round = 0.35f;
    std::vector<Cabin> cabins;
    Lamp head, tail;
    unsigned extras = 0;
    int exhausts = 1;
    float exhaustY = 0.3f;
    // When false, the underside stays level at the wheels and no extra cross-sections are placed
    // there.
    bool arches = true;
};

// The ten shapes, by vehicle id.
const std::vector<Shape>& shapes() {
    // Built on the first call and constant from then on, so pointers and references into it remain
    // valid for the rest of the run. Two curve points close together make a step: thunder_truck's
    // belt climbs from 0.95 to 1.45 between t 0.66 and 0.68, which forms the front of its load
    // floor.
    static const std::vector<Shape> all = {
        {"bolt_bus",
         0.2f,
         {{0, 1.35f}, {1, 1.35f}},
         {{0, 0.97f}, {0.03f, 1}, {0.97f, 1}, {1, 0.96f}},
         0.22f,
         {{0.01f, 0.995f, {{0, 2.26f}, {0.9f, 2.3f}, {1, 2.22f}}, 0.99f, 0.93f, 2.15f}},
         {0.62f, 0.66f, 0.34f, 0.2f},
         {1.0f, 0.62f, 0.26f, 0.3f},
         Stripe | SideStripe,
         1,
         0.3f},
        {"street_hawk",
         0.1f,
         {{0, 0.74f}, {0.12f, 0.76f}, {0.45f, 0.72f}, {0.75f, 0.64f}, {0.95f, 0.5f}, {1, 0.44f}},
         {{0, 0.9f}, {0.08f, 1.02f}, {0.3f, 1.03f}, {0.5f, 0.96f}, {0.85f, 1.0f}, {1, 0.86f}},
         0.5f,
         {{0.2f, 0.66f, {{0.2f, 0.73f}, {0.33f, 1.08f}, {0.5f, 1.12f}, {0.66f, 0.7f}}, 0.8f, 0.72f, 1.06f}},
         {0.5f, 0.62f, 0.4f, 0.1f},
         {0.58f, 0.6f, 0.36f, 0.12f},
         Spoiler | Stripe,
         2,
         0.25f},
        {"dune_buggy",
         0.28f,
         {{0, 0.95f}, {0.3f, 0.85f}, {0.65f, 0.8f}, {0.9f, 0.68f}, {1, 0.56f}},
         {{0, 0.85f}, {0.15f, 1.05f}, {0.6f, 1.05f}, {1, 0.8f}},
         0.45f,
         {},
         {0.66f, 0.5f, 0.22f, 0.14f},
         {0.8f, 0.55f, 0.24f, 0.12f},
         RollCage | Driver,
         2,
         0.75f,
         false},
        {"thunder_truck",
         0.28f,
         {{0, 0.95f}, {0.66f, 0.95f}, {0.68f, 1.45f}, {1, 1.45f}},
         {{0, 0.98f}, {0.66f, 1.0f}, {0.98f, 1.03f}, {1, 0.97f}},
         0.25f,
         {{0.7f, 0.985f, {{0.7f, 2.38f}, {0.9f, 2.4f}, {1, 2.25f}}, 0.97f, 0.9f, 2.3f}},
         {0.78f, 0.66f, 0.34f, 0.2f},
         {0.7f, 0.62f, 0.26f, 0.18f},
         CargoBox | BullBar,
         2,
         0.5f},
        {"muscle_v8",
         0.11f,
         {{0, 0.8f}, {0.08f, 0.84f}, {0.6f, 0.82f}, {0.92f, 0.76f}, {1, 0.66f}},
         {{0, 0.94f}, {0.06f, 1.02f}, {0.94f, 1.02f}, {1, 0.96f}},
         0.38f,
         {{0.26f,
           0.62f,
           {{0.26f, 0.82f}, {0.38f, 1.27f}, {0.52f, 1.3f}, {0.62f, 0.82f}},
           0.84f,
           0.78f,
           1.24f}},
         {0.5f, 0.7f, 0.36f, 0.14f},
         {0.6f, 0.6f, 0.4f, 0.12f},
         HoodScoop | Stripe | Spoiler,
         2,
         0.22f},
        {"city_van",
         0.21f,
         {{0, 1.1f}, {0.86f, 1.1f}, {0.93f, 1.0f}, {1, 0.86f}},
         {{0, 0.97f}, {0.03f, 1.0f}, {0.96f, 1.0f}, {1, 0.95f}},
         0.3f,
         {{0.0f, 0.66f, {{0, 2.02f}, {0.62f, 2.06f}, {0.66f, 2.05f}}, 0.99f, 0.92f, 0, "paint"},
          {0.64f, 0.93f, {{0.64f, 2.05f}, {0.8f, 2.05f}, {0.93f, 1.08f}}, 0.99f, 0.92f, 2.0f}},
         {0.58f, 0.68f, 0.32f, 0.18f},
         {0.95f, 0.64f, 0.22f, 0.36f},
         SideStripe | RearWindow,
         1,
         0.3f},
        {"rally_jeep",
         0.34f,
         {{0, 1.25f}, {0.78f, 1.27f}, {1, 1.15f}},
         {{0, 0.96f}, {0.04f, 1.0f}, {0.96f, 1.0f}, {1, 0.96f}},
         0.18f,
         {{0.04f, 0.72f, {{0.04f, 1.98f}, {0.62f, 2.0f}, {0.72f, 1.27f}}, 0.95f, 0.92f, 1.9f}},
         {0.95f, 0.6f, 0.26f, 0.26f},
         {1.05f, 0.66f, 0.2f, 0.26f},
         BullBar | RoofLights | SpareWheel,
         1,
         0.5f},
        {"monster_crusher",
         0.86f,
         {{0, 1.62f}, {0.62f, 1.62f}, {0.66f, 1.66f}, {0.9f, 1.6f}, {1, 1.45f}},
         {{0, 0.96f}, {0.05f, 1.0f}, {0.95f, 1.0f}, {1, 0.94f}},
         0.25f,
         {{0.32f, 0.68f, {{0.32f, 2.42f}, {0.58f, 2.45f}, {0.68f, 1.66f}}, 0.9f, 0.88f, 2.35f}},
         {1.25f, 0.62f, 0.3f, 0.16f},
         {1.3f, 0.62f, 0.26f, 0.14f},
         Bed | HighChassis | RoofLights | Stripe,
         2,
         1.1f,
         false},
        {"formula_flash",
         0.02f,
         {{0, 0.5f},
          {0.12f, 0.72f},
          {0.3f, 0.66f},
          {0.48f, 0.58f},
          {0.62f, 0.5f},
          {0.85f, 0.34f},
          {1, 0.22f}},
         {{0, 0.22f}, {0.12f, 0.3f}, {0.3f, 0.44f}, {0.55f, 0.36f}, {0.8f, 0.2f}, {1, 0.12f}},
         0.6f,
         {},
         {0.18f, 0.0f, 0.2f, 0.08f},
         {0.55f, 0.0f, 0.14f, 0.14f},
         Wings | Sidepods | Driver | Stripe,
         1,
         0.45f,
         false},
        {"titan_pickup",
         0.36f,
         {{0, 1.3f}, {0.8f, 1.32f}, {0.94f, 1.26f}, {1, 1.14f}},
         {{0, 0.96f}, {0.04f, 1.0f}, {0.96f, 1.0f}, {1, 0.95f}},
         0.22f,
         {{0.46f, 0.8f, {{0.46f, 2.1f}, {0.7f, 2.12f}, {0.8f, 1.32f}}, 0.94f, 0.88f, 2.05f}},
         {0.98f, 0.64f, 0.32f, 0.2f},
         {1.05f, 0.64f, 0.2f, 0.3f},
         Bed | RoofLights | BullBar,
         2,
         0.5f},
    };
    return all;
}

// Null for an unknown id, which both model builders report as false before adding anything to the
// output.
const Shape* findShape(const std::string& id) {
    for (const Shape& s : shapes())
        if (id == s.id) return &s;
    return nullptr;
}

// Where the pieces go in the robot.
enum class Group { Rear, Middle, Front, Cabin };
// Used by the car, which gathers lamps into their own nodes; the robot sorts by group and side and
// ignores it.
enum class Lit { None, Head, Tail };

// One mesh on its way from carPieces to a model. The material is still a name here and gets its
// colours from material() when the piece is added.
struct Piece {
    Mesh mesh;
    std::string material;
    Group group = Group::Middle;
    int side = 0;  // −1 left, 0 centre, 1 right (front and rear groups split into limbs)
    Lit lit = Lit::None;
};

// Keeps references to the shape and the sizes, so both must outlive it. t() divides by the car's
// length, so `z0` and `z1` must differ.
struct Frame {
    const Shape& s;
    const VehicleSizes& v;
    float z0, z1, hw;  // rear and front ends, half width
    // Where the robot comes apart: ahead of `frontCut` are the arms, behind `rearCut` the legs.
    float frontCut, rearCut;
    float t(float z) const { return (z - z0) / (z1 - z0); }
    float zAt(float t) const { return z0 + t * (z1 - z0); }
    float belt(float z) const { return curve(s.belt, t(z)); }
    float half(float z) const { return hw * curve(s.plan, t(z)); }
    // The underside, rising over the wheels.
    float bottom(float z) const {
        // Over each axle the underside follows a half circle a little larger than the wheel. With
        // a radius of 0.34 and `wheelY` 0.05, r is about 0.428 and the circle's centre is at 0.17,
        // so the arch peaks near 0.598 directly above the axle. Further than r from the axle the
        // level underside remains.
        float b = s.bottom;
        if (s.arches) {
            const float r = v.wheelRadius * 1.14f + 0.04f, cy = v.wheelY + 0.12f;
            for (float az : {v.frontAxle, v.rearAxle}) {
                const float dz = z - az;
                if (std::fabs(dz) < r) b = std::max(b, cy + std::sqrt(r * r - dz * dz));
            }
        }
        // Keeps the body at least 12 cm thick, so a large wheel under a low bonnet cannot push the
        // underside through the top.
        return std::min(b, belt(z) - 0.12f);
    }
    Group groupAt(float z) const {
        return z > frontCut ? Group::Front : (z < rearCut ? Group::Rear : Group::Middle);
    }
};

// Chooses the z positions of the lower body's cross-sections between `a` and `b`: 29 even steps
// along the car, finer ones around the wheels, and the two ends.
std::vector<float> stations(const Frame& f, float a, float b) {
    std::vector<float> zs;
    const int n = 28;
    for (int i = 0; i <= n; ++i) zs.push_back(f.z0 + (f.z1 - f.z0) * static_cast<float>(i) / n);
    if (f.s.arches)
        for (float az : {f.v.frontAxle, f.v.rearAxle}) {
            const float r = f.v.wheelRadius * 1.14f + 0.04f;
            // Nine positions across each arch. On a 4.2 m car the even steps are 0.15 m apart, too
            // coarse for an arch about 0.86 m long to look round.
            for (int i = 0; i <= 8; ++i) zs.push_back(az - r + 2 * r * static_cast<float>(i) / 8.f);
            zs.push_back(az - r - 0.01f);
            zs.push_back(az + r + 0.01f);
        }
    // The ends are added before filtering and sorting, so the list holds them even when no even
    // step falls nearby.
    zs.push_back(a);
    zs.push_back(b);
    std::erase_if(zs, [&](float z) { return z < a - 1e-4f || z > b + 1e-4f; });
    std::sort(zs.begin(), zs.end());
    // Merges positions closer than 1 cm, which would give sliver triangles. std::unique compares
    // neighbours, so the sort must come first.
    zs.erase(std::unique(zs.begin(), zs.end(), [](float x, float y) { return std::fabs(x - y) < 0.01f; }),
             zs.end());
    // Merging may have kept a neighbour up to 1 cm away instead of the end itself. Setting the
    // ends back makes two parts cut at the same z meet exactly.
    zs.front() = a;
    zs.back() = b;
    return zs;
}

// Samples the frame at each station and lofts the result. Since the sections depend on z alone,
// the parts on both sides of a joint share the same outline there and fit together without a step.
Mesh lowerBody(const Frame& f, float a, float b, Side side) {
    std::vector<Section> secs;
    for (float z : stations(f, a, b)) {
        Section s;
        s.z = z;
        s.bottom = f.bottom(z);
        s.top = f.belt(z);
        s.halfWidth = f.half(z);
        s.topShare = 0.96f;
        s.round = f.s.round;
        secs.push_back(s);
    }
    return loft(secs, side, 3);
}

// Samples the cabin at 17 even positions and keeps those within `lo` to `hi`, with a small
// tolerance so the ends are not lost to rounding. `grow` widens and raises the result.
Mesh cabinMesh(const Frame& f, const Cabin& c, float lo, float hi, float grow = 0) {
    std::vector<Section> secs;
    const float a = f.zAt(c.from), b = f.zAt(c.to);
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        const float z = a + (b - a) * static_cast<float>(i) / n;
        if (z < lo - 1e-4f || z > hi + 1e-4f) continue;
        Section s;
        s.z = z;
        // Starts 6 cm below the belt, so the glass is sunk into the body and no gap shows where
        // the belt curves between two sections.
        s.bottom = f.belt(z) - 0.06f;
        // Where the roof line comes down to the belt, the section keeps at least 2 cm of height
        // instead of turning inside out.
        s.top = std::max(curve(c.roof, f.t(z)), s.bottom + 0.02f) + grow;
        s.halfWidth = f.half(z) * c.widthShare + grow;
        s.topShare = c.topShare;
        s.round = 0.3f;
        secs.push_back(s);
    }
    return loft(secs, Side::Both, 3);
}

// The roof panel: the cabin's top above `capAbove`, a little proud of the glass.
Mesh roofCap(const Frame& f, const Cabin& c) {
    std::vector<Section> secs;
    const float a = f.zAt(c.from), b = f.zAt(c.to);
    // Twice as many steps as the cabin itself, because the panel begins and ends at the first and
    // last samples that reach `capAbove`; coarser steps would shorten it visibly.
    const int n = 32;
    for (int i = 0; i <= n; ++i) {
        const float z = a + (b - a) * static_cast<float>(i) / n;
        const float top = curve(c.roof, f.t(z));
        if (top < c.capAbove) continue;
        Section s;
        s.z = z;
        s.top = top + 0.035f;
        // The panel is at most 8 cm deep below the roof line and does not reach under `capAbove`,
        // so it thins out towards the windscreen.
        s.bottom = std::max(c.capAbove, top - 0.08f);
        // Matches the cabin's width close to its top, then adds 2 cm. With a `topShare` of 0.8 the
        // factor is 0.82, a tenth of the way from the top's width back to full width.
        s.halfWidth = f.half(z) * c.widthShare * (c.topShare + (1 - c.topShare) * 0.1f) + 0.02f;
        s.round = 0.6f;
        secs.push_back(s);
    }
    // A skin needs two cross-sections. An empty mesh tells the caller that no part of the roof is
    // high enough.
    if (secs.size() < 2) return {};
    return loft(secs, Side::Both, 3);
}

// Every piece of the car, in its frame. `split` cuts the lower body at the robot's joints.
std::vector<Piece> carPieces(const Frame& f, bool split) {
    const Shape& s = f.s;
    const VehicleSizes& v = f.v;
    std::vector<Piece> out;
    // Guesses group and side from the middle of the mesh's bounding box; callers that know better
    // overwrite them through the returned pointer. That pointer is good until the next add,
    // because the vector may then move its elements.
    auto add = [&](Mesh m, const char* mat, Lit lit = Lit::None) {
        Piece p;
        // Read before the mesh is moved away, which leaves `m` without its vertices.
        const Vec3 c = m.centre();
        p.group = f.groupAt(c.z);
        // Pieces within 15% of the half width from the centre line count as central: on a car 1.8
        // m wide that is 0.135 m. Central bumpers and grilles thus end up on the torso and not on
        // a limb.
        p.side = p.group == Group::Middle || std::fabs(c.x) < 0.15f * f.hw ? 0 : (c.x < 0 ? -1 : 1);
        p.mesh = std::move(m);
        p.material = mat;
        p.lit = lit;
        out.push_back(std::move(p));
        return &out.back();
    };
    // The shell.
    if (!split) {
        add(lowerBody(f, f.z0, f.z1, Side::Both), "paint");
    } else {
        // For the robot the front and rear are each cut into closed left and right halves, which
        // become arms and legs, while the middle stays whole as the torso. Group and side are set
        // by hand, so they do not depend on where the box centre of a part happens to fall.
        for (auto [a, b, g] :
             {std::tuple{f.z0, f.rearCut, Group::Rear}, std::tuple{f.rearCut, f.frontCut, Group::Middle},
              std::tuple{f.frontCut, f.z1, Group::Front}}) {
            if (g == Group::Middle) {
                add(lowerBody(f, a, b, Side::Both), "paint")->group = g;
                continue;
            }
            for (Side sd : {Side::Left, Side::Right}) {
                Piece* p = add(lowerBody(f, a, b, sd), "paint");
                p->group = g;
                p->side = sd == Side::Left ? -1 : 1;
            }
        }
    }
    for (const Cabin& c : s.cabins) {
        // Window pillars across the glass: one between the doors of a car, one per window of a bus.
        if (std::string_view(c.material) == "glass" && c.capAbove < 1e8f) {
            const float len = f.zAt(c.to) - f.zAt(c.from);
            // One pillar per 1.15 m of glass, but at least one. A cabin over 0.985 of a 4.2 m car
            // is 4.14 m long and gets three, at a quarter, half and three quarters.
            const int n = std::max(1, static_cast<int>(len / 1.15f));
            for (int i = 1; i <= n; ++i) {
                // A single pillar stands slightly behind the middle, at 0.48, and several divide
                // the cabin evenly.
                const float t = c.from + (c.to - c.from) * (n == 1 ? 0.48f : float(i) / float(n + 1));
                const float z = f.zAt(t), lo = f.belt(z) - 0.02f, hi = curve(c.roof, t);
                // Skips places where the roof has come so near the belt that less than 15 cm of
                // window remains.
                if (hi - lo < 0.15f) continue;
                const float w0 = f.half(z) * c.widthShare, w1 = w0 * c.topShare;
                // The angle by which the side of the cabin leans in. A half width of 0.774 at the
                // belt and 0.619 at the roof, 0.5 m higher, gives about 17 degrees.
                const float lean = std::atan2(w0 - w1, hi - lo) * gb::kRad2Deg;
                for (float sx : {-1.f, 1.f}) {
                    Mesh pillar = roundedBox({0, 0, 0}, {0.05f, hi - lo, 0.12f}, 0.02f);
                    // The pillar is made around the origin because transform() rotates before it
                    // moves; a box built in place would swing around the car's centre line. The
                    // extra 1.2 cm lets it stand out from the glass.
                    pillar.transform(Quat::angleAxis(sx * lean, Vec3::forward()),
                                     {sx * ((w0 + w1) / 2 + 0.012f), (lo + hi) / 2, z});
                    Piece* q = add(std::move(pillar), "paint");
                    // Pillars, glass and roof panel are all forced into the cabin group. Left to
                    // the guess from their position, some could land on the torso or an arm and
                    // leave the robot's head incomplete.
                    q->group = Group::Cabin;
                    q->side = 0;
                }
            }
        }
        Piece* p = add(cabinMesh(f, c, f.z0, f.z1), c.material);
        p->group = Group::Cabin;
        p->side = 0;
        if (c.capAbove < 1e8f) {
            Mesh cap = roofCap(f, c);
            if (!cap.empty()) {
                Piece* q = add(std::move(cap), "paint");
                q->group = Group::Cabin;
                q->side = 0;
            }
        }
    }
    const float front = f.z1, rear = f.z0;
    const float hwF = f.half(front - 0.05f), hwR = f.half(rear + 0.05f);
    // Lamps: lenses on the front and rear faces.
    auto lamps = [&](const Lamp& l, float z, float halfW, float dir, const char* mat, Lit lit) {
        // `dir` is 1 at the front and -1 at the rear, so the lens moves outward at both ends: of
        // its 8 cm depth, 5.5 cm stand out and 2.5 cm are sunk in. Paired lamps sit at `x` times
        // the half width, 0.558 m for 0.62 of 0.9.
        if (l.bar || l.x == 0) {
            add(roundedBox({0, l.y, z + dir * 0.015f}, {l.w, l.h, 0.08f}, 0.03f), mat, lit);
            return;
        }
        for (float sx : {-1.f, 1.f})
            add(roundedBox({sx * l.x * halfW, l.y, z + dir * 0.015f}, {l.w, l.h, 0.08f},
                           std::min(l.h, l.w) * 0.4f),
                mat, lit);
    };
    lamps(s.head, front, hwF, 1, "headlight", Lit::Head);
    lamps(s.tail, rear, hwR, -1, "taillight", Lit::Tail);
    // Bumpers, grille.
    const bool open = s.extras & (Wings | RollCage);
    // Open-wheel and caged shapes go without bumpers and grille.
    if (!open) {
        // Measured just inside the end, where the underside may already be rising over a wheel, so
        // the bumper follows it.
        const float by = f.bottom(front - 0.02f) + 0.12f;
        add(roundedBox({0, by, front + 0.02f}, {hwF * 2 * 0.98f, 0.22f, 0.16f}, 0.07f), "trim");
        const float ry = f.bottom(rear + 0.02f) + 0.12f;
        add(roundedBox({0, ry, rear - 0.02f}, {hwR * 2 * 0.98f, 0.22f, 0.16f}, 0.07f), "trim");
        // The grille's width follows from the lamps: with an `x` of 0.62 it takes 0.32 of the
        // bumper's measure, which leaves room for the lenses on both sides. The lower limit of 0.2
        // covers lamps placed near the middle.
        add(roundedBox({0, s.head.y, front + 0.005f},
                       {hwF * 2 * std::max(0.2f, s.head.x - 0.3f), s.head.h * 1.1f, 0.05f}, 0.02f),
            "trim");
    }
    // Extras.
    const float beltMid = f.belt((f.z0 + f.z1) / 2);
    if (s.extras & Spoiler) {
        const float y = f.belt(rear + 0.2f);
        add(roundedBox({0, y + 0.2f, rear + 0.2f}, {f.hw * 1.8f, 0.05f, 0.32f}, 0.02f), "paint");
        for (float sx : {-1.f, 1.f})
            add(roundedBox({sx * f.hw * 0.6f, y + 0.1f, rear + 0.22f}, {0.06f, 0.22f, 0.14f}, 0.02f), "trim");
    }
    if (s.extras & Stripe) {
        for (float sx : {-1.f, 1.f}) {
            Piece* p = nullptr;
            const float a = f.zAt(0.55f), b = f.z1 - 0.1f;
            std::vector<Section> secs;
            for (int i = 0; i <= 8; ++i) {
                float z = a + (b - a) * float(i) / 8;
                Section q;
                q.z = z;
                // The strip follows the belt, 4 cm deep in the body and 6 mm above it: enough to
                // hide its underside and to keep it from flickering against the paint.
                q.bottom = f.belt(z) - 0.04f;
                q.top = f.belt(z) + 0.006f;
                q.halfWidth = f.hw * 0.07f;
                q.round = 0.5f;
                secs.push_back(q);
            }
            Mesh m = loft(secs);
            // loft() builds around x = 0, so the strip is shifted afterwards. Normals need no
            // change for a plain shift. Each strip covers 0.09 to 0.23 of the half width on its
            // side.
            for (Vertex& vv : m.vertices) vv.p.x += sx * f.hw * 0.16f;
            p = add(std::move(m), "accent");
            (void)p;
        }
    }
    if (s.extras & SideStripe) {
        const float y = s.bottom + (beltMid - s.bottom) * 0.62f;
        for (float sx : {-1.f, 1.f})
            add(roundedBox({sx * f.hw * 1.0f, y, (f.z0 + f.z1) / 2}, {0.03f, 0.16f, (f.z1 - f.z0) * 0.9f},
                           0.01f),
                "accent");
    }
    if (s.extras & RearWindow) {
        // The window's upper edge comes from the highest roof line close to the rear end, and from
        // 0.6 m above the belt if no cabin is higher. The pane then stops 15 cm short of it.
        float top = f.belt(rear) + 0.6f;
        for (const Cabin& c : s.cabins) top = std::max(top, curve(c.roof, 0.02f));
        const float lo = f.belt(rear) + 0.12f;
        add(roundedBox({0, (lo + top - 0.15f) / 2, rear - 0.005f}, {hwR * 1.3f, top - 0.15f - lo, 0.05f},
                       0.04f),
            "glass");
    }
    if (s.extras & HoodScoop) {
        const float z = f.zAt(0.8f);
        add(roundedBox({0, f.belt(z) + 0.05f, z}, {0.5f, 0.14f, 0.7f}, 0.05f), "trim");
    }
    if (s.extras & BullBar) {
        const float y = f.bottom(front) + 0.35f;
        for (float sx : {-1.f, 1.f})
            add(cylinder({sx * hwF * 0.5f, f.bottom(front) + 0.05f, front + 0.12f},
                         {sx * hwF * 0.5f, y + 0.3f, front + 0.12f}, 0.04f, 8),
                "chrome");
        add(cylinder({-hwF * 0.62f, y + 0.3f, front + 0.12f}, {hwF * 0.62f, y + 0.3f, front + 0.12f}, 0.04f,
                     8),
            "chrome");
        add(cylinder({-hwF * 0.62f, y, front + 0.14f}, {hwF * 0.62f, y, front + 0.14f}, 0.04f, 8), "chrome");
    }
    if (s.extras & RoofLights) {
        float roofY = 0, roofZ = 0;
        for (const Cabin& c : s.cabins) {
            // Each cabin overwrites the one before, so with several cabins the lamps go on the
            // last one listed. The bar's height is read at the cabin's middle, its place along the
            // car 30% back from the cabin's front edge.
            roofY = curve(c.roof, (c.from + c.to) / 2);
            roofZ = f.zAt(c.to - (c.to - c.from) * 0.3f);
        }
        add(roundedBox({0, roofY + 0.08f, roofZ}, {f.hw * 1.3f, 0.08f, 0.1f}, 0.03f), "trim");
        // Offsets of -1.5, -0.5, 0.5 and 1.5 steps spread the four lamps evenly about the centre
        // line. Their lamp kind puts them among the headlights of the car.
        for (int i = 0; i < 4; ++i)
            add(roundedBox({(float(i) - 1.5f) * f.hw * 0.3f, roofY + 0.08f, roofZ + 0.055f},
                           {0.16f, 0.1f, 0.04f}, 0.02f),
                "headlight", Lit::Head);
    }
    if (s.extras & SpareWheel) {
        Mesh tyre = lathe(
            {{-0.12f, 0.2f}, {-0.12f, 0.36f}, {-0.08f, 0.4f}, {0.08f, 0.4f}, {0.12f, 0.36f}, {0.12f, 0.2f}},
            18);
        // lathe() turns its profile around X; a quarter turn about Y points the wheel's axis along
        // the car, so the tyre lies flat against the tail.
        tyre.transform(Quat::angleAxis(90, Vec3::up()), {0, f.belt(rear) - 0.15f, rear - 0.03f});
        add(std::move(tyre), "tyre");
        add(cylinder({0, f.belt(rear) - 0.15f, rear - 0.06f}, {0, f.belt(rear) - 0.15f, rear - 0.24f}, 0.2f,
                     14),
            "rim");
    }
    if (s.extras & Bed) {
        // The load bed behind the cabin: a dark floor sunk in the lower body's top, with a tailgate edge.
        float to = 0.46f;
        // The floor ends 8 cm behind the rear edge of the last cabin listed; 0.46 applies to a
        // shape without one.
        for (const Cabin& c : s.cabins) to = c.from;
        const float a = rear + 0.12f, b = f.zAt(to) - 0.08f;
        const float y = f.belt((a + b) / 2);
        add(roundedBox({0, y - 0.02f, (a + b) / 2}, {f.hw * 1.7f, 0.06f, b - a}, 0.02f), "trim");
    }
    if (s.extras & CargoBox) {
        // The box stops at 0.64, just behind the step in the belt of the shape that carries it,
        // and its underside at y = 0.95 rests on that shape's load floor.
        const float a = rear + 0.05f, b = f.zAt(0.64f);
        add(roundedBox({0, 0.95f + 1.0f, (a + b) / 2}, {f.hw * 2 * 1.02f, 2.0f, b - a}, 0.12f), "accent");
    }
    if (s.extras & HighChassis) {
        add(roundedBox({0, s.bottom - 0.22f, (f.z0 + f.z1) / 2}, {f.hw * 1.2f, 0.4f, (f.z1 - f.z0) * 0.78f},
                       0.08f),
            "trim");
        for (float az : {v.frontAxle, v.rearAxle})
            add(cylinder({-v.track / 2, v.wheelY + 0.1f, az}, {v.track / 2, v.wheelY + 0.1f, az}, 0.11f, 10),
                "trim");
    }
    if (s.extras & RollCage) {
        // belt() takes a z and not a share of the length, so this is the body's height at the
        // car's origin, used as the foot height of every post.
        const float y0 = f.belt(0), top = 1.72f;
        const float za = f.zAt(0.28f), zb = f.zAt(0.66f), zc = f.zAt(0.83f);
        for (float sx : {-1.f, 1.f}) {
            const float x = sx * f.hw * 0.88f;
            add(cylinder({x, y0 - 0.05f, za}, {x, top, za}, 0.045f, 8), "trim");
            // The front posts stand further forward than the roof and lean back to meet it, as a
            // windscreen frame does. They also move in by 5% at the top, where the roof rails end
            // at the same point.
            add(cylinder({x, y0 - 0.05f, zc}, {x * 0.95f, top, zb}, 0.045f, 8), "trim");
            add(cylinder({x, top, za}, {x * 0.95f, top, zb}, 0.045f, 8), "trim");
        }
        add(cylinder({-f.hw * 0.88f, top, za}, {f.hw * 0.88f, top, za}, 0.045f, 8), "trim");
        add(cylinder({-f.hw * 0.84f, top, zb}, {f.hw * 0.84f, top, zb}, 0.045f, 8), "trim");
        add(roundedBox({0, top + 0.03f, (za + zb) / 2}, {f.hw * 1.7f, 0.04f, zb - za}, 0.02f), "accent");
        add(cylinder({-f.hw * 0.6f, f.belt(rear) - 0.1f, rear - 0.08f},
                     {f.hw * 0.6f, f.belt(rear) - 0.1f, rear - 0.08f}, 0.05f, 8),
            "chrome");
        add(cylinder({-hwF * 0.8f, f.belt(front) - 0.15f, front + 0.06f},
                     {hwF * 0.8f, f.belt(front) - 0.15f, front + 0.06f}, 0.05f, 8),
            "chrome");
        add(roundedBox({0, f.belt(rear) + 0.12f, rear + 0.45f}, {f.hw * 1.1f, 0.32f, 0.55f}, 0.08f),
            "chrome");  // the engine
    }
    if (s.extras & Driver) {
        const float z = (s.extras & Wings) ? f.zAt(0.52f) : f.zAt(0.5f);
        // In a car with wings the driver sits low, with the helmet 5 cm over the body; in the open
        // buggy it stands 38 cm clear of it.
        const float y = f.belt(z) + ((s.extras & Wings) ? 0.05f : 0.38f);
        add(sphere({0, y, z}, {0.3f, 0.3f, 0.32f}, 8, 12), "accent");
        add(roundedBox({0, y - 0.02f, z + 0.12f}, {0.22f, 0.08f, 0.1f}, 0.03f), "glass");
    }
    if (s.extras & Wings) {
        // Front wing with end plates; rear wing on a pylon.
        const float fz = front - 0.2f;
        add(roundedBox({0, 0.07f, fz}, {v.track * 0.98f, 0.05f, 0.42f}, 0.02f), "accent");
        for (float sx : {-1.f, 1.f})
            add(roundedBox({sx * v.track * 0.49f, 0.13f, fz}, {0.03f, 0.16f, 0.46f}, 0.01f), "paint");
        const float rz = rear + 0.25f;
        add(roundedBox({0, 0.92f, rz}, {1.5f, 0.05f, 0.42f}, 0.02f), "accent");
        add(roundedBox({0, 1.04f, rz - 0.06f}, {1.5f, 0.04f, 0.24f}, 0.02f), "paint");
        for (float sx : {-1.f, 1.f})
            add(roundedBox({sx * 0.76f, 0.9f, rz}, {0.03f, 0.36f, 0.5f}, 0.01f), "paint");
        add(roundedBox({0, 0.66f, rz + 0.05f}, {0.08f, 0.46f, 0.22f}, 0.02f), "trim");
    }
    if (s.extras & Sidepods) {
        for (float sx : {-1.f, 1.f}) {
            std::vector<Section> secs;
            const float a = f.zAt(0.16f), b = f.zAt(0.56f);
            for (int i = 0; i <= 10; ++i) {
                const float z = a + (b - a) * float(i) / 10;
                const float u = float(i) / 10;
                Section q;
                q.z = z;
                q.bottom = 0.06f;
                // A rounded rise towards the front of the pod. The added 0.05 keeps the sine above
                // zero at the rear, where the section is still 8 cm high; without it the first
                // section would have no height. Past 0.85 the height drops by a tenth to form a
                // lip.
                q.top =
                    0.06f + 0.36f * std::sqrt(std::sin(u * gb::kPi * 0.5f + 0.05f)) * (u > 0.85f ? 0.9f : 1);
                q.halfWidth = 0.26f;
                q.round = 0.6f;
                secs.push_back(q);
            }
            Mesh m = loft(secs);
            // The pod is 0.26 wide to each side but moved out by 0.22 from the body's flank, so it
            // is sunk 4 cm into the body and leaves no slit.
            for (Vertex& vv : m.vertices) vv.p.x += sx * (f.half(f.zAt(0.35f)) + 0.22f);
            add(std::move(m), "paint");
        }
    }
    // Exhaust pipes.
    for (int i = 0; i < s.exhausts; ++i) {
        // A single pipe sits right of the middle, a pair at half the half width on each side.
        // buildCarModel repeats this and the next formula for its marker nodes, so a change here
        // must be made there too.
        const float x = s.exhausts == 1 ? f.hw * 0.45f : (i == 0 ? -1.f : 1.f) * f.hw * 0.5f;
        // The pipe stays at least 10 cm above the underside at the tail. Shapes with wings use the
        // table's height as it is.
        const float y = (s.extras & Wings) ? s.exhaustY : std::max(s.exhaustY, f.bottom(rear) + 0.1f);
        add(cylinder({x, y, rear + 0.1f}, {x, y, rear - 0.1f}, 0.055f, 10), "chrome");
    }
    return out;
}

// Maps a piece's material name to its look. Paint and accent take the vehicle's colours, the
// others are fixed. A name not listed keeps the defaults of MaterialDesc, so a misspelt one shows
// up as plain white.
MaterialDesc material(const std::string& name, const VehicleSizes& v) {
    MaterialDesc m;
    m.name = name;
    if (name == "paint")
        m.color = v.body, m.metallic = 0.3f, m.roughness = 0.35f;
    else if (name == "accent")
        m.color = v.accent, m.metallic = 0.2f, m.roughness = 0.45f;
    else if (name == "glass")
        m.color = Color::hex(0x1e2b3a), m.metallic = 0.2f, m.roughness = 0.06f;
    else if (name == "trim")
        m.color = Color::hex(0x24262a), m.roughness = 0.75f;
    else if (name == "chrome")
        m.color = Color::hex(0xc9ced4), m.metallic = 0.9f, m.roughness = 0.2f;
    else if (name == "headlight")
        m.color = Color::hex(0xe9eef2), m.metallic = 0.5f, m.roughness = 0.1f;
    else if (name == "taillight")
        m.color = Color::hex(0x8c1616), m.roughness = 0.25f;
    else if (name == "tyre")
        m.color = Color::hex(0x1c1c1c), m.roughness = 0.9f;
    else if (name == "rim")
        m.color = Color::hex(0xb8b8b8), m.metallic = 0.8f, m.roughness = 0.3f;
    return m;
}

// Places the shape's ends at the ends of the collider and finds the robot's joints. The clamps
// need a collider at least 0.5 m long, as their lower limit would otherwise exceed the upper one.
Frame frameOf(const Shape& s, const VehicleSizes& v) {
    const float z0 = v.colliderCenter.z - v.colliderSize.z / 2,
                z1 = v.colliderCenter.z + v.colliderSize.z / 2;
    const float r = v.wheelRadius * 1.14f + 0.04f;
    Frame f{s, v, z0, z1, v.colliderSize.x / 2, 0, 0};
    // Cuts 5 cm clear of the wheel arches. With axles at 1.35 and -1.3, wheels of radius 0.34 and
    // a body from -2.1 to 2.1, the cuts fall at about 0.87 and -0.82, so the arches stay with the
    // limbs.
    f.frontCut = std::clamp(v.frontAxle - r - 0.05f, (z0 + z1) / 2, z1 - 0.2f);
    f.rearCut = std::clamp(v.rearAxle + r + 0.05f, z0 + 0.2f, (z0 + z1) / 2 - 0.05f);
    // Large wheels on a short car could leave hardly any torso; then the cuts move to 25 cm on
    // either side of the middle.
    if (f.frontCut - f.rearCut < 0.4f) {
        f.frontCut = (z0 + z1) / 2 + 0.25f;
        f.rearCut = (z0 + z1) / 2 - 0.25f;
    }
    return f;
}

}  // namespace

// Builds a wheel of diameter `d` around the origin with its axle along X, and appends to `tyre`
// and `rim`, so what they already hold is kept.
void wheelMeshes(const WheelLook& w, float d, float width, Mesh& tyre, Mesh& rim) {
    const float R = d / 2, hw = width / 2;
    // Kept between 0.3 and 0.9 of the radius, so neither the rim nor the tyre can shrink away. A
    // share of 0.62 on a wheel of diameter 1 gives 0.31.
    const float rr = R * std::clamp(w.rimShare, 0.3f, 0.9f);
    // At most a quarter of the tyre's width, so the two shoulders cannot meet on a narrow tyre and
    // some flat tread remains.
    const float sh = std::min(R * 0.18f, hw * 0.5f);  // the shoulder's rounding
    // The tyre: inner edge on the rim, sidewall, rounded shoulder, tread.
    std::vector<std::pair<float, float>> prof = {{-hw * 0.92f, rr * 0.98f}, {-hw, rr + (R - rr) * 0.3f}};
    // A quarter circle from the sidewall at radius R - sh up to the tread at R. The next loop runs
    // the mirrored arc down the other side, and the straight link between the two is the tread.
    for (int i = 0; i <= 4; ++i) {
        const float a = gb::kPi / 2 * float(i) / 4;
        prof.push_back({-hw + sh * (1 - std::cos(a)), R - sh + sh * std::sin(a)});
    }
    for (int i = 0; i <= 4; ++i) {
        const float a = gb::kPi / 2 * float(i) / 4;
        prof.push_back({hw - sh + sh * std::sin(a), R - sh + sh * std::cos(a)});
    }
    prof.push_back({hw, rr + (R - rr) * 0.3f});
    prof.push_back({hw * 0.92f, rr * 0.98f});
    Mesh t = lathe(prof, 20);
    // The tyre's inside face, so the wheel never looks hollow.
    Mesh inner = lathe({{hw * 0.92f, rr * 0.98f}, {-hw * 0.92f, rr * 0.98f}}, 20);
    t.append(inner);
    tyre.append(t);
    // The rim: a dished disc on both faces, a hub, and spokes.
    Mesh r = lathe({{-hw * 0.85f, 0.0f},
                    {-hw * 0.85f, rr * 0.25f},
                    {-hw * 0.7f, rr * 0.3f},
                    {-hw * 0.55f, rr * 0.85f},
                    {-hw * 0.9f, rr},
                    {hw * 0.9f, rr},
                    {hw * 0.55f, rr * 0.85f},
                    {hw * 0.7f, rr * 0.3f},
                    {hw * 0.85f, rr * 0.25f},
                    {hw * 0.85f, 0.0f}},
                   20);
    // The profile above walks with the outside on its left only on its outer run; the disc faces are fixed
    // by the lathe's own orientation test.
    rim.append(r);
    // Zero or a negative count gives a plain disc, and 16 is the upper limit.
    const int spokes = std::clamp(w.spokes, 0, 16);
    for (int i = 0; i < spokes; ++i) {
        const float a = 360.f * float(i) / float(std::max(spokes, 1));
        for (float sx : {-1.f, 1.f}) {
            // The spoke is built standing above the axle, from 0.24 to 0.86 of the rim's radius,
            // so that the turn about X swings it to its place. Five spokes are 72 degrees apart.
            // Each is made twice, once for each face of the wheel.
            Mesh s = box({0, rr * 0.55f, 0}, {hw * 0.25f, rr * 0.62f, std::max(0.03f, rr * 0.16f)});
            s.transform(Quat::angleAxis(a, Vec3::right()), {sx * hw * 0.72f, 0, 0});
            rim.append(s);
        }
    }
}

// Makes a wheel of diameter 1 and width 1, so one file can be scaled to any vehicle. Tyre and rim
// get a node each.
void buildWheelModel(const WheelLook& w, ModelDesc& out) {
    // material() needs sizes for the paint and accent colours; tyre and rim do not read them, so
    // an empty one will do. The look's colours then replace the fixed ones.
    VehicleSizes none;
    MaterialDesc tyreMat = material("tyre", none), rimMat = material("rim", none);
    tyreMat.color = w.tyre;
    rimMat.color = w.rim;
    Mesh tyre, rim;
    wheelMeshes(w, 1, 1, tyre, rim);
    out.add(out.node("Tyre"), std::move(tyre), out.material(tyreMat));
    out.add(out.node("Rim"), std::move(rim), out.material(rimMat));
}

bool buildCarModel(const VehicleSizes& v, ModelDesc& out) {
    const Shape* s = findShape(v.id);
    if (!s) return false;
    const Frame f = frameOf(*s, v);
    // These nodes are made before the pieces are sorted, so they exist under these names and in
    // this order for every car.
    const int body = out.node("Body");
    const int head = out.node("Headlights");
    const int tail = out.node("TailLights");
    for (Piece& p : carPieces(f, false)) {
        const int node = p.lit == Lit::Head ? head : (p.lit == Lit::Tail ? tail : body);
        // Pieces of one material merge inside each node, so dozens of solids come down to a few
        // primitives. A material used on several nodes is still listed once.
        out.add(node, std::move(p.mesh), out.material(material(p.material, v)));
    }
    // Where the exhausts blow: marker nodes at the pipes' ends.
    for (int i = 0; i < s->exhausts; ++i) {
        const float x = s->exhausts == 1 ? f.hw * 0.45f : (i == 0 ? -1.f : 1.f) * f.hw * 0.5f;
        const float y = (s->extras & Wings) ? s->exhaustY : std::max(s->exhaustY, f.bottom(f.z0) + 0.1f);
        // Placed 10 cm behind the tail, exactly where the pipe made by carPieces ends. The nodes
        // carry no mesh.
        out.node("Exhaust", -1, {x, y, f.z0 - 0.1f});
    }
    return true;
}

// The nodes rest in the folded car pose, and the standing robot exists as the first key of the
// "Fold" animation, which therefore runs from robot to car.
bool buildRobotModel(const VehicleSizes& v, const WheelLook& look, float seconds, ModelDesc& out) {
    const Shape* s = findShape(v.id);
    if (!s) return false;
    const Frame f = frameOf(*s, v);
    // The car stands on the ground with its wheels a little compressed.
    const float lift = v.wheelRadius - v.wheelY - 0.06f;
    struct Part {
        const char* name;
        std::vector<std::pair<Mesh, std::string>> pieces;
        Vec3 target;  // robot pose: where the part's box centre goes
        float size;   // and how tall (or long) it is there
        float turn;   // degrees about X: the car's forward axis turned up (−90) or down (90)
    };
    // The switch below picks parts by these positions, so the order here and the numbers there
    // must change together.
    std::vector<Part> parts(6);
    parts[0] = {"Torso", {}, {0, 1.32f, 0}, 0.8f, -90};
    parts[1] = {"Head", {}, {0, 1.95f, 0}, 0.36f, 0};
    parts[2] = {"ArmL", {}, {-0.66f, 1.22f, 0}, 0.78f, 90};
    parts[3] = {"ArmR", {}, {0.66f, 1.22f, 0}, 0.78f, 90};
    parts[4] = {"LegL", {}, {-0.27f, 0.48f, 0}, 0.96f, -90};
    parts[5] = {"LegR", {}, {0.27f, 0.48f, 0}, 0.96f, -90};
    for (Piece& p : carPieces(f, true)) {
        int k = 0;
        switch (p.group) {
            case Group::Cabin:
                k = 1;
                break;
            case Group::Middle:
                k = 0;
                break;
            case Group::Front:
                // Central pieces of the front and rear join the torso, as neither limb could carry
                // them alone.
                k = p.side == 0 ? 0 : (p.side < 0 ? 2 : 3);
                break;
            case Group::Rear:
                k = p.side == 0 ? 0 : (p.side < 0 ? 4 : 5);
                break;
        }
        parts[size_t(k)].pieces.emplace_back(std::move(p.mesh), p.material);
    }
    if (parts[1].pieces.empty()) {  // no cabin: a small helmet of paint
        parts[1].pieces.emplace_back(
            sphere({0, f.belt(0) + 0.3f, (f.z0 + f.z1) / 2}, {0.5f, 0.4f, 0.5f}, 8, 12), "paint");
    }
    // Grows a box to take in a mesh. The box starts inside out, at 1e9 and -1e9, so the first
    // vertex sets both corners, and a part without vertices stays inverted and is skipped below.
    auto bounds = [](const Mesh& m, Vec3& lo, Vec3& hi) {
        for (const Vertex& vv : m.vertices) {
            lo = {std::min(lo.x, vv.p.x), std::min(lo.y, vv.p.y), std::min(lo.z, vv.p.z)};
            hi = {std::max(hi.x, vv.p.x), std::max(hi.y, vv.p.y), std::max(hi.z, vv.p.z)};
        }
    };
    AnimationDesc fold;
    fold.name = "Fold";
    fold.seconds = seconds;
    const int root = out.node("Robot");
    for (Part& part : parts) {
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (auto& [m, mat] : part.pieces) bounds(m, lo, hi);
        if (lo.x > hi.x) continue;
        // Turning and scaling happen around a node's origin, so the vertices are made relative to
        // the middle of the part and the node's translation puts them back. The box must be
        // complete before the first vertex moves.
        const Vec3 pivot = (lo + hi) * 0.5f;
        const int node = out.node(part.name, root, pivot + Vec3{0, lift, 0});
        for (auto& [m, mat] : part.pieces) {
            for (Vertex& vv : m.vertices) vv.p -= pivot;
            out.add(node, std::move(m), out.material(material(mat, v)));
        }
        // The robot pose: turned, scaled to its size, its box centred on the target.
        const Quat turn = Quat::angleAxis(part.turn, Vec3::right());
        const Vec3 ext = hi - lo;
        // Turning the extents by 90 degrees swaps height and length and may flip a sign, hence the
        // absolute values below. This shortcut holds for quarter turns like those in the table;
        // other angles would need the turned box's corners.
        const Vec3 turned = turn * ext;
        const float tall = std::max(std::fabs(turned.y), 1e-3f);
        const float wide = std::max({std::fabs(turned.x), std::fabs(turned.z), 1e-3f});
        // Fits the height, but lets the part be no wider or deeper than 1.25 times its size. A leg
        // of size 0.96 whose turned box is 1.2 tall and 0.9 wide gets min(0.8, 1.33) = 0.8.
        const float scale = std::min(part.size / tall, (part.size * 1.25f) / wide);
        TrackDesc t;
        t.node = node;
        t.fromRotation = turn;
        t.fromScale = Vec3::one() * scale;
        t.fromTranslation = part.target;
        fold.tracks.push_back(t);
    }
    // The wheels: on the shoulders and behind the knees while standing, under the car when folded.
    Mesh tyre, rim;
    // Made once at the vehicle's real size; the animation scales the wheels for the standing pose.
    wheelMeshes(look, 2 * v.wheelRadius, v.wheelWidth, tyre, rim);
    struct W {
        const char* name;
        float x, z;
        Vec3 robot;
        float size;
    };
    const float hx = v.track / 2;
    int firstWheel = -1;
    for (const W& w : {W{"WheelFL", -hx, v.frontAxle, {-0.62f, 1.72f, -0.08f}, 0.5f},
                       W{"WheelFR", hx, v.frontAxle, {0.62f, 1.72f, -0.08f}, 0.5f},
                       W{"WheelRL", -hx, v.rearAxle, {-0.5f, 0.42f, -0.06f}, 0.56f},
                       W{"WheelRR", hx, v.rearAxle, {0.5f, 0.42f, -0.06f}, 0.56f}}) {
        // With its centre one radius above the ground, the wheel just touches it in the car pose.
        const int node = out.node(w.name, root, {w.x, v.wheelRadius, w.z});
        // The first wheel owns the meshes and the other three point to it, so the file holds one
        // copy. The owner must be created first, because writeGlb follows `meshOf` to earlier
        // nodes only.
        if (firstWheel < 0) {
            MaterialDesc tm = material("tyre", v), rm = material("rim", v);
            tm.color = look.tyre;
            rm.color = look.rim;
            out.add(node, tyre, out.material(tm));
            out.add(node, rim, out.material(rm));
            firstWheel = node;
        } else {
            out.nodes[size_t(node)].meshOf = firstWheel;
        }
        TrackDesc t;
        t.node = node;
        t.fromTranslation = w.robot;
        // Converts the wanted diameter into a factor on the real one: 0.5 for a wheel 0.68 across
        // gives about 0.74.
        t.fromScale = Vec3::one() * (w.size / (2 * v.wheelRadius));
        fold.tracks.push_back(t);
    }
    out.animations.push_back(std::move(fold));
    return true;
}

}  // namespace modelgen
