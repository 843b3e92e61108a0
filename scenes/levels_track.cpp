/*
 * Turns a level's ordered track pieces into scene objects under one root and, in the same pass,
 * records the autopilot's path and the layout data the scenery reads. A builder carries a cursor
 * (position, heading, width, lane) along the list: road pieces lay geometry and move it on, the
 * other kinds place things where it stands. Two flags decide whether a path point goes to the
 * robot's run or the car's. After the last piece the car path gets its braking pass and one wide
 * fail volume goes under the collected extents.
 */
#include "scenes/levels_track.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "campaign/autopilot_speeds.h"
#include "campaign/level_path.h"
#include "campaign/sliding_obstacle.h"
#include "extras/scenery_animators.h"
#include "platform/scene/mesh.h"
#include "scenes/levels_colliders.h"

namespace gb::levels {

namespace {

constexpr float kSlabThickness = 1.0f;  // m below the road surface
constexpr float kFinishBelow = 2.0f;    // the fail volume's top, m under the road surface
constexpr float kFinishSide = 8.0f;     // m the fail volume reaches beyond each edge
constexpr float kFinishThickness = 3.0f;
constexpr float kCurveStep = 7.5f;       // degrees per curve segment
constexpr float kSegmentOverlap = 0.6f;  // m each curve segment reaches into the next
constexpr float kPathSpacing = 20.0f;    // m between the autopilot's points on long pieces
// Lifts only the object's origin: the volumes and meshes of these marks subtract it again in their
// local offsets, so they still begin at the road surface.
constexpr float kMarkLift = 0.6f;        // checkpoints, the spot and the finish line stand this high
constexpr float kHurdleRunUp = 2.8f;     // m before a hurdle where the robot jumps

struct Looks {
    std::shared_ptr<Material> road = Material::make(Color::hex(0x5c5f66), TextureKind::Asphalt);
    std::shared_ptr<Material> kerb = Material::make(Color::hex(0xd8322b), TextureKind::Stripes);
    std::shared_ptr<Material> ramp = Material::make(Color::hex(0xe0a526), TextureKind::Stripes);
    std::shared_ptr<Material> gate = Material::make(Color::hex(0x36c26b, 0.45f));
    std::shared_ptr<Material> post = Material::make(Color::hex(0xf2f2f2));
    std::shared_ptr<Material> finishLine = Material::make(Color::hex(0xffffff), TextureKind::Checker);
    std::shared_ptr<Material> spot = Material::make(Color::hex(0x3fa9f5, 0.8f));
    std::shared_ptr<Material> nos = Material::make(Color::hex(0x2f7bff));
    std::shared_ptr<Material> bomb = Material::make(Color::hex(0x262626));
    std::shared_ptr<Material> block = Material::make(Color::hex(0xff7a1a), TextureKind::Stripes);
    std::shared_ptr<Material> mover = Material::make(Color::hex(0x9b4dff), TextureKind::Stripes);
    Looks() {
        road->color2 = Color::hex(0x4b4e55);
        road->tiling = 0.25f;
        kerb->color2 = Color::hex(0xf4f4f4);
        ramp->color2 = Color::hex(0x1e1e1e);
        gate->transparent = true;
        gate->emission = Color::hex(0x1a6b3a);
        finishLine->color2 = Color::hex(0x111111);
        spot->transparent = true;
        spot->emission = Color::hex(0x1d5f9a);
        nos->emission = Color::hex(0x1b4fcc);
        block->color2 = Color::hex(0x222222);
        mover->color2 = Color::hex(0x222222);
    }
};

Quat yawRotation(float yaw) {
    return Quat::euler(0, yaw, 0);
}

struct Builder {
    Game& game;
    Object& root;
    LevelPath& path;
    LayoutInfo& info;
    Looks looks;
    Vec3 p;            // the cursor: road surface at the centre line
    float yaw = 0;     // heading, degrees (0 = +Z, + turns right)
    float width = 12;  // current road width
    float lane = 0;    // the autopilot's offset at the cursor
    // Both start false: road laid before the robot's start marker is built but adds no path point.
    bool robotRun = false, carRun = false;
    float lowest = 0;
    Vec3 minXZ{0, 0, 0}, maxXZ{0, 0, 0};
    int counter = 0;

