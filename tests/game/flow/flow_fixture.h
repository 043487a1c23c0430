#pragma once
// A booted game in a scene stepped frame by frame, with a remote configuration the test answers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/preference_store.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_boot.h"
#include "tests/support/flow_doubles.h"
#include "tests/support/level_progress_gauge_placeholder.h"
#include "game/flow/my_game_manager.h"
#include "tests/support/placeholder_panels.h"
#include "tests/support/stage_generator_placeholder.h"
#include "game/flow/ui_manager.h"

// Answers the A/B fetch when the test says so and records every key read, in order.
class ScriptedRemoteValues final : public flow::IRemoteValues {
public:
    using Value = std::variant<bool, int, float, std::string>;

    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) override {
        listeners_.emplace_back(std::move(onSuccess), std::move(onFailure));
    }
    // Tells every listener (call between frames: the main thread, a later frame than the request).
    void Answer(bool success) {
        auto listeners = std::move(listeners_);
        listeners_.clear();
        for (auto& [onSuccess, onFailure] : listeners) (success ? onSuccess : onFailure)();
    }
    std::size_t Listeners() const { return listeners_.size(); }

    bool GetBool(std::string_view key, bool d) override { return Get<bool>(key, d); }
    int GetInt(std::string_view key, int d) override { return Get<int>(key, d); }
    float GetFloat(std::string_view key, float d) override { return Get<float>(key, d); }
    std::string GetString(std::string_view key, std::string_view d) override { return Get<std::string>(key, std::string(d)); }

    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> reads;

private:
    template <class T>
    T Get(std::string_view key, T d) {
        reads.emplace_back(key);
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : d;
    }
    std::vector<std::pair<std::function<void()>, std::function<void()>>> listeners_;
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
    }

    void Boot(std::optional<int> level = std::nullopt) {
        scene = std::make_unique<engine::Scene>(7);
        // As the app does: the touch input is the scene's before the game boots.
        scene->AddSystem(std::make_unique<engine::InputSystem>());
        services = std::make_shared<FlowServices>();
        services->remoteConfig = remote;
        if (analytics) services->analytics = analytics;
        FillWithDoubles(*services);
        GameBootOptions options;
        options.services = services;
        options.level = level;
        BootGame(*scene, options);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }
    // Runs frames until `done` holds; fails the test after `limit` frames.
    int RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            scene->RunFrame();
        }
        ADD_FAILURE() << "condition not reached in " << limit << " frames";
        return limit;
    }

    MyGameManager& Manager() const { return *MyGameManager::Instance(); }
    PanelSwitcher& Switcher() const { return *UIManager::Instance()->GetPanelSwitcher(); }
    PlaceholderPanel& PanelOf(PanelType type) const { return dynamic_cast<PlaceholderPanel&>(*Switcher().GetPanel(type)); }
    StageGeneratorPlaceholder& Generator() const { return dynamic_cast<StageGeneratorPlaceholder&>(*Manager().Stage()->Generator()); }
    PlaceholderStageData& Stage() const { return *Generator().CurrentStage(); }
    LevelProgressGaugePlaceholder& Gauge() const { return dynamic_cast<LevelProgressGaugePlaceholder&>(*UIManager::Instance()->ProgressGauge()); }
    std::vector<PanelType> Shown() const {
        std::vector<PanelType> out;
        for (PanelType t : {PanelType::Title, PanelType::InGame, PanelType::GameOver, PanelType::StageClear, PanelType::ChestSkinGet}) {
            if (GameStatePanel* p = Switcher().GetPanel(t); p && p->IsShown()) out.push_back(t);
        }
        return out;
    }
    flow::NoAdPolicyYet& Ads() const { return static_cast<flow::NoAdPolicyYet&>(*services->adPolicy); }
    flow::NoGameAnalyticsYet& Analytics() const { return static_cast<flow::NoGameAnalyticsYet&>(*services->analytics); }
    flow::NoPositiveWordDisplayYet& Words() const { return static_cast<flow::NoPositiveWordDisplayYet&>(*services->positiveWords); }
    flow::NoChallengeModeYet& Challenge() const { return static_cast<flow::NoChallengeModeYet&>(*services->challenge); }
    flow::NoStageScoresYet& Scores() const { return static_cast<flow::NoStageScoresYet&>(*services->stageScores); }

    // Boots, answers the fetch, and runs until the title waits for the first touch.
    void BootToTitle(std::optional<int> level = std::nullopt, bool fetchSucceeds = true) {
        Boot(level);
        Frames(1);
        remote->Answer(fetchSucceeds);
        RunUntil([&] { return Manager().CurrentState() == GameState::Ready && PanelOf(PanelType::Title).Waits() > 0; });
    }
    // From the title: the first touch, and the frame that starts the game.
    void StartPlaying() {
        PanelOf(PanelType::Title).Proceed();
        RunUntil([&] { return Manager().CurrentState() == GameState::InGame; });
    }

    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation{store};
    std::shared_ptr<ScriptedRemoteValues> remote = std::make_shared<ScriptedRemoteValues>();
    // The game's analytics for the boot; none: the counting stand-in.
    std::shared_ptr<flow::IGameAnalytics> analytics;
    std::shared_ptr<FlowServices> services;
    std::unique_ptr<engine::Scene> scene;  // last: goes first
};
