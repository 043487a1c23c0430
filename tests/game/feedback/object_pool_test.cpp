// The pool of reusable objects: instances made from a template under the pool, handed out and
// back, never destroyed while in use, trimmed back to maxCount at the clean-up every 10 s.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/feedback/object_pool.h"

namespace {

using QuillonUtilities::ObjectPool;
using QuillonUtilities::PoolComponent;

// Counts its Init calls, so the tests can tell a fresh instance (1) from one handed out again (2).
class Token : public PoolComponent {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

class TokenPool : public ObjectPool<Token> {};

struct PoolScene {
    engine::Scene scene;
    TokenPool* pool = nullptr;
    PoolScene() {
        engine::Log::SetEchoToStderr(false);
        scene.Templates().Register("Token", [](engine::GameObject& root) { root.AddComponent<Token>(); });
        // A second template of the same shape, so that a test can switch the pool from one valid
        // name to another.
        scene.Templates().Register("Other", [](engine::GameObject& root) { root.AddComponent<Token>(); });
        pool = &scene.CreateObject("pool").AddComponent<TokenPool>();
        pool->SetOriginal("Token");
    }
    void Seconds(double s) {
        // The product is cut to whole frames: 10.5 seconds is 630 steps.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) scene.RunFrame();
    }
};

TEST(ObjectPool, InstancesInUseSurviveTheCleanUpAndIdleOnesAreTrimmedOldestFirst) {
    PoolScene p;
    std::vector<Token*> out;
    for (int i = 0; i < 5; ++i) out.push_back(p.pool->GetInstance());
    for (Token* t : out) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(t->GetGameObject().Parent(), &p.pool->GetGameObject());
        EXPECT_EQ(t->inits, 1);
    }
    // 630 frames go past the clean-up at 600. Five instances are more than the maxCount of 3, but
    // all are in use, so none may go.
    p.Seconds(10.5);
    EXPECT_EQ(p.pool->InstanceList().size(), 5u);
    for (Token* t : out) p.pool->ReturnInstance(t);
    EXPECT_FALSE(out[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(p.pool->IdleCount(), 5u);
    // 20.5 seconds in all, past the second clean-up, which now finds five idle instances and
    // removes two.
    p.Seconds(10);
    const auto kept = p.pool->InstanceList();
    ASSERT_EQ(kept.size(), 3u);
    // out[0] and out[1] are destroyed by now, so those pointers must not be used any more.
    EXPECT_EQ(kept[0], out[2]);  // the two oldest went
    // Handed out again: the first idle one, initialised again.
    Token* again = p.pool->GetInstance();
    EXPECT_EQ(again, out[2]);
    // Init runs at each handing out, not only when the instance is made.
    EXPECT_EQ(again->inits, 2);
}

TEST(ObjectPool, ReturningTwiceOrSomethingElseChangesNothing) {
    PoolScene p;
    Token* a = p.pool->GetInstance();
    p.pool->ReturnInstance(a);
    p.pool->ReturnInstance(a);
    auto& stranger = p.scene.CreateObject("stranger").AddComponent<Token>();
    // The pool did not make this one, so it neither takes it in nor switches it off.
    p.pool->ReturnInstance(&stranger);
    EXPECT_EQ(p.pool->IdleCount(), 1u);
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());
    Token* x = p.pool->GetInstance();
    Token* y = p.pool->GetInstance();
    // Had the double return listed the instance twice, both calls would have handed out the same
    // one.
    EXPECT_NE(x, y);
}

TEST(ObjectPool, ANewTemplateEmptiesThePoolAndAMissingOneGivesNone) {
    PoolScene p;
    Token* a = p.pool->GetInstance();
    // A handle turns false once its object is destroyed, while the raw pointer would just dangle.
    // The instance is still in use here, so changing the template destroys even those.
    engine::Handle<Token> old(a);
    p.pool->SetOriginal("Other");
    EXPECT_FALSE(old);
    EXPECT_TRUE(p.pool->InstanceList().empty());
    EXPECT_NE(p.pool->GetInstance(), nullptr);
    p.pool->SetOriginal("Nothing");
    // A name with no template shows up as a null instance and a log line, so callers have to check
    // the result.
    EXPECT_EQ(p.pool->GetInstance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no template \"Nothing\""));
}

TEST(ObjectPool, WithNoTemplateItMakesCopiesOfItsFirstChildsTemplate) {
    // PoolScene is not used because it sets a template, and this test needs a pool without one.
    engine::Log::SetEchoToStderr(false);
    engine::Scene scene;
    scene.Templates().Register("Token", [](engine::GameObject& root) { root.AddComponent<Token>(); });
    engine::GameObject& holder = scene.CreateObject("pool");
    engine::GameObject* original = scene.Instantiate("Token", &holder);
    ASSERT_NE(original, nullptr);
    // Switched off, so that the last check can show the original was never handed out in place of
    // a copy.
    original->SetActive(false);
    auto& pool = holder.AddComponent<TokenPool>();
    Token* a = pool.GetInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(&a->GetGameObject(), original);  // a copy; the original stays where it is
    EXPECT_EQ(a->GetGameObject().TemplateName(), "Token");
    EXPECT_NE(pool.GetInstance(), a);
    EXPECT_FALSE(original->ActiveSelf());

    // A first child that is no pooled object, or one made by hand, gives nothing to copy.
    engine::Log::ClearCapture();
    engine::GameObject& bare = scene.CreateObject("bare");
    // The child has the right component, but no template name to make copies from.
    scene.CreateObject("by hand", &bare).AddComponent<Token>();
    EXPECT_EQ(bare.AddComponent<TokenPool>().GetInstance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("pool \"bare\": no template \"\""));
}

}  // namespace