    Builder(Game& g, Object& r, LevelPath& lp, LayoutInfo& i) : game(g), root(r), path(lp), info(i) {}

    Vec3 fwd() const { return yawRotation(yaw) * Vec3::forward(); }
    Vec3 right() const { return yawRotation(yaw) * Vec3::right(); }
    std::string name(const char* base) { return std::string(base) + std::to_string(++counter); }

    Object& object(std::string n, Vec3 pos, float heading) {
        Object& o = game.createObject(std::move(n), &root);
        o.setLocalPosition(pos);
        o.setLocalRotation(yawRotation(heading));
        return o;
    }
    // Without an offset the renderer sits on the object itself. With one it goes on a new child,
    // so the object's origin stays put and several meshes can share one parent, as in gate.
    MeshRenderer& mesh(Object& o, Primitive shape, Vec3 size, const std::shared_ptr<Material>& m,
                       Vec3 offset = {}) {
        Object* target = &o;
        if (offset != Vec3{}) {
            target = &game.createObject("Mesh", &o);
            target->setLocalPosition(offset);
        }
        MeshRenderer& r = target->add<MeshRenderer>();
        r.shape = shape;
        r.size = size;
        r.setSharedMaterial(m);
        return r;
    }
    // Takes centre-line points only. The road's half width is not added here; the margin in
    // buildLevelTemplate has to cover it.
    void grow(Vec3 a) {
        minXZ = {std::min(minXZ.x, a.x), 0, std::min(minXZ.z, a.z)};
        maxXZ = {std::max(maxXZ.x, a.x), 0, std::max(maxXZ.z, a.z)};
        lowest = std::min(lowest, a.y);
    }

    // A flat slab from the cursor, `length` ahead, `w` wide, surface at `y`.
    void slab(float length, float w, float y, float heading, Vec3 start) {
        Vec3 f = yawRotation(heading) * Vec3::forward();
        Vec3 c = start + f * (length / 2);
        c.y = y - kSlabThickness / 2;
        Object& o = object(name("Road"), c, heading);
        mesh(o, Primitive::Box, {w, kSlabThickness, length}, looks.road);
        solidBox(o, {w, kSlabThickness, length});
        for (float side : {-1.f, 1.f}) {
            Object& k = game.createObject("Kerb", &o);
            // Half the kerb's 0.6 m is taken off, so its outer edge meets the road's: a 12 m road
            // puts the centre at 5.7. The extra 0.01 keeps the plane from flickering against the
            // slab.
            k.setLocalPosition({side * (w / 2 - 0.3f), kSlabThickness / 2 + 0.01f, 0});
            MeshRenderer& r = k.add<MeshRenderer>();
            r.shape = Primitive::Plane;
            r.size = {0.6f, 1, length};
            r.setSharedMaterial(looks.kerb);
            r.setEnabled(false);  // the scenery draws the kerbs as one strip along each edge
        }
        grow(start);
        grow(start + f * length);
    }
    // The fail volume under a stretch of road (or a gap).
    void finishUnder(Vec3 start, float length, float w, float heading, float top) {
        Vec3 f = yawRotation(heading) * Vec3::forward();
        Vec3 c = start + f * (length / 2);
        // `top` is the upper face: a road at 0 passes -2, so the box reaches from -2 down to -5
        // with its centre at -3.5.
        c.y = top - kFinishThickness / 2;
        Object& o = object(name("Finish"), c, heading);
        o.setTag("finish");
        volumeBox(o, {w + 2 * kFinishSide, kFinishThickness, length});
    }
    // Works on the points already in the path, so curve and slope call it before they add their
    // own.
    void slowDownBefore(float speed) {
        if (carRun) autopilot::slowDownBefore(path.carPath, speed);
        if (robotRun) autopilot::slowDownBefore(path.robotPath, speed);
    }
    // A point of the way at the cursor, reached heading `heading` (degrees; the road's direction there).
    void pathPoint(float speed, float heading) {
        PathPoint pt{p + right() * lane, speed, false, heading};
        if (carRun) path.carPath.push_back(pt);
        if (robotRun) path.robotPath.push_back(pt);
    }
    // Walks `length` straight ahead, adding the autopilot's points, the lane moving to `toLane`.
    void advance(float length, float toLane, float speed) {
        // At least one step, so even the shortest piece gets a point at its end. 50 m gives 3
        // points, at about 16.7, 33.3 and 50 m; the start itself gets none.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kPathSpacing)));
        const float fromLane = lane;
        const Vec3 start = p;
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            p = start + fwd() * (length * t);
            p.y = start.y;
            lane = fromLane + (toLane - fromLane) * t;
            pathPoint(speed, yaw);
        }
        info.length += length;
    }

