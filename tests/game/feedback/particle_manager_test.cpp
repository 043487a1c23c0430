// The named one-shot effects: every effect the game plays exists and loads cleanly, one shared
// instance per name bursts again on each play and comes back to the manager one duration after
// each play, a stage object torn down under a playing effect leaves the instance alive, missing
// and broken effect files play nothing with a line naming them, and the runner's record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "game/feedback/effect_definition.h"
#include "game/feedback/particle_manager.h"
#include "game/feedback/particle_templates.h"

namespace {

namespace fs = std::filesystem;
using QuillonUtilities::MomentParticle;
using QuillonUtilities::ParticleManager;

// Every name the game plays through the manager.
const char* const kGameEffects[] = {"CompleteEff", "CoinGetEff", "ef_coin_get_single", "FitEff", "ClashRumbaEff", "RocketMuzzleFire", "SpikyExplosionFire"};

struct EffectScene {
    engine::Scene scene;
    ParticleManager* manager = nullptr;
    EffectScene() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        QuillonUtilities::RegisterParticleTemplates(scene.Templates());
        manager = ParticleManager::Instance();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) scene.RunFrame();
    }
    static std::size_t Count(MomentParticle* effect) {
        std::size_t n = 0;
        for (MomentParticle* part : effect->Particles()) n += part->ParticleSystem()->ParticleCount();
        return n;
    }
};

// A content folder of its own for the tests that need broken files.
struct ScratchContent {
    fs::path previous = engine::Resources::ContentRoot();
    fs::path root = *engine::MakeTemporaryFolder("wattway-particles-");
    ScratchContent() {
        fs::create_directories(root / "particles");
        engine::Resources::SetContentRoot(root);
    }
    ~ScratchContent() {
        engine::Resources::SetContentRoot(previous);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root / "particles" / (name + ".json")) << text; }
};

