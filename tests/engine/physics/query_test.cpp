/*
 * Checks what rays, swept spheres and overlap tests report about a fixed set of colliders: which
 * one, how far away, and under which layer mask and trigger setting. SetUp builds the same
 * corridor for every test, and the tables and single tests then query it through the world, naming
 * results by game object. Expected distances are derived from the positions and sizes in SetUp, so
 * moving anything there changes the numbers below. Most queries need no frame to run first; the
 * test about moved colliders shows when one matters.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/euler.h"
#include "engine/physics/primitive_colliders.h"
#include "physics_fixture.h"

namespace {

using engine::QueryTriggers;
using engine::Ray;
using engine::RaycastHit;

// A mask has bit n set for layer n, so bit 8 matches the SetLayer(8) given to the orb.
constexpr std::uint32_t kOrbLayer = 1u << 8;
constexpr std::uint32_t kDefault = 1u << 0;

// A corridor along +Z: a trigger gate, a wall, a post behind the wall, an orb on its own layer
// beside the wall, and a box on the "Ignore Raycast" layer behind the origin.
class Queries : public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        Box("wall", {0, 0, 10}, {2, 2, 2});                  // front face z = 9
        Box("gate", {0, 0, 5}, {1, 1, 1}).SetTrigger(true);  // faces z = 4.5 and 5.5
        // The cylinder stands on the Y axis, so the corridor ray meets its round side at 14 - 0.5
        // = 13.5.
        auto& post = Object("post", {0, 0, 14}).AddComponent<engine::CylinderCollider>();  // front z = 13.5
        post.SetRadius(0.5f);
        post.SetHeight(2.0f);
        Sphere("orb", {4, 0, 10}, 1.0f).GetGameObject().SetLayer(8);
        Box("ghost", {0, 0, -5}, {1, 1, 1}).GetGameObject().SetLayer(2);
        // Turned by 45 degrees, the unit box points a corner along X that reaches about 0.707 from
        // its centre, to x = -5.293. The overlap table depends on that corner.
        Box("turned", {-6, 0, 0}, {1, 1, 1}).GetGameObject().GetTransform().SetEulerAngles({0, 45, 0});
        auto& pill = Object("pill", {8, 0, 5}).AddComponent<engine::CapsuleCollider>();  // along X, front z = 4.5
        pill.SetRadius(0.5f);
        // The height includes the round ends: the pill covers x = 6.5 to 9.5, with its straight
        // side between 7 and 9. A ray at x = 8.5 therefore meets the flat part, and one at 9.6
        // passes by.
        pill.SetHeight(3.0f);
        pill.SetDirection(0);
    }

    // Gives "?" when the hit holds no collider, so a failing check prints a name instead of
    // following a null.
    static std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->GetGameObject().Name() : "?"; }
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->GetGameObject().Name());
        // Sorted because the overlap tests compare sets of names: expected lists must be written
        // in alphabetical order, whatever order the world returns.
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct CastCase {
    const char* name;
    float radius;  // 0: a ray
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    // A negative distance means that the row checks only which collider was hit.
    float distance;
};

// A ray's distance runs to the face, a sphere's to where its centre stops: with radius 0.5 the
// wall at z = 9 gives 8.5. A collider that the cast already touches at its start is passed over,
// so a sphere of radius 0.3 from z = 8.8 skips the wall and stops at the post after 13.5 - 0.3 -
// 8.8 = 4.4. Directions need not have unit length: {0, 0, 3} still gives 4.5 to the gate, not a
// third of it.
TEST_F(Queries, CastsTable) {
    const float far = engine::kMaxCastDistance;
    const std::uint32_t all = engine::kDefaultRaycastLayers;
    const auto ignore = QueryTriggers::Ignore;
    const auto global = QueryTriggers::UseGlobal;
    const CastCase cases[] = {
        {"ray hits the first solid face", 0, {0, 0, 0}, {0, 0, 1}, far, all, ignore, "wall", 9.0f},
        {"ray reports triggers by default", 0, {0, 0, 0}, {0, 0, 1}, far, all, global, "gate", 4.5f},
        {"ray asked to collide with triggers", 0, {0, 0, 0}, {0, 0, 3}, far, all, QueryTriggers::Collide, "gate", 4.5f},
        {"ray misses", 0, {0, 0, 0}, {1, 0, 0}, far, all, global, nullptr, 0},
        {"ray shorter than the way to the wall", 0, {0, 0, 0}, {0, 0, 1}, 8.5f, all, ignore, nullptr, 0},
        {"ray on the orb's layer only", 0, {4, 0, 0}, {0, 0, 1}, far, kOrbLayer, global, "orb", 9.0f},
        {"mask leaves the wall out", 0, {0.5f, 0, 0}, {0, 0, 1}, far, kOrbLayer, global, nullptr, 0},
        {"default mask skips Ignore Raycast", 0, {0, 0, 0}, {0, 0, -1}, far, all, global, nullptr, 0},
        {"all layers include Ignore Raycast", 0, {0, 0, 0}, {0, 0, -1}, far, engine::kAllLayers, global, "ghost", 4.5f},
        {"ray starting inside the wall passes it", 0, {0, 0, 10}, {0, 0, 1}, far, all, global, "post", 3.5f},
        {"ray starting on the wall's face passes it", 0, {0, 0, 9}, {0, 0, 1}, far, all, global, "post", 4.5f},
        {"ray starting inside a trigger passes it", 0, {0, 0, 5}, {0, 0, 1}, far, all, QueryTriggers::Collide, "wall", 4.0f},
        {"ray beside the wall misses it", 0, {1.4f, 0, 0}, {0, 0, 1}, far, kDefault, ignore, nullptr, 0},
        {"ray meets a capsule's side", 0, {8.5f, 0, 0}, {0, 0, 1}, far, all, global, "pill", 4.5f},
        {"ray starting inside a capsule passes it", 0, {8.5f, 0, 5}, {0, 0, 1}, far, all, global, nullptr, 0},
        {"ray past a capsule's end misses it", 0, {9.6f, 0, 0}, {0, 0, 1}, far, all, global, nullptr, 0},
        {"zero direction hits nothing", 0, {0, 0, 0}, {0, 0, 0}, far, all, global, nullptr, 0},
        {"sphere stops where it touches", 0.5f, {0, 0, 0}, {0, 0, 1}, far, all, ignore, "wall", 8.5f},
        {"sphere reports triggers by default", 0.5f, {0, 0, 0}, {0, 0, 1}, far, all, global, "gate", 4.0f},
        // Touches the wall's edge, which Bullet rounds a little: distance not checked.
        {"sphere grazes what a ray misses", 0.5f, {1.4f, 0, 0}, {0, 0, 1}, far, kDefault, ignore, "wall", -1},
        {"sphere overlapping at its start passes it", 0.3f, {0, 0, 8.8f}, {0, 0, 1}, far, all, global, "post", 4.4f},
        {"sphere from a hit point passes that collider", 0.3f, {0, 0, 9}, {0, 0, 1}, far, all, global, "post", 4.2f},
        {"sphere on the orb's layer", 0.5f, {4, 0, 0}, {0, 0, 1}, far, kOrbLayer, global, "orb", 8.5f},
        {"sphere too short", 0.5f, {0, 0, 0}, {0, 0, 1}, 8.0f, all, ignore, nullptr, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that no row sees the hit of the row before.
        RaycastHit hit;
        const Ray ray{c.origin, c.direction};
        const bool found = c.radius > 0 ? world.SphereCast(ray, c.radius, &hit, c.maxDistance, c.mask, c.triggers)
                                        : world.Raycast(ray, &hit, c.maxDistance, c.mask, c.triggers);
        // This ends the whole test at the first row with the wrong outcome, because the checks
        // below would read a hit that means nothing. The name of an unexpected hit is printed to
        // help.
        ASSERT_EQ(found, c.expected != nullptr) << (found ? NameOf(hit) : "");
        if (!found) continue;
        EXPECT_EQ(NameOf(hit), c.expected);
        if (c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        }
    }
}

TEST_F(Queries, HitPointAndNormal) {
    RaycastHit hit;
    // Triggers are ignored, or the gate at z = 4.5 would be hit before the wall. The ray is off
    // centre so that x = 0.2 shows the point lies on the ray and is not the middle of the face.
    ASSERT_TRUE(world.Raycast({{0.2f, 0.3f, 0}, {0, 0, 1}}, &hit, 100, engine::kAllLayers, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-3f);
    // The normal points out of the wall, back towards where the ray came from.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // A sphere's hit point is on the collider, not at the sphere's centre.
    ASSERT_TRUE(world.SphereCast({{0, 0, 0}, {0, 0, 1}}, 0.5f, &hit, 100, engine::kAllLayers, QueryTriggers::Ignore));
    // The centre stops at z = 8.5, half a unit short of the point expected here.
    EXPECT_NEAR(hit.point.z, 9.0f, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
}

// Starting at z = -10, the ray enters the ghost at -5.5, the gate at 4.5, the wall at 9 and the
// post at 13.5, which gives distances of 4.5, 14.5, 19 and 23.5. It also leaves through their far
// faces, yet each name may appear just once.
TEST_F(Queries, AllHitsComeNearestFirstOncePerCollider) {
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : world.RaycastAll(ray, 100, engine::kAllLayers, QueryTriggers::Collide)) {
        names.push_back(NameOf(h));
        distances.push_back(h.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ghost", "gate", "wall", "post"}));
    // The size is asserted because the list of names above is only expected: a short result would
    // otherwise be read past its end.
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_NEAR(distances[0], 4.5f, 1e-3f);
    EXPECT_NEAR(distances[3], 23.5f, 1e-3f);

    names.clear();
    // The default mask drops the ghost and the trigger setting drops the gate, which leaves two of
    // the four.
    for (const RaycastHit& h : world.SphereCastAll(ray, 0.5f, 100, engine::kDefaultRaycastLayers, QueryTriggers::Ignore)) {
        names.push_back(NameOf(h));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"wall", "post"}));
}

// Overlaps count solid volume, so a small sphere wholly inside the wall still finds it. A sphere
// at z = 8.5 needs more than 0.5 to reach the wall: 0.6 does, 0.4 does not. The thin box spans z =
// 7.4 to 7.6 when lying across, but 5.5 to 9.5 once turned by 90 degrees, from the gate's back
// face into the wall. The last two rows show that the turned box is tested by its real shape: the
// probe at z = 0.45 lies within its bounding box but off its slanted face.
TEST_F(Queries, OverlapsTable) {
    struct OverlapCase {
        const char* name;
        bool box;
        glm::vec3 center;
        glm::vec3 size;  // sphere: size.x is the radius; box: half extents
        float yaw;       // degrees about Y, boxes only
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    const OverlapCase cases[] = {
        {"sphere reaching the wall", false, {0, 0, 8.5f}, {0.6f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {"wall"}},
        {"sphere short of the wall", false, {0, 0, 8.5f}, {0.4f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {}},
        {"sphere inside a trigger, triggers by default", false, {0, 0, 5}, {0.1f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {"gate"}},
        {"sphere inside a trigger, triggers ignored", false, {0, 0, 5}, {0.1f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::Ignore, {}},
        {"sphere wholly inside the wall", false, {0, 0, 10}, {0.1f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {"wall"}},
        {"sphere masked to the orb's layer", false, {2, 0, 9.5f}, {2.0f, 0, 0}, 0, kOrbLayer, QueryTriggers::UseGlobal, {"orb"}},
        {"sphere on all layers", false, {2, 0, 9.5f}, {2.0f, 0, 0}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {"orb", "wall"}},
        {"box lying across, misses", true, {0, 0, 7.5f}, {2, 0.1f, 0.1f}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {}},
        {"box turned along the corridor", true, {0, 0, 7.5f}, {2, 0.1f, 0.1f}, 90, engine::kAllLayers, QueryTriggers::UseGlobal, {"gate", "wall"}},
        {"box near a turned box's corner", true, {-5.25f, 0, 0}, {0.1f, 0.1f, 0.1f}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {"turned"}},
        {"box off a turned box's face", true, {-5.25f, 0, 0.45f}, {0.1f, 0.1f, 0.1f}, 0, engine::kAllLayers, QueryTriggers::UseGlobal, {}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two shapes share the size field, so only a box uses all three components and the
        // yaw.
        const auto found = c.box ? world.OverlapBox(c.center, c.size, engine::QuatFromEuler({0, c.yaw, 0}), c.mask, c.triggers)
                                 : world.OverlapSphere(c.center, c.size.x, c.mask, c.triggers);
        EXPECT_EQ(Names(found), c.expected);
    }
}

// The world's setting applies only to queries that leave the choice to it; one that asks for
// Collide still finds the gate while the setting is off.
TEST_F(Queries, WorldSettingDecidesWhetherTriggersAreHit) {
    world.SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit));
    EXPECT_EQ(NameOf(hit), "wall");
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, engine::kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(NameOf(hit), "gate");
}

TEST_F(Queries, HitsOnABodyNameTheChildColliderAndTheBody) {
    auto& cart = Object("cart", {10, 0, 10});
    // The body comes before the colliders of its children, so this also covers colliders that join
    // an existing body.
    auto& body = cart.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    // The position is in world space: the front face is at 9 - 0.25 = 8.75, which is the distance
    // expected below.
    Box("bumper", {10, 0, 9}, {1, 1, 0.5f}, &cart).GetGameObject().SetLayer(9);
    Box("roof", {10, 1, 10}, {1, 1, 1}, &cart);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({{10, 0, 0}, {0, 0, 1}}, &hit));
    EXPECT_EQ(NameOf(hit), "bumper");
    EXPECT_EQ(hit.rigidbody.Get(), &body);
    // The hit's game object is the body's, not the child's. To learn which part was struck, go
    // through the collider, as NameOf does.
    EXPECT_EQ(hit.GetGameObject(), &cart);
    EXPECT_NEAR(hit.distance, 8.75f, 1e-3f);
    // The mask is applied per collider, not per body.
    EXPECT_FALSE(world.Raycast({{10, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault));
    // At y = 0 the mask removes the bumper and the roof starts at y = 0.5, so nothing was left to
    // hit. Raised to y = 1, the ray meets the roof on the default layer.
    ASSERT_TRUE(world.Raycast({{10, 1, 0}, {0, 0, 1}}, &hit, 100, kDefault));
    EXPECT_EQ(NameOf(hit), "roof");
}

TEST_F(Queries, SwitchedCollidersAreSeenAtOnceMovedOnesFromTheNextFrameOrSync) {
    RaycastHit hit;
    // Querying before the shield exists makes the next query show that a collider added later in
    // the same frame is seen at once.
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    auto& shield = Box("shield", {0, 0, 2}, {2, 2, 0.2f});
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "shield");

    shield.SetEnabled(false);
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "wall");
    shield.SetEnabled(true);
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_EQ(NameOf(hit), "shield");

    // Moved within the frame after a query: seen after SyncTransforms or in the next frame.
    shield.GetGameObject().GetTransform().SetPosition({0, 0, 3});
    // The old place is still reported: the shield was at z = 2 with half a thickness of 0.1, so
    // its front is at 1.9. A query alone does not pick up the move.
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    world.SyncTransforms();
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    shield.GetGameObject().GetTransform().SetPosition({0, 0, 4});
    // No SyncTransforms here: running the frame must carry the move over by itself.
    Frames(1);
    ASSERT_TRUE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, &hit, 100, kDefault, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
}

TEST_F(Queries, ScaledObjectsScaleTheirColliders) {
    auto& big = Box("big", {0, 0, -20}, {1, 1, 1});
    // The scale is set after the collider was added and must still take effect. A unit box scaled
    // by 4 reaches 2 from its centre, so its near face is at z = -18, 8 away from the ray's start.
    big.GetGameObject().GetTransform().SetLocalScale({4, 4, 4});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({{0, 0, -10}, {0, 0, -1}}, &hit));
    EXPECT_EQ(NameOf(hit), "big");
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_EQ(big.ClosestPoint({0, 0, -10}), glm::vec3(0, 0, -18));
    EXPECT_EQ(big.ClosestPoint({0, 1, -20}), glm::vec3(0, 1, -20));  // inside: the point itself
}

}  // namespace