    void straight(const TrackPiece& k) {
        // A piece's own width counts for that piece alone; 0 or less means the current road width.
        const float w = k.width > 0 ? k.width : width;
        slab(k.value, w, p.y, yaw, p);
        finishUnder(p, k.value, w, yaw, p.y - kFinishBelow);
        const float toLane = k.hasLane ? k.lane : lane;
        trace(w, true, true);
        advance(k.value, toLane, autopilot::weaveSpeed(k.value, toLane - lane, k.speed));
        trace(w, true, false);
    }
    void curve(const TrackPiece& k) {
        const float w = k.width > 0 ? k.width : width;
        // Rounded up so that no segment turns more than kCurveStep: 90 degrees give 12 segments of
        // 7.5, 50 give 7 of about 7.14. The sign stays in `step`.
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(k.value) / kCurveStep)));
        const float step = k.value / n;
        // Straight distance between two points of the arc one step apart: radius 40 and 7.5
        // degrees give about 5.23 m. The radius is thus measured to the centre line.
        const float chord = 2 * k.radius * std::sin(std::fabs(step) * kDeg2Rad / 2);
        const float fromLane = lane, toLane = k.hasLane ? k.lane : lane;
        const float speed = autopilot::bendSpeed(k.radius, k.speed);
        slowDownBefore(speed);  // already slow where the bend begins
        info.bends.push_back({p, yaw, w, k.value});
        trace(w, true, true);
        for (int i = 0; i < n; ++i) {
            // The chord between two arc points runs at the heading halfway between theirs. Using
            // yaw itself would push the road off the circle.
            const float mid = yaw + step / 2;
            const Vec3 f = yawRotation(mid) * Vec3::forward();
            // The slab starts 0.3 m early and ends 0.3 m late, so neighbours overlap at the centre
            // line. The cursor, fail volume and path keep to the bare chord.
            const Vec3 start = p - f * (kSegmentOverlap / 2);
            slab(chord + kSegmentOverlap, w, p.y, mid, start);
            finishUnder(p, chord, w, mid, p.y - kFinishBelow);
            const float y = p.y;
            p = p + f * chord;
            p.y = y;
            yaw += step;
            lane = fromLane + (toLane - fromLane) * (static_cast<float>(i + 1) / n);
            pathPoint(speed, mid);
            trace(w, true, false);
        }
        info.length += chord * n;
    }
    // A wedge from the cursor: `rise` > 0 climbs, < 0 descends.
    void slope(const TrackPiece& k, float rise) {
        const float w = k.width > 0 ? k.width : width;
        const float h = std::fabs(rise);
        Vec3 c = p + fwd() * (k.value / 2);
        // Base of the wedge: the cursor's height for a climb, the far end's for a descent. Going
        // down 2 m from 3 gives low = 1 and a wedge centre at 2.
        const float low = rise > 0 ? p.y : p.y - h;
        c.y = low + h / 2;
        // The wedge rises one way only, so a descent is the same shape turned half round, with its
        // high end at the cursor.
        Object& o = object(name(rise > 0 ? "Ramp" : "Descent"), c, rise > 0 ? yaw : yaw + 180);
        mesh(o, Primitive::Wedge, {w, h, k.value}, looks.ramp);
        solidWedge(o, {w, h, k.value});
        slab(k.value, w, low, yaw, p);  // the road goes on under the wedge
        finishUnder(p, k.value, w, yaw, low - kFinishBelow);
        const float y = p.y;
        slowDownBefore(autopilot::slopeSpeed(k.speed));
        trace(w, false, true);
        advance(k.value, k.hasLane ? k.lane : lane, autopilot::slopeSpeed(k.speed));
        p.y = y + rise;
        trace(w, false, false);
        // advance keeps the cursor level, so the end height is written into the last point
        // afterwards. back() is valid because advance adds at least one point to each path in use.
        if (carRun) path.carPath.back().position.y = p.y;
        if (robotRun) path.robotPath.back().position.y = p.y;
        grow(p);
    }
    void gap(const TrackPiece& k) {
        const float w = k.width > 0 ? k.width : width;
        // Positive height lands lower: from 0 with height 2 the landing is at -2 and the fail
        // volume's top at -5, 3 m under the lower side.
        const float landing = p.y - k.height;
        finishUnder(p, k.value, w, yaw, std::min(p.y, landing) - kFinishBelow - 1);
        advance(k.value, k.hasLane ? k.lane : lane, k.speed);
        p.y = landing;
        if (carRun) path.carPath.back().position.y = p.y;
        if (robotRun) path.robotPath.back().position.y = p.y;
        grow(p);
        ++info.gaps;
    }

    Vec3 at(float offset) const { return p + right() * offset; }
    void trace(float w, bool kerbs, bool start) { info.road.push_back({p, yaw, w, start, kerbs}); }

    // A gate across the road: a trigger volume with posts and a banner, its origin lifted off the road.
    Object& gate(const char* base, const char* tag, float h, const std::shared_ptr<Material>& banner) {
        Object& o = object(name(base), p + Vec3{0, kMarkLift, 0}, yaw);
        o.setTag(tag);
        volumeBox(o, {width, h, 2}, {0, h / 2 - kMarkLift, 0});
        for (float side : {-1.f, 1.f})
            mesh(o, Primitive::Cylinder, {0.35f, h, 0.35f}, looks.post,
                 {side * (width / 2 + 0.4f), h / 2 - kMarkLift, 0});
        mesh(o, Primitive::Box, {width + 1.2f, 0.6f, 0.2f}, banner, {0, h - kMarkLift, 0});
        return o;
    }

    // Places things at the cursor, where the last road piece ended, and never moves it. Objects
    // that span the road use the current width, not a width given to a single piece.
    void mark(const TrackPiece& k) {
        switch (k.kind) {
            case PieceKind::Width:
                width = k.value;
                break;
            case PieceKind::RobotStart:
                info.robotStart = path.robotStart = at(k.value);
                info.robotYaw = path.robotYaw = yaw;
                robotRun = true;
                path.robotPath.push_back({info.robotStart, 0});
                break;
            case PieceKind::Spot: {
                info.spot = path.spot = p;
                info.spotYaw = path.spotYaw = yaw;
                Object& o = object("Spot", p + Vec3{0, kMarkLift, 0}, yaw);
                o.setTag("robot");
                volumeBox(o, {width, 3, 2}, {0, 1.5f - kMarkLift, 0});
                mesh(o, Primitive::Cylinder, {std::min(width, 6.f), 0.05f, std::min(width, 6.f)}, looks.spot,
                     {0, 0.03f - kMarkLift, 0});
                // Order matters: the robot's path gets its last point while its run is still on,
                // then the flags swap and later points go to the car's. The lane restarts at the
                // centre line.
                if (robotRun) path.robotPath.push_back({p, 0});
                info.marks.push_back({MarkKind::Start, p, yaw, width});
                robotRun = false;
                carRun = true;
                lane = 0;
                break;
            }
            case PieceKind::Checkpoint:
                gate("Checkpoint", "checkpoint", 4, looks.gate);
                info.marks.push_back({MarkKind::Checkpoint, p, yaw, width});
                ++info.checkpoints;
                break;
            case PieceKind::Action: {
                Object& o = object(name("Action"), p + Vec3{0, kMarkLift, 0}, yaw);
                o.setTag("action");
                volumeBox(o, {width, 5, 3}, {0, 2.5f - kMarkLift, 0});
                break;
            }
            case PieceKind::Complete:
                gate("Complete", "complete", 5, looks.finishLine);
                info.marks.push_back({MarkKind::Finish, p, yaw, width});
                break;
            case PieceKind::Nos: {
                Object& o = object(name("Nos"), at(k.value) + Vec3{0, 0.8f, 0}, yaw);
                o.setTag("nos");
                volumeBox(o, {1.6f, 1.6f, 1.6f});
                // The can lies on its side and spins about the vertical: its own child, so the trigger
                // never turns.
                Object& can = game.createObject("Can", &o);
                // This quarter turn brings the can's own X axis upright, which is why the spin
                // below is given in x.
                can.setLocalEulerAngles({0, 0, 90});
                mesh(can, Primitive::Cylinder, {0.9f, 1.2f, 0.9f}, looks.nos);
                can.add<Rotate>().speed = {120, 0, 0};
                ++info.pickups;
                break;
            }
            case PieceKind::Bomb: {
                Object& o = object(name("Bomb"), at(k.value) + Vec3{0, 0.6f, 0}, yaw);
                o.setTag("bomb");
                solidSphere(o, 0.6f);
                mesh(o, Primitive::Sphere, {1.2f, 1.2f, 1.2f}, looks.bomb);
                ++info.bombs;
                break;
            }
            case PieceKind::Hurdle: {
                const float h = k.value > 0 ? k.value : 0.45f;
                Object& o = object(name("Hurdle"), p + Vec3{0, h / 2, 0}, yaw);
                mesh(o, Primitive::Box, {width, h, 0.5f}, looks.block);
                solidBox(o, {width, h, 0.5f});
                if (robotRun && !path.robotPath.empty()) {
                    // Jump a little before the bar, land beyond it.
                    path.robotPath.back() = {p - fwd() * kHurdleRunUp, 0, true};
                    path.robotPath.push_back({p + fwd() * 2.5f, 0, false});
                }
                ++info.obstacles;
                break;
            }
            case PieceKind::Block:
            case PieceKind::Mover: {
                const bool moving = k.kind == PieceKind::Mover;
                Object& o =
                    object(name(moving ? "Mover" : "Block"), at(k.value) + Vec3{0, k.size.y / 2, 0}, yaw);
                mesh(o, Primitive::Box, k.size, moving ? looks.mover : looks.block);
                solidBox(o, k.size);
                if (moving) {
                    kinematicBody(o);
                    SlidingObstacle& s = o.add<SlidingObstacle>();
                    // The road's sideways direction here, so the mover crosses the road at
                    // whatever heading; at yaw 90 that is -Z.
                    s.axis = right();
                    s.travel = k.travel;
                    s.period = k.period;
                }
                ++info.obstacles;
                break;
            }
            default:
                break;
        }
    }
};

}  // namespace

