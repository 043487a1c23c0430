/*
 * Drives the stage facade with a small hand-made stage, then tests the camera parts on their own.
 * The generator builds a stage and hands it to the facade's callback, and the facade puts the skin
 * on its plugs and sockets and starts any tutorial. The tests then run frames and change the
 * socket's state, reading the results from the recording tutorial panel. The delays are counted in
 * frames of a sixtieth of a second, so the number of frames run matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "game/flow/camera_controller.h"
#include "game/stage_model/camera_settings.h"
#include "game/feedback/camera_shake.h"
#include "game/flow/my_game_manager.h"
#include "game/flow/stage_facade.h"
#include "tests/support/flow_doubles.h"

namespace {

// Remembers the last pin template it was given. RopeCentre is a fixed point, which the remove-plug
// tutorial must report as its end.
class TestPlug final : public flow::IStagePlug {
public:
    explicit TestPlug(engine::GameObject& object) : object_(object) {}
    engine::GameObject& Object() override { return object_; }
    void SetPin(const std::string& pinTemplate) override { pin = pinTemplate; }
    glm::vec3 RopeCentre() const override { return {0, 0, 5}; }
    std::string pin;

private:
    engine::GameObject& object_;
};

// The test sets connecting by hand to play the part of a plug going in or coming out, and the
// tutorial watches it through IsConnecting.
class TestSocket final : public flow::IStageSocket {
public:
    explicit TestSocket(engine::GameObject& object) : object_(object) {}
    engine::GameObject& Object() override { return object_; }
    bool IsConnecting() const override { return connecting; }
    void ShowHole(const std::string& holeTemplate) override { hole = holeTemplate; }
    bool connecting = false;
    std::string hole;

private:
    engine::GameObject& object_;
};

// A stage of one plug and (optionally) one socket, built under the generator.
class TestStage final : public engine::Component, public flow::IStageData {
public:
    engine::GameObject& Object() override { return GetGameObject(); }
    const std::string& Name() const override { return name; }
    bool IsClear() const override { return false; }
    bool IsGameOver() const override { return false; }
    flow::StageTutorial Tutorial() const override { return tutorial; }
    // Lists the extension's plug too, while DevicePlugs leaves it out. The skin test uses the
    // difference to show which of the two lists gets the pin.
    std::vector<flow::IStagePlug*> Plugs() override {
        if (!extensionPlug) return {plug.get()};
        return {plug.get(), extensionPlug.get()};
    }
    std::vector<flow::IStagePlug*> DevicePlugs() override { return {plug.get()}; }
    std::vector<flow::IStageSocket*> Sockets() override {
        // Returns an empty list, not one holding null, when the stage has no socket.
        if (!socket) return {};
        return {socket.get()};
    }
    std::string name = "test";
    flow::StageTutorial tutorial = flow::StageTutorial::None;
    std::unique_ptr<TestPlug> plug;
    std::unique_ptr<TestPlug> extensionPlug;  // an extension socket's own plug
    std::unique_ptr<TestSocket> socket;
};

class TestGenerator final : public engine::Component, public flow::IStageGenerator {
public:
    // Replaces the old stage with a new one and reports it through the callback. Everything the
    // callback may read, such as the tutorial, plugs and socket, is set before that call.
    void Init(std::function<void(flow::IStageData&)> onStageCreated) override {
        // The handle gives null on the first call, when there is no stage to remove.
        if (TestStage* old = current_.Get()) GetScene().Destroy(old->GetGameObject());
        engine::GameObject& root = GetScene().CreateObject("Stage", &GetGameObject());
        TestStage& stage = root.AddComponent<TestStage>();
        stage.tutorial = nextTutorial;
        engine::GameObject& plugObject = GetScene().CreateObject("Plug", &root);
        plugObject.GetTransform().SetPosition({1, 2, 3});
        stage.plug = std::make_unique<TestPlug>(plugObject);
        stage.extensionPlug = std::make_unique<TestPlug>(GetScene().CreateObject("ExtensionPlug", &root));
        if (withSocket) stage.socket = std::make_unique<TestSocket>(GetScene().CreateObject("Socket", &root));
        // Set before the callback, so that code asking for the current stage from inside it gets
        // the new one.
        current_ = &stage;
        onStageCreated(stage);
    }
    TestStage* CurrentStage() override { return current_.Get(); }
    void SetCurrentStagePatternID(const std::string&) override {}
    void ApplyStagePattern() override {}
    int TotalStageCount() const override { return totalStages; }
    std::vector<std::string> StagePatternIDs() const override { return {"Default"}; }
    std::string StagePatternID() const override { return "Default"; }

    flow::StageTutorial nextTutorial = flow::StageTutorial::None;
    bool withSocket = true;
    int totalStages = 10;

private:
    engine::Handle<TestStage> current_;
};

// Members are destroyed in reverse order, so the scene goes first, while the services and the
// preference store its components use are still there.
class StageFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        skins->plugSkin = {"PlugIcon", "PinGold", "HoleGold"};
        // These two go in before FillWithDoubles, which supplies the other services. The tests
        // keep their own pointers to set the skin and read the tutorial calls.
        services->skinData = skins;
        services->tutorialPanel = tutorial;
        FillWithDoubles(*services);
        engine::GameObject& controller = scene.CreateObject("GameManager");
        controller.SetTag("GameController");
        controller.AddComponent<MyGameManager>(services);
        engine::GameObject& stageObject = scene.CreateObject("StageRoot");
        // The generator goes on first, and the facade joins it on the same object. The set-up
        // gives the facade no other link to it.
        generator = &stageObject.AddComponent<TestGenerator>();
        facade = &stageObject.AddComponent<StageFacade>(services);
    }
    // Looked up on each call, because Init replaces the stage and an earlier reference would point
    // to the old one.
    TestStage& Stage() { return *generator->CurrentStage(); }

    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation{store};
    std::shared_ptr<flow::NoSkinDataYet> skins = std::make_shared<flow::NoSkinDataYet>();
    std::shared_ptr<flow::NoTutorialPanelYet> tutorial = std::make_shared<flow::NoTutorialPanelYet>();
    std::shared_ptr<FlowServices> services = std::make_shared<FlowServices>();
    engine::Scene scene;
    TestGenerator* generator = nullptr;
    StageFacade* facade = nullptr;
};

using Shown = flow::NoTutorialPanelYet::Shown;

TEST_F(StageFacadeTest, TheDragTutorialShowsASecondAfterTheStageAndEndsWhenTheSocketConnects) {
    generator->nextTutorial = flow::StageTutorial::First;
    facade->Init();
    scene.RunFrame();
    // With the frame above this makes at most 59 frames, just short of a second. The three after
    // it pass the mark, and the loop ends early if the tutorial shows too soon.
    for (int i = 0; i < 58 && tutorial->shown == Shown::Nothing; ++i) scene.RunFrame();
    EXPECT_EQ(tutorial->shown, Shown::Nothing) << "not before one second";
    for (int i = 0; i < 3; ++i) scene.RunFrame();
    ASSERT_EQ(tutorial->shown, Shown::BetweenObjects);
    EXPECT_EQ(tutorial->firstObject, &Stage().plug->Object());
    EXPECT_EQ(tutorial->endObject, &Stage().socket->Object());
    scene.RunFrame();
    EXPECT_EQ(tutorial->deactivations, 0);
    // The tutorial checks the socket every frame, so one frame after the change is enough to end
    // it.
    Stage().socket->connecting = true;
    scene.RunFrame();
    EXPECT_EQ(tutorial->deactivations, 1);
}

TEST_F(StageFacadeTest, TheRemovePlugTutorialRunsFromThePlugToItsCableUntilTheSocketLetsGo) {
    generator->nextTutorial = flow::StageTutorial::RemovePlug;
    facade->Init();
    // The plug starts out in the socket, as this tutorial waits for it to be pulled. Its end
    // condition is the reverse of the drag tutorial's.
    Stage().socket->connecting = true;
    for (int i = 0; i < 70; ++i) scene.RunFrame();
    ASSERT_EQ(tutorial->shown, Shown::BetweenPoints);
    // The start is the position the generator gave the plug and the end is its RopeCentre.
    EXPECT_EQ(tutorial->firstPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(tutorial->endPos, glm::vec3(0, 0, 5));
    Stage().socket->connecting = false;
    scene.RunFrame();
    EXPECT_EQ(tutorial->deactivations, 1);
}

TEST_F(StageFacadeTest, NoTutorialPastTheFirstPassThroughTheStages) {
    generator->nextTutorial = flow::StageTutorial::First;
    generator->totalStages = 0;  // CurrentLevel 1 is past it
    facade->Init();
    // Ninety frames are a second and a half, well past the delay, so a tutorial that was only late
    // would be caught.
    for (int i = 0; i < 90; ++i) scene.RunFrame();
    EXPECT_EQ(tutorial->shows, 0);
}

TEST_F(StageFacadeTest, ANewStageStopsTheTutorialOfTheOldOne) {
    generator->nextTutorial = flow::StageTutorial::First;
    facade->Init();
    // Half a second in, the first tutorial is still waiting for its delay when the new stage
    // arrives.
    for (int i = 0; i < 30; ++i) scene.RunFrame();
    generator->nextTutorial = flow::StageTutorial::None;
    facade->Init();
    // One stop for each Init, the first included, when there was nothing to stop yet.
    EXPECT_EQ(tutorial->stops, 2);
    for (int i = 0; i < 90; ++i) scene.RunFrame();
    EXPECT_EQ(tutorial->shows, 0) << "the old stage's delayed tutorial must not show over the new stage";
}

TEST_F(StageFacadeTest, ATutorialStageWithoutASocketIsReportedNotIndexed) {
    generator->nextTutorial = flow::StageTutorial::Fan;
    generator->withSocket = false;
    facade->Init();
    // The missing socket must be noticed before the tutorial shows. Taking the first of an empty
    // list would be undefined behaviour.
    for (int i = 0; i < 70; ++i) scene.RunFrame();
    EXPECT_EQ(tutorial->shows, 0);
    EXPECT_TRUE(engine::Log::Contains("has a tutorial but no plug or no socket"));
}

TEST_F(StageFacadeTest, TheSkinsPinGoesOnEveryDevicesPlugAndTheHoleOnEverySocket) {
    facade->Init();
    EXPECT_EQ(Stage().plug->pin, "PinGold");
    EXPECT_EQ(Stage().extensionPlug->pin, "");  // an extension's own plug keeps its look
    EXPECT_EQ(Stage().socket->hole, "HoleGold");
    facade->UpdateSkin({"PlugIcon", "PinBlue", "HoleBlue"});
    EXPECT_EQ(Stage().plug->pin, "PinBlue");
    EXPECT_EQ(Stage().socket->hole, "HoleBlue");
    // Two templates instead of three. The skin is refused as a whole, so even the valid PinRed is
    // not applied and the plug stays blue.
    facade->UpdateSkin({"PlugIcon", "PinRed"});
    EXPECT_EQ(Stage().plug->pin, "PinBlue");
    EXPECT_TRUE(engine::Log::Contains("a plug skin needs three templates"));
}

// Each setting replaces one component and leaves the rest: the rig turns from (10, 30) to (45,
// 30), and the camera moves from (1, 2, 3) to (1, 2, -25).
TEST(CameraTest, SettingsApplyFieldOfViewAngleAndDistance) {
    engine::Scene scene;
    engine::GameObject& rig = scene.CreateObject("Rig");
    rig.GetTransform().SetEulerAngles({10, 30, 0});
    CameraSettings& settings = rig.AddComponent<CameraSettings>();
    engine::GameObject& camera = scene.CreateObject("Camera", &rig);
    camera.GetTransform().SetLocalPosition({1, 2, 3});
    auto& lens = camera.AddComponent<engine::Camera>();
    settings.SetCamera(&camera);
    settings.angleX = 45;
    settings.distanceZ = -25;
    settings.fieldOfView = 40;
    settings.Refresh();
    EXPECT_FLOAT_EQ(lens.FieldOfView(), 40);
    const glm::vec3 euler = rig.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 45, 1e-3);
    EXPECT_NEAR(euler.y, 30, 1e-3);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(1, 2, -25));
}

TEST(CameraTest, TheControllerCloseAThirdOfTheGapPerFrameAtSpeed20) {
    engine::Scene scene;
    engine::GameObject& target = scene.CreateObject("Target");
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 5, -10});
    auto& controller = camera.AddComponent<CameraController>();
    controller.SetTarget(&target);
    scene.RunFrame();  // Start takes the offset
    EXPECT_EQ(controller.StartDistance(), glm::vec3(0, 5, -10));
    target.GetTransform().SetPosition({3, 0, 0});
    scene.RunFrame();
    // Speed 20 times a frame of 1/60 s is a third. The gap of 3 closes by 1, and the next frame
    // takes a third of the remaining 2, giving 1.667. The camera nears the target by ever smaller
    // steps.
    EXPECT_NEAR(camera.GetTransform().Position().x, 1.0f, 1e-4);
    scene.RunFrame();
    EXPECT_NEAR(camera.GetTransform().Position().x, 1.0f + 2.0f / 3.0f, 1e-4);
}

TEST(CameraTest, AShakeRunsOnRealTimeAndComesBackToRest) {
    engine::Scene scene;
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 1, -30});
    auto& shake = camera.AddComponent<CameraShake>();
    scene.SetTimeScale(0);  // a paused game still shakes
    shake.Shake();
    scene.RunFrame();
    scene.RunFrame();
    EXPECT_NE(camera.GetTransform().LocalPosition(), glm::vec3(0, 1, -30));
    shake.Shake();  // again mid-shake: from the rest position, not from the jolt
    // The limit of 20 frames keeps a shake that never ends from hanging the test. The check after
    // the loop then fails instead.
    for (int i = 0; i < 20 && shake.IsShaking(); ++i) scene.RunFrame();
    EXPECT_FALSE(shake.IsShaking());
    // An exact comparison: the shake must put back the stored position, since undoing its offsets
    // one by one could leave a rounding error.
    EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(0, 1, -30));
}

}  // namespace