TEST(ParticleManager, EveryEffectTheGamePlaysLoadsWithoutComplaintAndBursts) {
    for (const char* name : kGameEffects) {
        const QuillonUtilities::EffectLoad load = QuillonUtilities::LoadEffectDefinition(name);
        ASSERT_EQ(load.status, QuillonUtilities::EffectLoad::Status::Loaded) << name;
        EXPECT_TRUE(load.problems.empty()) << name << ": " << load.problems.front();
    }
    EffectScene s;
    ASSERT_NE(s.manager, nullptr);
    // The preload list of content/settings/ParticleSettings.json.
    EXPECT_EQ(s.manager->LoadedCount(), 4u);
    for (const char* name : kGameEffects) {
        MomentParticle* effect = s.manager->PlayOneShot(name, {0, 1, 0});
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(EffectScene::Count(effect), 0u) << name;
        EXPECT_EQ(effect->GetGameObject().Parent(), &s.manager->GetGameObject());
    }
    for (const auto& line : engine::Log::Captured()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST(ParticleManager, TwoPlaysShareOneInstanceAndEachReturnsToTheManagerAfterOneDuration) {
    EffectScene s;
    engine::GameObject& stageA = s.scene.CreateObject("deviceA");
    engine::GameObject& stageB = s.scene.CreateObject("deviceB");
    MomentParticle* first = s.manager->PlayOneShot("CompleteEff", {0, 1, 0}, &stageA);
    ASSERT_NE(first, nullptr);
    const float duration = first->Duration();
    ASSERT_GT(duration, 0.6f);
    const std::size_t oneBurst = first->ParticleSystem()->ParticleCount();
    EXPECT_EQ(oneBurst, static_cast<std::size_t>(first->burstCount));
    s.Seconds(0.25);
    MomentParticle* second = s.manager->PlayOneShot("CompleteEff", {3, 1, 0}, &stageB);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetTransform().Position(), glm::vec3(3, 1, 0));
    // The second burst adds to what the first left flying.
    EXPECT_EQ(second->ParticleSystem()->ParticleCount(), 2 * oneBurst);
    EXPECT_EQ(s.manager->PlayingUnder("CompleteEff"), &stageB);

    // The first play's return is not cancelled by the second.
    s.Seconds(duration - 0.25 - 0.05);
    EXPECT_EQ(s.manager->PlayingUnder("CompleteEff"), &stageB);
    s.Seconds(0.1);
    EXPECT_EQ(s.manager->PlayingUnder("CompleteEff"), nullptr);

    // And again one duration after the second play, even though a third play came between.
    s.manager->PlayOneShot("CompleteEff", {0, 0, 0}, &stageA);
    s.Seconds(0.15);
    EXPECT_EQ(s.manager->PlayingUnder("CompleteEff"), &stageA);
    s.Seconds(0.1);
    EXPECT_EQ(s.manager->PlayingUnder("CompleteEff"), nullptr);
}

TEST(ParticleManager, TheSharedInstanceOutlivesTheStageObjectItPlaysUnder) {
    EffectScene s;
    engine::GameObject& stageRoot = s.scene.CreateObject("StageRoot");
    engine::GameObject& socket = s.scene.CreateObject("socket", &stageRoot);
    socket.GetTransform().SetPosition({2, 0, 0});
    MomentParticle* fit = s.manager->PlayOneShot("FitEff", {2, 1, 0}, &socket);
    ASSERT_NE(fit, nullptr);
    engine::Handle<MomentParticle> instance(fit);
    // It follows its parent while it plays.
    stageRoot.GetTransform().SetPosition({0, 0, 5});
    s.Seconds(1.0 / 60);
    EXPECT_EQ(fit->GetTransform().Position(), glm::vec3(2, 1, 5));
    // The stage goes at the end of the frame, the effect still playing.
    s.scene.Destroy(stageRoot);
    s.Seconds(2.0 / 60);
    ASSERT_TRUE(instance);
    EXPECT_EQ(s.manager->PlayingUnder("FitEff"), nullptr);
    EXPECT_EQ(fit->GetTransform().Position(), glm::vec3(2, 1, 5));
    s.Seconds(1);
    // The next stage's plug plays the same instance.
    EXPECT_EQ(s.manager->PlayOneShot("FitEff", {0, 1, 0}), instance.Get());
    EXPECT_EQ(EffectScene::Count(instance.Get()), static_cast<std::size_t>(24 + 1));

    // An instance destroyed some other way is made again on the next play.
    s.scene.DestroyImmediate(instance->GetGameObject());
    MomentParticle* again = s.manager->PlayOneShot("FitEff", {0, 1, 0});
    ASSERT_NE(again, nullptr);
    EXPECT_GT(EffectScene::Count(again), 0u);
}

TEST(ParticleManager, TheColouredFormBurstsInTheColourAndKeepsTheStartColours) {
    EffectScene s;
    MomentParticle* coin = s.manager->GetMomentParticle("CoinGetEff");
    ASSERT_NE(coin, nullptr);
    const engine::ColorRange start = coin->ParticleSystem()->Settings().startColor;
    const glm::vec4 red{1, 0, 0, 1};
    s.manager->PlayOneShot("CoinGetEff", {0, 0, 0}, red);
    for (MomentParticle* part : coin->Particles()) {
        ASSERT_GT(part->ParticleSystem()->ParticleCount(), 0u);
        for (const auto& p : part->ParticleSystem()->Particles()) EXPECT_EQ(p.color, red);
    }
    EXPECT_EQ(coin->ParticleSystem()->Settings().startColor, start);
    EXPECT_EQ(s.manager->StateJson()["requests"][0]["color"], nlohmann::json::array({1, 0, 0, 1}));
}

TEST(ParticleManager, AnUnknownNamePlaysNothingLogsOnceAndIsRecorded) {
    EffectScene s;
    s.scene.RunFrame();
    EXPECT_EQ(s.manager->PlayOneShot("NoSuchEff", {1, 2, 3}), nullptr);
    EXPECT_EQ(s.manager->PlayOneShot("NoSuchEff", {1, 2, 3}, glm::vec4(1)), nullptr);
    int lines = 0;
    for (const auto& line : engine::Log::Captured()) lines += line.text == "can't loaded NoSuchEff because not found file in Particles/";
    EXPECT_EQ(lines, 1);
    s.manager->PlayOneShot("FitEff", {0, 1, 0});
    const nlohmann::json state = s.manager->StateJson();
    ASSERT_EQ(state["requests"].size(), 3u);
    EXPECT_EQ(state["requests"][0], (nlohmann::json{{"frame", 1}, {"name", "NoSuchEff"}, {"position", {1, 2, 3}}, {"played", false}}));
    EXPECT_EQ(state["requests"][2]["played"], true);
}

TEST(ParticleManager, BrokenEffectFilesAreReportedNamingTheFileAndTheField) {
    ScratchContent content;
    content.Write("Garbled", "{ not json");
    content.Write("Odd", R"({"burstCount": -3, "system": {"duration": 0, "startSize": [1, 2, 3]},
                             "parts": [{"name": "Sparks", "position": [1, 2], "system": {"startLifetime": [-1]}}]})");
    EffectScene s;
    EXPECT_EQ(s.manager->PlayOneShot("Garbled", {0, 0, 0}), nullptr);
    const std::string garbled = (content.root / "particles" / "Garbled.json").string();
    EXPECT_TRUE(engine::Log::Contains("particle effect " + garbled + " is not valid JSON"));

    // Bad fields keep their defaults and the effect still plays.
    MomentParticle* odd = s.manager->PlayOneShot("Odd", {0, 0, 0});
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->burstCount, 30);
    EXPECT_GT(EffectScene::Count(odd), 0u);
    const std::string file = (content.root / "particles" / "Odd.json").string();
    for (const char* field : {"burstCount", "system.duration", "system.startSize", "parts[0].position", "parts[0].system.startLifetime"}) {
        EXPECT_TRUE(engine::Log::Contains("particle effect " + file + ": field \"" + std::string(field) + "\"")) << field;
    }
    // A name that would leave the folder reads nothing.
    EXPECT_EQ(s.manager->PlayOneShot("../settings/ParticleSettings", {0, 0, 0}), nullptr);
    EXPECT_TRUE(engine::Log::Contains("effect names are plain file names"));
}

}  // namespace
