#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/core/euler.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Scene;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Rotation, EulerConventionTurnsForwardAsDocumented) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll: up turns to -X
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = engine::QuatFromEuler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(q * glm::vec3(0, 1, 0), c.up);
    }
}

TEST(Rotation, EulerReadsBackNormalisedInZXYOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 370, 0}, {45, 135, 270}, {89, 10, 0}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation, whatever the angles read back as.
        const glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
    ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST(Hierarchy, ReparentingKeepsOrResetsTheWorldPose) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    GameObject& kept = scene.CreateObject("kept");
    kept.GetTransform().SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    ExpectNear(kept.GetTransform().LossyScale(), {1, 1, 1});
    ExpectNear(kept.GetTransform().Forward(), {0, 0, 1});

    GameObject& reset = scene.CreateObject("reset");
    reset.GetTransform().SetPosition({0, 0, 1});
    reset.SetParent(&parent, false);
    ExpectNear(reset.GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(reset.GetTransform().Position(), {12, 0, 0});  // parent's +Z is world +X, scaled by 2
    ExpectNear(reset.GetTransform().Forward(), {1, 0, 0});

    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(&parent.Child(0), &kept);
    reset.SetSiblingIndex(0);
    EXPECT_EQ(&parent.Child(0), &reset);

    // A cycle is refused and logged, the tree unchanged.
    parent.SetParent(&kept);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("cannot parent parent under itself"));
}

struct Marker : Component {
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
};

TEST(Hierarchy, FindsComponentsDepthFirstInChildOrder) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& a1 = scene.CreateObject("a1", &a);
    GameObject& b = scene.CreateObject("b", &root);
    a1.AddComponent<Marker>("a1");
    b.AddComponent<Marker>("b");
    a.AddComponent<Marker>("a");

    std::vector<std::string> order;
    for (Marker* m : root.GetComponentsInChildren<Marker>()) order.push_back(m->name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "b"}));

    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->name, "b");
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->name, "a");
    EXPECT_EQ(a1.GetComponentInParent<Marker>(true)->name, "a1");
    EXPECT_EQ(b.GetComponentInParent<Marker>()->name, "b");
    EXPECT_EQ(scene.Find("root/a/a1"), &a1);  // paths find inactive children
    EXPECT_EQ(scene.Find("a1"), nullptr);     // names search active objects only
}

TEST(Hierarchy, TagsAndLayers) {
    Scene scene;
    GameObject& x = scene.CreateObject("x");
    GameObject& y = scene.CreateObject("y", &x);
    GameObject& z = scene.CreateObject("z");
    y.SetTag("GameController");
    z.SetTag("GameController");
    EXPECT_EQ(scene.FindObjectsWithTag("GameController"), (std::vector<GameObject*>{&y, &z}));
    y.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("GameController"), &z);

    ASSERT_TRUE(scene.Layers().SetName(8, "Plug"));
    x.SetLayer("Plug");
    EXPECT_EQ(x.Layer(), 8);
    x.SetLayer("NoSuchLayer");
    EXPECT_EQ(x.Layer(), 8);
    EXPECT_EQ(scene.Layers().Mask({"Default", "Plug"}), (1u << 0) | (1u << 8));
}

std::vector<std::string>* events = nullptr;

struct Waker : Component {
    explicit Waker(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override {
        // Every component of the template exists by the time any Awake runs.
        const bool sawSibling = GetGameObject().GetComponentInChildren<Marker>(true) != nullptr;
        events->push_back("Awake " + name + (sawSibling ? " +marker" : ""));
    }
    void OnDestroy() override { events->push_back("OnDestroy " + name); }
};

TEST(SceneTemplates, WakeTheWholeTreeAfterTheTemplateRuns) {
    std::vector<std::string> log;
    events = &log;
    {
        Scene scene;
        scene.Templates().Register("Lamp", [](GameObject& root) {
            root.AddComponent<Waker>("root");
            GameObject& child = root.GetScene().CreateObject("bulb", &root);
            child.AddComponent<Marker>("bulb");
        });
        GameObject* lamp = scene.Instantiate("Lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"Awake root +marker"}));
        EXPECT_EQ(scene.Instantiate("NoSuchTemplate"), nullptr);
        EXPECT_TRUE(engine::Log::Contains("no template named \"NoSuchTemplate\""));
    }
    EXPECT_EQ(log.back(), "OnDestroy root");  // the scene's end destroys what is left
    events = nullptr;
}

TEST(Destruction, AtOnceOrAtTheEndOfTheFrameAndHandlesReadNone) {
    std::vector<std::string> log;
    events = &log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& child = scene.CreateObject("child", &a);
    Waker& w = child.AddComponent<Waker>("w");
    Handle<GameObject> ha(a), hchild(child);
    Handle<Waker> hw(w);

    scene.Destroy(a);  // end of frame: still here during the frame
    EXPECT_TRUE(ha);
    scene.RunFrame();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hchild);
    EXPECT_FALSE(hw);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(log.back(), "OnDestroy w");

    GameObject& b = scene.CreateObject("b");
    Handle<GameObject> hb(b);
    scene.DestroyImmediate(b);
    EXPECT_FALSE(hb);
    EXPECT_EQ(scene.RootCount(), 0u);
    scene.Destroy(b);  // destroying twice is harmless... through a handle that reads none
    scene.RunFrame();
    events = nullptr;
}

TEST(DestructionDeathTest, DereferencingADeadHandleStopsNamingItsType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<std::string> log;
    events = &log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Handle<Waker> dead(a.AddComponent<Waker>("w"));
    scene.DestroyImmediate(a);
    EXPECT_DEATH((void)dead->name.size(), "Handle<.*Waker> dereferenced after its target was destroyed");
    Handle<GameObject> empty;
    EXPECT_DEATH((void)empty->Name(), "Handle<engine::GameObject> dereferenced while it was empty");
    events = nullptr;
}

}  // namespace
