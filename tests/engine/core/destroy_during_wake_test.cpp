/*
 * Destroys components and objects from inside their own Awake and checks that whatever comes after
 * them in the same walk still wakes and starts. Two components do the destroying, one removing
 * itself and one its whole object, while a third writes its hooks to a shared journal that the
 * fixture points at its own lines. The walk is entered in three ways: instantiating a template,
 * reactivating an object, and reactivating a parent with children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

std::vector<std::string>* journal = nullptr;

// Removes itself as soon as it wakes, as a duplicate singleton does.
class LeavesAtOnce : public Component {
protected:
    // The component is gone once this call returns, so nothing may touch its members afterwards.
    void Awake() override { GetScene().DestroyImmediate(*this); }
};

// Removes its whole object as soon as it wakes.
class TakesItsObject : public Component {
protected:
    void Awake() override { GetScene().DestroyImmediate(GetGameObject()); }
};

class Witness : public Component {
public:
    explicit Witness(std::string name) : name_(std::move(name)) {}

protected:
    void Awake() override { journal->push_back(name_ + " awake"); }
    void Start() override { journal->push_back(name_ + " start"); }

private:
    std::string name_;
};

class DestroyDuringWake : public ::testing::Test {
protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
};

// Whatever a waking component destroys, the scene must still wake everything after it.
TEST_F(DestroyDuringWake, TemplateComponentsAfterASelfDestroyingOneStillWake) {
    Scene scene;
    scene.Templates().Register("pair", [](GameObject& root) {
        root.AddComponent<LeavesAtOnce>();
        root.AddComponent<Witness>("after");
    });
    scene.Instantiate("pair");
    scene.RunFrame();
    // Losing the first component shifts the list, and a walk by plain index would then step over
    // the second.
    EXPECT_EQ(lines, (std::vector<std::string>{"after awake", "after start"}));
}

TEST_F(DestroyDuringWake, ReactivatedObjectWakesComponentsAfterASelfDestroyingOne) {
    Scene scene;
    GameObject& obj = scene.CreateObject("pair");
    // Made inactive first, so that waking is left to SetActive(true) and both components wake in
    // one walk.
    obj.SetActive(false);
    obj.AddComponent<LeavesAtOnce>();
    obj.AddComponent<Witness>("after");
    obj.SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"after awake", "after start"}));
}

TEST_F(DestroyDuringWake, ReactivatedChildrenAfterASelfDestroyingSiblingStillWake) {
    Scene scene;
    GameObject& root = scene.CreateObject("family");
    root.SetActive(false);
    // Here the list that changes during the walk is the parent's children, not an object's
    // components.
    scene.CreateObject("first", &root).AddComponent<TakesItsObject>();
    scene.CreateObject("second", &root).AddComponent<Witness>("second");
    root.SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"second awake", "second start"}));
}

}  // namespace
