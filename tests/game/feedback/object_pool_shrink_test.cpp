// The clean-up clock of the object pool the effects and sounds draw from: idle instances beyond
// maxCount go at the clean-up 10 s after the pool was enabled, not before, and the next
// clean-up follows 10 s later.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/feedback/object_pool.h"

namespace {

class Spark : public QuillonUtilities::PoolComponent {};
class SparkPool : public QuillonUtilities::ObjectPool<Spark> {};

TEST(ObjectPoolShrink, IdleInstancesBeyondMaxCountGoAtTheTenSecondCleanUp) {
    engine::Log::SetEchoToStderr(false);
    engine::Scene scene;
    scene.Templates().Register("Spark", [](engine::GameObject& root) { root.AddComponent<Spark>(); });
    auto& pool = scene.CreateObject("pool").AddComponent<SparkPool>();
    pool.SetOriginal("Spark");
    std::vector<Spark*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool.GetInstance());
    for (Spark* s : out) pool.ReturnInstance(s);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    };
    frames(10 * 60 - 1);
    EXPECT_EQ(pool.InstanceList().size(), 5u);
    frames(2);
    EXPECT_EQ(pool.InstanceList().size(), 3u);

    // Five out again: two new ones; all kept through the next clean-up while in use.
    std::vector<Spark*> again;
    for (int i = 0; i < 5; ++i) again.push_back(pool.GetInstance());
    frames(10 * 60);
    EXPECT_EQ(pool.InstanceList().size(), 5u);
    for (Spark* s : again) pool.ReturnInstance(s);
    frames(10 * 60);
    EXPECT_EQ(pool.InstanceList().size(), 3u);
}

}  // namespace
