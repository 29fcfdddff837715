// The generated models: well-formed meshes, and a chest whose lid turns open and shut.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GeneratedFiles.h"

namespace {

// Parses with exceptions off and comments allowed, so a file that is absent or malformed comes
// back as a discarded value, to be tested with is_discarded(), instead of throwing here.
nlohmann::json LoadModel(const std::string& relative) {
    std::ifstream in(content_test::Generated(relative));
    return nlohmann::json::parse(in, nullptr, false, true);
}

class ModelFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ModelFilesTest, EveryPartIsAWellFormedMesh) {
    nlohmann::json model = LoadModel(GetParam());
    ASSERT_FALSE(model.is_discarded());
    ASSERT_FALSE(model["parts"].empty());
    for (const auto& part : model["parts"]) {
        SCOPED_TRACE(part["name"].get<std::string>());
        // Integer division rounds down, which is what lets the next size check catch a stray
        // number: 10 positions give 3 vertices, and 3 * 3 is not 10.
        size_t vertices = part["positions"].size() / 3;
        // An empty part has to stop here, since every later check would hold trivially with 0
        // equal to 0.
        ASSERT_GT(vertices, 0u);
        EXPECT_EQ(part["positions"].size(), vertices * 3);
        EXPECT_EQ(part["normals"].size(), vertices * 3);
        EXPECT_EQ(part["colors"].size(), vertices * 4);
        EXPECT_EQ(part["uvs"].size(), vertices * 2);
        EXPECT_EQ(part["indices"].size() % 3, 0u);
        // Indices count from zero, so an index equal to the number of vertices already points past
        // the end.
        for (const auto& index : part["indices"]) {
            EXPECT_LT(index.get<size_t>(), vertices);
        }
        const auto& n = part["normals"];
        for (size_t i = 0; i < n.size(); i += 3) {
            double length = std::sqrt(n[i].get<double>() * n[i].get<double>() +
                                      n[i + 1].get<double>() * n[i + 1].get<double>() +
                                      n[i + 2].get<double>() * n[i + 2].get<double>());
            EXPECT_NEAR(length, 1.0, 1e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelFilesTest,
                         ::testing::Values("models/chest.json", "models/coin.json",
                                           "models/fragment.json", "models/cube.json"));

TEST(ChestModelTest, TheLidHingesOnTheBaseAndOpensAndCloses) {
    nlohmann::json chest = LoadModel("models/chest.json");
    ASSERT_EQ(chest["parts"].size(), 2u);
    EXPECT_EQ(chest["parts"][0]["name"], "Base");
    EXPECT_EQ(chest["parts"][1]["name"], "Lid");
    EXPECT_EQ(chest["parts"][1]["parent"], "Base");
    ASSERT_EQ(chest["animations"].size(), 2u);
    const auto& open = chest["animations"][0];
    const auto& close = chest["animations"][1];
    EXPECT_EQ(open["name"], "Open");
    EXPECT_EQ(close["name"], "Close");
    EXPECT_EQ(open["part"], "Lid");
    EXPECT_EQ(close["part"], "Lid");
    // Close has to be the exact reverse of Open: each animation starts at the angle where the
    // other stops, so the lid doesn't jump between them.
    EXPECT_EQ(open["from"], close["to"]);
    EXPECT_EQ(open["to"], close["from"]);
    EXPECT_GT(open["to"].get<double>(), 90.0);
}

TEST(CubeModelTest, EachFaceShowsTheWholePicture) {
    nlohmann::json cube = LoadModel("models/cube.json");
    const auto& part = cube["parts"][0];
    EXPECT_EQ(part["positions"].size(), 24u * 3);
    const auto& uvs = part["uvs"];
    // The 24 vertices are 4 for each of 6 faces, stored face by face, with two numbers per vertex
    // in uvs. Corner 3 of face 2 is vertex 11, so its u is at index 22.
    for (size_t face = 0; face < 6; ++face) {
        // Starting from the opposite ends lets any u in range narrow towards 0 and 1. A face that
        // shows only part of the picture, say 0.25 to 0.75, fails both checks, and so does one
        // that runs beyond it.
        double minU = 1, maxU = 0;
        for (size_t corner = 0; corner < 4; ++corner) {
            double u = uvs[(face * 4 + corner) * 2].get<double>();
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
        }
        EXPECT_EQ(minU, 0.0);
        EXPECT_EQ(maxU, 1.0);
    }
}

}  // namespace
