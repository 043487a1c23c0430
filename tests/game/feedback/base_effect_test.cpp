// The effect wrapper the devices play: its finish watcher (one frame, then while playing, then
// the callback; replaced by a newer play, dropped with the object), and the PlayEffect forms.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/feedback/base_effect.h"

namespace {

struct EffectObject {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("bite");
    engine::ParticleSystem* system = nullptr;
    BaseEffect* effect = nullptr;
    // A one-shot system: a burst at the start, half a second of life, done after 1 s.
    EffectObject() {
        engine::Log::SetEchoToStderr(false);
        engine::ParticleSystemSettings s;
        s.playOnAwake = false;
        s.looping = false;
        s.duration = 1.0f;
        s.rateOverTime = 0.0f;
        s.startLifetime = 0.5f;
        s.bursts = {{0.0f, 6}};
        system = &object.AddComponent<engine::ParticleSystem>(s);
        effect = &object.AddComponent<BaseEffect>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
};

TEST(BaseEffect, TakesItsParticleSystemAndCallsBackTheFrameAfterItStopsPlaying) {
    EffectObject e;
    EXPECT_EQ(e.effect->MyEffect(), e.system);
    int finished = 0;
    std::int64_t finishedFrame = 0;
    e.effect->Play([&] {
        ++finished;
        finishedFrame = e.scene.Time().frameCount;
    });
    EXPECT_TRUE(e.system->IsPlaying());
    EXPECT_TRUE(e.effect->IsWatching());
    std::int64_t lastPlaying = 0;
    for (int i = 0; i < 120 && finished == 0; ++i) {
        e.Frames(1);
        if (e.system->IsPlaying()) lastPlaying = e.scene.Time().frameCount;
    }
    ASSERT_EQ(finished, 1);
    EXPECT_GE(lastPlaying, 59);  // played its whole duration
    EXPECT_EQ(finishedFrame, lastPlaying + 1);
    EXPECT_FALSE(e.effect->IsWatching());
}

TEST(BaseEffect, ANewPlayReplacesTheWatcherAndStoppingEndsItEarly) {
    EffectObject e;
    int first = 0, second = 0;
    e.effect->Play([&] { ++first; });
    e.Frames(10);
    e.effect->Play([&] { ++second; }, {4, 0, 0});
    EXPECT_EQ(e.object.GetTransform().Position(), glm::vec3(4, 0, 0));
    e.Frames(5);
    e.effect->Stop();
    e.Frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A watcher dies with its object's activity: its callback never runs.
    int hidden = 0;
    e.effect->Play([&] { ++hidden; });
    e.object.SetActive(false);
    e.Frames(90);
    EXPECT_EQ(hidden, 0);
}

TEST(BaseEffect, PlayEffectFormsAndColour) {
    EffectObject e;
    engine::GameObject& holder = e.scene.CreateObject("holder");
    e.object.SetParent(&holder);
    e.effect->PlayEffect({1, 2, 3}, 4);
    EXPECT_EQ(e.object.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(e.system->ParticleCount(), 4u);
    EXPECT_FALSE(e.system->IsPlaying());
    e.effect->PlayEffect({1, 2, 3}, 0);
    EXPECT_TRUE(e.system->IsPlaying());
    e.effect->UpdateColor({0, 1, 0, 1});
    e.effect->Emit(2);
    EXPECT_EQ(e.system->Particles().back().color, glm::vec4(0, 1, 0, 1));
    e.object.GetTransform().SetLocalScale({2, 2, 2});
    e.effect->Init();
    EXPECT_EQ(e.object.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(e.object.GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
