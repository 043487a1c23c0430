/*
 * Covers three small helper groups: transform setters that change one coordinate, conversions
 * between flat and 3D vectors, and a dictionary lookup with a default. The transform tests share a
 * fixture whose child sits under a moved, turned and scaled parent, so that mixing up world and
 * local space gives a wrong number. Each of them reads the transform back through the engine after
 * the helper has written it. The vector and dictionary tests need no scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/kit/dictionary_extensions.h"
#include "game/kit/node_extentions.h"
#include "game/kit/vector_extentions.h"

namespace {

using QuillonUtilities::DictionaryExtensions;
using QuillonUtilities::NodeExtentions;
using QuillonUtilities::Vec2Extentions;
using QuillonUtilities::Vec3Extentions;

// Compares by distance, so one tolerance covers the three components together. The streamed values
// show the actual vector on failure.
void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// A child under a moved, turned and scaled parent, so world and local values differ.
class NodeSetters : public ::testing::Test {
protected:
    void SetUp() override {
        parent.GetTransform().SetPosition({10, 0, 0});
        parent.GetTransform().SetEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        // Scaling by 2 gives (0, 2, 2), the 90 degree yaw turns forward into +X, and the parent's
        // offset puts the child at about (12, 2, 0) in the world.
        child.GetTransform().SetLocalPosition({0, 1, 1});
    }
    // Members are built in the order written, and each of these needs the one before it: the
    // scene, the parent, the child, then the child's transform.
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("parent");
    engine::GameObject& child = scene.CreateObject("child", &parent);
    engine::Transform& node = child.GetTransform();
};

// The amounts are world units: adding 3 to Y raises the node by 3, not by 6 as the parent's scale
// would make it.
TEST_F(NodeSetters, WorldPositionSettersChangeOneWorldCoordinate) {
    const glm::vec3 before = node.Position();
    NodeExtentions::SetPositionX(node, 5);
    ExpectVec(node.Position(), {5, before.y, before.z});
    NodeExtentions::AddPositoinY(node, 3);
    ExpectVec(node.Position(), {5, before.y + 3, before.z});
    NodeExtentions::AddPositoinZ(node, -1);
    ExpectVec(node.Position(), {5, before.y + 3, before.z - 1});
}

TEST_F(NodeSetters, LocalPositionAndScaleSettersChangeOneLocalCoordinate) {
    NodeExtentions::SetLocalPositionZ(node, 4);
    NodeExtentions::AddLocalPositoinX(node, 2);
    // Starting from (0, 1, 1), Z is set to 4 and X grows by 2, while Y keeps its value.
    ExpectVec(node.LocalPosition(), {2, 1, 4});
    NodeExtentions::SetLocalScaleY(node, 3);
    NodeExtentions::AddLocalScaleZ(node, 0.5f);
    ExpectVec(node.LocalScale(), {1, 3, 1.5f});
}

TEST_F(NodeSetters, RotationSettersKeepTheOtherAnglesAndReadBackNormalised) {
    NodeExtentions::SetRotationX(node, 30);
    ExpectVec(node.EulerAngles(), {30, 90, 0});
    NodeExtentions::AddRotationY(node, -120);
    // 90 - 120 is -30, which reads back as 330 because angles are returned in the range from 0 up
    // to 360.
    ExpectVec(node.EulerAngles(), {30, 330, 0});
    NodeExtentions::SetLocalRotationZ(node, 45);
    NodeExtentions::AddLocalRotationZ(node, 10);
    EXPECT_NEAR(node.LocalEulerAngles().z, 55, 1e-3f);
}

// Without a space argument the move follows the node's own axes, though the distance is not
// multiplied by the parent's scale.
TEST_F(NodeSetters, TranslateMovesInTheNodesOwnFrameOrTheNamedOne) {
    NodeExtentions::SetRotationY(node, 90);  // its forward is world +X
    const glm::vec3 start = node.Position();
    NodeExtentions::TranslateZ(node, 1);
    ExpectVec(node.Position(), start + glm::vec3(1, 0, 0));
    NodeExtentions::TranslateZ(node, 1, engine::Space::World);
    ExpectVec(node.Position(), start + glm::vec3(1, 0, 1));
    NodeExtentions::TranslateX(node, 2, engine::Space::World);
    // The node is only turned about Y, so its own up is also the world's up.
    NodeExtentions::TranslateY(node, -1);
    ExpectVec(node.Position(), start + glm::vec3(3, -1, 1));
}

// The yaw is measured in degrees from +Z towards +X and ignores Y, like atan2(x, z): (1, 5, 0)
// gives 90 and (-1, 0, 0) gives -90.
TEST(VectorExtentions, FlatConversionsAndFloorYaw) {
    EXPECT_EQ(Vec2Extentions::ToXYVector3({3, 4}), glm::vec3(3, 4, 0));
    EXPECT_EQ(Vec2Extentions::ToXZVector3({3, 4}), glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(Vec3Extentions::GetAngleXZ({1, 5, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Vec3Extentions::GetAngleXZ({0, 0, -1}), 180.0f);
    EXPECT_FLOAT_EQ(Vec3Extentions::GetAngleXZ({0, 0, 2}), 0.0f);
    EXPECT_FLOAT_EQ(Vec3Extentions::GetAngleXZ({-1, 0, 0}), -90.0f);
    EXPECT_FLOAT_EQ(Vec3Extentions::GetAngleXZ({1, 0, 1}), 45.0f);
}

TEST(DictionaryExtensionsTest, MissingKeysGiveTheDefaultAndAreNotAdded) {
    // std::less<> lets the map be searched with a string_view without first building a
    // std::string.
    std::map<std::string, int, std::less<>> counts = {{"coin", 3}};
    EXPECT_EQ(DictionaryExtensions::SafeGetValue(counts, "coin"), 3);
    EXPECT_EQ(DictionaryExtensions::SafeGetValue(counts, std::string_view("skin")), 0);
    // Indexing with operator[] would have inserted the missing key.
    EXPECT_EQ(counts.size(), 1u);

    int value = 9;
    std::unordered_map<int, int*> pointers = {{1, &value}};
    EXPECT_EQ(DictionaryExtensions::SafeGetValue(pointers, 1), &value);
    EXPECT_EQ(DictionaryExtensions::SafeGetValue(pointers, 2), nullptr);
    EXPECT_EQ(pointers.size(), 1u);
}

}  // namespace