Object& buildLevelTemplate(Game& game, const LevelDef& def, int number, Object* parent, LayoutInfo& info) {
    Object& root = game.createObject("Level" + std::to_string(number), parent);
    LevelPath& path = root.add<LevelPath>();
    // Clears what the caller passed in, so counts and lists of an earlier level don't add up. Has
    // to come before the builder writes to it.
    info = {};
    Builder b(game, root, path, info);
    b.width = def.width;
    bool spot = false;
    for (const TrackPiece& k : def.pieces) {
        switch (k.kind) {
            case PieceKind::Straight:
                b.straight(k);
                break;
            case PieceKind::Curve:
                b.curve(k);
                break;
            case PieceKind::Ramp:
                b.slope(k, k.height);
                break;
            case PieceKind::Descent:
                b.slope(k, -k.height);
                break;
            case PieceKind::Gap:
                b.gap(k);
                break;
            default:
                spot |= k.kind == PieceKind::Spot;
                b.mark(k);
                break;
        }
    }
    // Only logged: the template is still built, but without a spot the car's run never begins and
    // its path stays empty.
    if (!spot)
        game.log().f("levels: level %d has no transformation spot; the cars wait at its start", number);
    // Has to wait for the last piece, since it works over the finished car path.
    autopilot::planBraking(path.carPath);
    // One more fail volume well below everything.
    const float margin = 60;
    Vec3 c = (b.minXZ + b.maxXZ) * 0.5f;
    // With the lowest road at -4 the centre is at -15.5, so the top face lies at -14, 10 m below.
    c.y = b.lowest - 10 - kFinishThickness / 2;
    Object& floor = b.object("FinishFloor", c, 0);
    floor.setTag("finish");
    volumeBox(floor,
              {b.maxXZ.x - b.minXZ.x + 2 * margin, kFinishThickness, b.maxXZ.z - b.minXZ.z + 2 * margin});
    return root;
}

}  // namespace gb::levels
