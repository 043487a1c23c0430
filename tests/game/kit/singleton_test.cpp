/*
 * Tests three kinds of singleton: a scene component found by its tag or made from a template, a
 * framework component made on demand, and a plain object that lives for the whole run. For the
 * component kinds, the tests follow how an instance is chosen, what happens to a duplicate, and
 * how destroying the instance lets a later access find or make another. The first kind counts its
 * awake and destroy hooks in globals, so a test can tell a real start from a duplicate that was
 * dropped.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/kit/framework_singleton.h"
#include "game/kit/singleton.h"
#include "game/kit/singleton_component.h"

namespace {

using engine::GameObject;
using engine::Log;
using engine::Scene;

// Global because the hooks run inside objects that the scene creates and destroys. SetUp resets
// both before each test.
int awakened = 0;
int destroyed = 0;

class Manager : public QuillonUtilities::SingletonComponent<Manager> {
public:
    // Used as the key of the template, as the name of the object made from it and in the log
    // messages.
    static constexpr std::string_view kTypeName = "Manager";

protected:
    void OnSingletonAwake() override { ++awakened; }
    void OnSingletonDestroy() override { ++destroyed; }
};

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
        awakened = destroyed = 0;
    }

    // The tag is what makes an object eligible for the lookup. It is set before the component is
    // added, so the component never wakes on an untagged object.
    GameObject& Tagged(const char* name, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetTag("GameController");
        return o;
    }

    Scene scene;
};

TEST_F(Singletons, TheFirstTaggedInSceneOrderWinsAndTheOtherRemovesItsComponent) {
    GameObject& level = scene.CreateObject("level");
    // Keeps both components asleep while they are added. Otherwise the first one added would
    // become the instance before the order in the scene could matter.
    level.SetActive(false);
    GameObject& madeFirst = Tagged("made first", &level);
    GameObject& madeSecond = Tagged("made second", &level);
    madeFirst.AddComponent<Manager>();
    madeSecond.AddComponent<Manager>();
    madeSecond.SetSiblingIndex(0);  // now first in the scene's order
    // Wakes both. The one made second now comes first among its siblings and wins over the one
    // created earlier.
    level.SetActive(true);

    Manager* instance = Manager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(&instance->GetGameObject(), &madeSecond);
    EXPECT_EQ(madeFirst.GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(madeFirst.IsAlive()) << "only the component goes";
    EXPECT_EQ(awakened, 1) << "the duplicate never starts as a singleton";
    // The duplicate's removal does not count as the end of the singleton, so the destroy hook
    // stays silent.
    EXPECT_EQ(destroyed, 0);
}

// An inactive object has not run its awake step, so the component has not announced itself.
// Without the tag the lookup cannot see it either, and no template is registered to fall back on.
TEST_F(Singletons, OneThatIsNeitherTaggedNorAwakeIsNotFound) {
    GameObject& plain = scene.CreateObject("plain holder");
    plain.SetActive(false);
    plain.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("Manager not found: its template is missing from the singleton templates, or its object is not tagged \"GameController\""));
}

TEST_F(Singletons, ALaterDuplicateGoesAndTheInstanceStays) {
    GameObject& first = Tagged("first");
    first.AddComponent<Manager>();
    Manager* instance = Manager::Instance();
    GameObject& second = Tagged("second");
    second.AddComponent<Manager>();
    // The later component is already gone when AddComponent has returned.
    EXPECT_EQ(second.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(Manager::Instance(), instance);
}

TEST_F(Singletons, DestroyingTheInstanceClearsItAndTheNextAccessLooksAgain) {
    GameObject& first = Tagged("first");
    first.AddComponent<Manager>();
    // True without a prior call to Instance: the component registers itself when it wakes.
    ASSERT_TRUE(Manager::HasInstance());
    scene.DestroyImmediate(*first.GetComponent<Manager>());
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(destroyed, 1);

    GameObject& replacement = Tagged("replacement");
    replacement.SetActive(false);
    replacement.AddComponent<Manager>();
    replacement.SetActive(true);
    ASSERT_NE(Manager::Instance(), nullptr);
    // Nothing of the destroyed instance is kept, so the access yields the new component instead of
    // a dangling pointer.
    EXPECT_EQ(&Manager::Instance()->GetGameObject(), &replacement);
}

// The template is the fallback after the search by tag. The second access must return the stored
// instance without running the template again, hence a single call.
TEST_F(Singletons, MadeFromItsTemplateWhenNoTaggedObjectHasOne) {
    int made = 0;
    scene.Templates().Register("Manager", [&made](GameObject& root) {
        ++made;
        root.AddComponent<Manager>();
    });
    Manager* instance = Manager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().Name(), "Manager");
    EXPECT_EQ(Manager::Instance(), instance);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(awakened, 1);
}

// The template's object is not tagged, so a lookup by tag cannot find it again: forgetting it when
// a duplicate goes would make a second one from the template.
TEST_F(Singletons, ADuplicateGoingDoesNotForgetATemplateMadeInstance) {
    int made = 0;
    scene.Templates().Register("Manager", [&made](GameObject& root) {
        ++made;
        root.AddComponent<Manager>();
    });
    Manager* instance = Manager::Instance();
    // The duplicate carries the tag, so it is the one a fresh lookup would find. The template-made
    // instance must win all the same.
    Tagged("duplicate").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), instance);
    EXPECT_EQ(made, 1);
}

TEST_F(Singletons, ATemplateWithoutTheComponentIsReportedAndLeavesNothing) {
    scene.Templates().Register("Manager", [](GameObject&) {});
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("has no Manager component"));
    // The object made from the template is removed again, so repeated accesses do not pile up
    // useless objects.
    EXPECT_EQ(scene.Find("Manager"), nullptr);
}

// The flag belongs to whoever sets up the object: neither waking nor the access through Instance
// may overwrite it.
TEST_F(Singletons, KeepsTheDesignersSurviveLoadFlag) {
    Manager& m = Tagged("kept").AddComponent<Manager>();
    EXPECT_FALSE(m.dontDestroyOnLoad);
    m.dontDestroyOnLoad = true;
    EXPECT_TRUE(Manager::Instance()->dontDestroyOnLoad);
}

// Does not use the fixture, because the scene it owns would be the active one.
TEST(SingletonsWithoutScene, NoActiveSceneGivesNone) {
    Log::SetEchoToStderr(false);
    { Scene gone; }
    ASSERT_EQ(Scene::Active(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("Manager not found: there is no active scene"));
}

class Counter : public QuillonUtilities::Singleton<Counter> {
public:
    int value = 0;
    inline static int constructed = 0;

private:
    // The constructor is private so that only the base can create the object, and the base needs
    // friendship to reach it.
    friend class QuillonUtilities::Singleton<Counter>;
    Counter() { ++constructed; }
};

// The instance is static, so its value and the construction count carry over to any later test in
// the same process.
TEST(PlainSingleton, OneInstanceForTheRun) {
    Counter::Instance().value = 4;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 4);
    EXPECT_EQ(Counter::constructed, 1);
}

class Service : public VedazEvarav::SingletonComponent<Service> {
public:
    static constexpr std::string_view kTypeName = "Service";
};

// Unlike the tagged kind, this one needs neither a tag nor a template: the first access creates a
// root object and adds the component to it.
TEST(FrameworkSingleton, MadeOnARootNamedAfterItsTypeAndUnique) {
    Scene scene;
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetGameObject().Name(), "Service");
    EXPECT_EQ(Service::Instance(), service);
    // Two accesses have left a single root, so the second did not create another.
    EXPECT_EQ(scene.RootCount(), 1u);
    GameObject& other = scene.CreateObject("other");
    other.AddComponent<Service>();
    EXPECT_EQ(other.GetComponent<Service>(), nullptr);
    // Destroying the object, not only the component, must clear the instance as well.
    scene.DestroyImmediate(service->GetGameObject());
    EXPECT_FALSE(Service::HasInstance());
    EXPECT_NE(Service::Instance(), nullptr) << "made again on demand";
}

}  // namespace
