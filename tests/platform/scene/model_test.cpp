// Models from glTF files: the shipped vehicles fit their physics and their robots fold into them; files are
// mirrored into scene space; bad files are one log line and no model, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/data_path.h"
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

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A minimal glTF: one triangle (its buffer as a data URI) under a node moved to glTF x = +2.
std::string triangleGltf(const std::string& accessorCount = "3", bool normals = true) {
    // Positions (0,0,0) (1,0,0) (0,1,0): counter-clockwise seen from +Z, so it faces +Z in glTF.
    // Base64 of 9 floats, then of 9 more (normals 0,0,1).
    const std::string pos = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA";
    const std::string nrm = "AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/";
    std::string s = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"name":"Tri","mesh":0,"translation":[2,0,0]}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0)";
    if (normals) s += R"(,"NORMAL":1)";
    s += R"(},"material":0}]}],
      "materials":[{"name":"paint","pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1],"roughnessFactor":0.25}}],
      "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)" +
         pos + R"("},
                 {"byteLength":36,"uri":"data:application/octet-stream;base64,)" +
         nrm + R"("}],
      "bufferViews":[{"buffer":0,"byteLength":36},{"buffer":1,"byteLength":36}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":)" +
         accessorCount +
         R"(,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                   {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"}]})";
    return s;
}

std::vector<unsigned char> bytes(const std::string& s) {
    return {s.begin(), s.end()};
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

TEST(ModelFiles, AFileIsMirroredIntoSceneSpaceWithItsFacesStillOutward) {
    for (bool normals : {true, false}) {
        SCOPED_TRACE(normals ? "with normals" : "normals made from the faces");
        std::string error;
        auto m = parseModel(bytes(triangleGltf("3", normals)), "tri.gltf", &error);
        ASSERT_TRUE(m) << error;
        ASSERT_EQ(m->meshes.size(), 1u);
        const ModelMesh& mesh = *m->meshes[0];
        ASSERT_EQ(mesh.indices.size(), 3u);
        EXPECT_EQ(m->nodes[0].position, Vec3(-2, 0, 0)) << "glTF's +X is the scene's −X";
        EXPECT_EQ(mesh.boundsMin, Vec3(-1, 0, 0));
        EXPECT_EQ(mesh.boundsMax, Vec3(0, 1, 0));
        auto at = [&](int k) {
            const ModelVertex& v = mesh.vertices[mesh.indices[size_t(k)]];
            return Vec3{v.px, v.py, v.pz};
        };
        // The renderer's rule: cross(b − a, c − a) along the outward normal. The face still faces +Z.
        EXPECT_GT(cross(at(1) - at(0), at(2) - at(0)).z, 0);
        EXPECT_NEAR(mesh.vertices[mesh.indices[0]].nz, 1, 1e-5);
        ASSERT_EQ(m->materials.size(), 1u);
        EXPECT_EQ(m->materials[0].name, "paint");
        EXPECT_EQ(m->materials[0].color, Color(1, 0, 0, 1));
        EXPECT_NEAR(m->materials[0].smoothness, 0.75f, 1e-5);
    }
}

TEST(ModelFiles, ABadOrMissingFileIsOneLogLineAndNoModel) {
    const std::vector<unsigned char> real = bytesOf(dataPath("models/bolt_bus.glb"));
    ASSERT_GT(real.size(), 1000u);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a model", bytes("hello, this is no model")},
        {"cut short", {real.begin(), real.begin() + long(real.size() / 2)}},
        {"glb header only", {real.begin(), real.begin() + 20}},
        {"an accessor past its buffer", bytes(triangleGltf("300"))},
    };
    const std::string dir = testing::TempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(parseModel(c.bytes, c.name, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // Through the library, from a file: one line naming the file, then quiet.
        const std::string path = dir + "/bad_model.glb";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        Game g;
        const size_t before = g.log().lines().size();
        EXPECT_EQ(ModelLibrary::of(g).load(path), nullptr);
        EXPECT_EQ(ModelLibrary::of(g).load(path), nullptr);
        ASSERT_EQ(g.log().lines().size(), before + 1);
        EXPECT_NE(g.log().lines().back().find("bad_model.glb"), std::string::npos);
    }
    Game g;
    EXPECT_EQ(ModelLibrary::of(g).load("models/no_such_model.glb"), nullptr);
    EXPECT_TRUE(g.log().contains("no_such_model.glb: cannot be read"));
}
