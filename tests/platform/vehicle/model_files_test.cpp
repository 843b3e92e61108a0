// The shipped vehicle models: each fits its vehicle's collider, has its lamps and its paint, and its robot
// stands about two metres tall and folds into the car's very shape.
#include <gtest/gtest.h>

#include "platform/engine/game.h"
#include "platform/scene/model.h"
#include "platform/vehicle/vehicle_definition.h"

using namespace gb;

namespace {

struct Box {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    void add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vec3 size() const { return hi - lo; }
};

// Every vertex of node `i`'s meshes placed by (position, rotation, scale) under a parent at `parent`.
void addNode(const Model& m, int i, Vec3 position, Quat rotation, Vec3 scl, Box& box) {
    for (int mi : m.nodes[size_t(i)].meshes)
        for (const ModelVertex& v : m.meshes[size_t(mi)]->vertices)
            box.add(position + rotation * scale(Vec3{v.px, v.py, v.pz}, scl));
}

Box carBox(const Model& m, std::initializer_list<const char*> except = {}) {
    Box b;
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        bool skip = false;
        for (const char* e : except) skip = skip || m.nodes[i].name == e;
        if (!skip) addNode(m, int(i), m.nodePosition(int(i)), m.nodes[i].rotation, m.nodes[i].scale, b);
    }
    return b;
}

}  // namespace

TEST(ModelFiles, EveryShippedVehicleFitsItsColliderAndItsRobotStandsThenFoldsIntoIt) {
    Game g;
    const auto& vehicles = VehicleCatalog::of(g).vehicles();
    ASSERT_EQ(vehicles.size(), 10u);
    for (const VehicleDefinition& d : vehicles) {
        SCOPED_TRACE(d.id);
        auto car = ModelLibrary::of(g).load(d.modelFile);
        auto robot = ModelLibrary::of(g).load(d.robotFile);
        ASSERT_TRUE(car && robot) << g.log().lines().back();
        // The car: as long as its collider, about as wide, with lamps at each end and paint to take.
        const Box b = carBox(*car);
        EXPECT_NEAR(b.lo.z, d.colliderCenter.z - d.colliderSize.z / 2, 0.25f);
        EXPECT_NEAR(b.hi.z, d.colliderCenter.z + d.colliderSize.z / 2, 0.25f);
        EXPECT_GT(b.size().x, d.colliderSize.x * 0.8f);
        EXPECT_LT(b.size().x, std::max(d.colliderSize.x, d.track + d.wheelWidth) * 1.1f);
        const int head = car->findNode("Headlights"), tail = car->findNode("TailLights");
        ASSERT_GE(head, 0);
        ASSERT_GE(tail, 0);
        EXPECT_FALSE(car->nodes[size_t(tail)].meshes.empty());
        Box lamps;
        addNode(*car, tail, {}, {}, Vec3::one(), lamps);
        EXPECT_LT(lamps.hi.z, b.lo.z + 0.3f) << "tail lamps at the back";
        bool paint = false;
        for (const ModelMaterial& m : car->materials)
            paint = paint || (m.name == "paint" && m.color == d.paintBody);
        EXPECT_TRUE(paint) << "a \"paint\" material in the vehicle's colour";

        // The robot: standing, a figure about two metres tall on the ground; folded, the car's shape.
        const ModelAnimation* fold = robot->findAnimation("Fold");
        ASSERT_NE(fold, nullptr);
        Box standing, folded;
        for (const ModelAnimation::Track& t : fold->tracks) {
            addNode(*robot, t.node, t.fromPosition, t.fromRotation, t.fromScale, standing);
            if (!robot->nodes[size_t(t.node)].name.starts_with("Wheel"))
                addNode(*robot, t.node, t.toPosition, t.toRotation, t.toScale, folded);
        }
        EXPECT_NEAR(standing.lo.y, 0, 0.1f);
        EXPECT_GT(standing.size().y, 1.7f);
        EXPECT_LT(standing.size().y, 2.6f);
        EXPECT_LT(standing.size().x, 2.2f);
        for (int axis = 0; axis < 3; ++axis) {
            const float carSize[3] = {b.size().x, b.size().y, b.size().z};
            const float robotSize[3] = {folded.size().x, folded.size().y, folded.size().z};
            EXPECT_NEAR(robotSize[axis], carSize[axis], 0.05f) << "axis " << axis;
        }
        EXPECT_NEAR(folded.lo.z, b.lo.z, 0.05f);
        EXPECT_NEAR(folded.lo.x, b.lo.x, 0.05f);
    }
    EXPECT_FALSE(g.log().contains("model ")) << "every file reads";
}
