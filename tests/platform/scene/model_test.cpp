// Models from glTF files: a file is mirrored into scene space with its faces still outward; a bad file is
// one log line and no model, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/data_path.h"
#include "platform/engine/game.h"
#include "platform/scene/model.h"

using namespace gb;

namespace {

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
