// Pickups on a stage built from the game's templates, with the coin side of the user data: what
// takes a coin and what does not, a coin paid once, a coin stage cleared by its coins, the coin
// magnet's reach, and treasure boxes that pay exactly once whatever happens during their flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preference_store.h"
#include "game/economy/skin_data_manager.h"
#include "game/services/game_session.h"
#include "game/pickups/magnet_coin_getter.h"
#include "game/pickups/skin_treasure_box.h"
#include "game/pickups/stage_object_coin.h"
#include "game/pickups/treasure_box.h"
#include "game/power/game_layers.h"
#include "game/power/plug.h"
#include "game/stage/stage_instance.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"
#include "tests/game/economy/coin_scene.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

// Runs coins, the coin magnet and treasure boxes through real stage builds and physics steps, and
// judges them mostly by the change in the stored coin count. SetUp fills the scene with the game's
// templates and makes the root; Build then turns a StageData into a live stage under that root, so
// it depends on both. Tests find devices and coins by their index in the data lists, raise plug
// events by hand, step Frames and compare Coins(). The skin box tests add a skin table and a
// running session on top of the same scene.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        game_layers::NameGameLayers(coins.scene.Layers());
        catalog = std::make_shared<const StageTemplateCatalog>(BuildTemplateCatalog());
        catalog->RegisterInto(coins.scene);
        root = &coins.scene.CreateObject("StageRoot");
    }

    // Takes over the data and overwrites its id, whatever the caller set. One frame runs before it
    // returns, so tests start from a stage that has already been stepped once.
    StageInstance& Build(std::shared_ptr<StageData> data) {
        data->id = "pickups";
        StageBuildHooks hooks;
        // The hooks hold a raw pointer, so the fixture's shared pointer has to keep the catalog
        // alive while a stage is in use.
        hooks.catalog = catalog.get();
        StageInstance& stage = StageInstance::Init(std::move(data), *root, hooks);
        Frames(1);
        return stage;
    }
    static OtherObjectData Coin(glm::vec3 at) {
        OtherObjectData d;
        d.Obj = "Coin";
        d.Pos = at;
        return d;
    }
    // The index is the coin's place in otherObjectData. An index past the end throws from at(),
    // but the component is dereferenced unchecked, so the object there must be a coin.
    static StageObjectCoin& CoinOf(StageInstance& stage, std::size_t i) { return *stage.OtherObjects().at(i)->GetGameObject().GetComponent<StageObjectCoin>(); }
    template <class T>
    static T& DeviceOf(StageInstance& stage, std::size_t i) { return *dynamic_cast<T*>(stage.objects().at(i).Get()); }
    // Raises the plug's event directly: no plug is dragged and no socket takes part, so the device
    // reacts inside this call, before any frame runs.
    static void Connect(NoBatteryObject& device) { device.GetPlug()->OnConnected.Raise(); }
    static void Disconnect(NoBatteryObject& device) { device.GetPlug()->OnDisconnected.Raise(); }

    // A body tagged `tag` that the test moves about.
    engine::GameObject& Mover(const std::string& tag, glm::vec3 at, bool kinematic) {
        engine::GameObject& o = coins.scene.CreateObject("Mover", root);
        // An empty tag leaves the object with the tag it was created with.
        if (!tag.empty()) o.SetTag(tag);
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetKinematic(kinematic);
        // Without gravity a mover that is not kinematic keeps its height until the test gives it a
        // velocity.
        body.SetUseGravity(false);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        o.GetTransform().SetPosition(at);
        return o;
    }
    void Frames(int n) { coins.Run(n); }
    int Coins() { return coins.data->CurrentCoinNum(); }

    economy_test::CoinScene coins;
    std::shared_ptr<const StageTemplateCatalog> catalog;
    engine::GameObject* root = nullptr;
};

struct ContactCase {
    const char* name;
    std::string_view tag;
    bool throughTrigger;  // the mover enters the coin's trigger; else it runs into a solid coin
    bool taken;
};

TEST_F(PickupTest, WhatTakesACoin) {
    // Each tag is paired with a route because the answer depends on both: a bullet takes a coin
    // through the trigger but not by running into it, a moving object does either way, and a plug
    // in the trigger takes nothing.
    const ContactCase cases[] = {
        {"a bullet in the trigger", TagName::Bullet, true, true},
        {"a moving object in the trigger", TagName::MovementObj, true, true},
        {"a plug in the trigger", TagName::Plug, true, false},
        {"a bullet running into the coin", TagName::Bullet, false, false},
        {"a moving object running into the coin", TagName::MovementObj, false, true},
    };
    engine::PhysicsWorld::Of(coins.scene).SetGravity({0, 0, 0});
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The coin count carries over from case to case, so each one measures its own gain.
        const int before = Coins();
        engine::GameObject& holder = coins.scene.CreateObject("CoinHolder", root);
        StageObjectCoin* coin = nullptr;
        if (c.throughTrigger) {
            coin = coins.scene.Instantiate("Coin", &holder)->GetComponent<StageObjectCoin>();
        } else {
            // A coin with a solid body and no trigger: only a collision can reach it.
            engine::GameObject& solid = coins.scene.CreateObject("SolidCoin", &holder);
            // Kinematic, so the hit cannot knock the coin away. The box is 1.8 high and centred at
            // 0.9, which puts it between heights 0 and 1.8, with the mover's path at 0.9 through
            // its middle.
            solid.AddComponent<engine::RigidBody>().SetKinematic(true);
            solid.AddComponent<engine::BoxCollider>().SetSize({1.2f, 1.8f, 0.4f});
            solid.GetTransform().SetPosition({0, 0.9f, 0});
            coin = &solid.AddComponent<StageObjectCoin>();
        }
        // The mover starts clear of the coin: with radius 0.4 at z -3 its front is at -2.6, while
        // the solid coin's near face is at -0.2. It is kinematic when the test places it by hand,
        // and dynamic when its velocity has to carry it into the kinematic coin.
        engine::GameObject& mover = Mover(std::string(c.tag), {0, 0.9f, -3}, c.throughTrigger);
        Frames(1);
        if (c.throughTrigger) {
            mover.GetTransform().SetPosition({0, 0.9f, 0});
        } else {
            // The gap of 2.4 units takes 0.2 s at this speed.
            mover.GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 12});
        }
        // Refused movers get the same thirty frames as accepted ones, so a late pickup would still
        // show.
        Frames(30);
        // A taken coin's component must outlive the pickup, since its state is read here
        // afterwards.
        EXPECT_EQ(coin->IsGet(), c.taken);
        EXPECT_EQ(Coins() - before, c.taken ? StageObjectCoin::kCoins : 0);
        // Every case uses the same spot, so a mover left behind would touch the next case's coin.
        coins.scene.DestroyImmediate(mover);
        coins.scene.DestroyImmediate(holder);
        Frames(1);
    }
}

TEST_F(PickupTest, ACoinReachedTwiceInOneStepPaysOnce) {
    auto data = std::make_shared<StageData>();
    data->otherObjectData = {Coin({0, 0, 0})};
    StageInstance& stage = Build(data);
    // Both movers begin 3 units out on opposite sides and spend a frame there, so neither touches
    // the coin before the step under test.
    engine::GameObject& a = Mover(std::string(TagName::MovementObj), {-3, 0.9f, 0}, true);
    engine::GameObject& b = Mover(std::string(TagName::Bullet), {3, 0.9f, 0}, true);
    Frames(1);
    // Both are moved before the next step runs. With radius 0.4 they span x -0.6 to 0.2 and -0.2
    // to 0.6, so both cover the coin's middle at once.
    a.GetTransform().SetPosition({-0.2f, 0.9f, 0});
    b.GetTransform().SetPosition({0.2f, 0.9f, 0});
    Frames(2);
    EXPECT_TRUE(CoinOf(stage, 0).IsGet());
    // And the laser's beam, or anything else, finds it taken.
    CoinOf(stage, 0).GetCoin();
    EXPECT_EQ(Coins(), StageObjectCoin::kCoins);
}

TEST_F(PickupTest, ACoinStageIsClearedByItsCoinsWithNoDevicePowered) {
    auto data = std::make_shared<StageData>();
    data->IsCoinStage = true;
    // The phone is there to be left unpowered: without a device the test could not show that a
    // coin stage ignores it.
    data->objectData = {Device("Phone", {-3, 0, -3}, {0, 0.5f, -4})};
    data->otherObjectData = {Coin({-2, 0, 2}), Coin({2, 0, 2})};
    StageInstance& stage = Build(data);
    ASSERT_EQ(stage.coins().size(), 2u);
    EXPECT_FALSE(stage.IsClear());
    // Calls the pickup directly, with no mover or physics. One coin of two must leave the stage
    // uncleared; the second clears it within the call, before another frame.
    CoinOf(stage, 0).GetCoin();
    EXPECT_FALSE(stage.IsClear());
    CoinOf(stage, 1).GetCoin();
    EXPECT_TRUE(stage.IsClear());
    EXPECT_FALSE(stage.objects()[0]->IsConnecting());
    EXPECT_EQ(Coins(), 2 * StageObjectCoin::kCoins);
}

TEST_F(PickupTest, TheCoinMagnetPullsOnlyTheCoinsInsideItsReach) {
    auto data = std::make_shared<StageData>();
    // The magnet stands at z -10, so the coins lie 18 ahead, 32 ahead, 6 behind, and 10 ahead but
    // 6 to the side. The forward reach is thereby held between 18 and 32 units.
    data->objectData = {Device("CoinMagnet", {0, 0, -10}, {3, 0.5f, -12})};
    // Ahead within reach; ahead past it; behind; off to the side.
    data->otherObjectData = {Coin({0, 0, 8}), Coin({0, 0, 22}), Coin({0, 0, -16}), Coin({6, 0, 0})};
    StageInstance& stage = Build(data);
    auto& magnet = DeviceOf<MagnetCoinGetter>(stage, 0);
    EXPECT_TRUE(magnet.IsConnecting());  // never holds up the stage
    std::vector<glm::vec3> start;
    for (std::size_t i = 0; i < 4; ++i) start.push_back(CoinOf(stage, i).GetTransform().Position());
    Frames(30);
    // Exact equality is intended: an unpowered magnet must not move the coin at all, even
    // slightly.
    EXPECT_EQ(CoinOf(stage, 0).GetTransform().Position(), start[0]);  // nothing without power
    Connect(magnet);
    Frames(90);
    EXPECT_TRUE(CoinOf(stage, 0).IsGet());
    // The other three must be exactly where they started, so a weak pull outside the reach fails
    // too, not just a pickup.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(CoinOf(stage, i).IsGet()) << i;
        EXPECT_EQ(CoinOf(stage, i).GetTransform().Position(), start[i]) << i;
    }
    EXPECT_EQ(Coins(), StageObjectCoin::kCoins);
}

TEST_F(PickupTest, TheCoinMagnetLetsGoWhenUnplugged) {
    auto data = std::make_shared<StageData>();
    data->objectData = {Device("CoinMagnet", {0, 0, -10}, {3, 0.5f, -12})};
    // 25 units ahead of the magnet, so the coin has a long way to travel when the plug is pulled
    // after ten frames.
    data->otherObjectData = {Coin({0, 0, 15})};
    StageInstance& stage = Build(data);
    auto& magnet = DeviceOf<MagnetCoinGetter>(stage, 0);
    Connect(magnet);
    Frames(10);
    Disconnect(magnet);
    // The flag must drop inside the disconnect call itself, before another frame.
    EXPECT_FALSE(magnet.IsPulling());
    Frames(1);  // the last frame's pull is still applied in this step
    const glm::vec3 speed = CoinOf(stage, 0).GetGameObject().GetComponent<engine::RigidBody>()->Velocity();
    // Ten frames give a pull that was still active time to add speed; the small tolerance below
    // covers rounding alone.
    Frames(10);
    // No more pull: it drifts on no faster than it was going.
    EXPECT_LE(glm::length(CoinOf(stage, 0).GetGameObject().GetComponent<engine::RigidBody>()->Velocity()), glm::length(speed) + 1e-3f);
}

enum class MidFlight { Nothing, Unplugged, StageDestroyed, PluggedAgain };

TEST_F(PickupTest, ATreasureBoxPaysAHundredExactlyOnce) {
    // All four rounds share one root and one coin count, so each records its starting count and
    // clears the stage at its end.
    for (MidFlight what : {MidFlight::Nothing, MidFlight::Unplugged, MidFlight::StageDestroyed, MidFlight::PluggedAgain}) {
        SCOPED_TRACE(static_cast<int>(what));
        const int before = Coins();
        auto data = std::make_shared<StageData>();
        data->objectData = {Device("TreasureBox", {0, 0, 0}, {2, 0.5f, -2})};
        StageInstance& stage = Build(data);
        // A handle turns false once its box is destroyed, which the destroyed round checks; a
        // plain reference would dangle there.
        engine::Handle<TreasureBox> box(DeviceOf<TreasureBox>(stage, 0));
        EXPECT_FALSE(box->IsConnecting());
        Connect(*box);
        EXPECT_TRUE(box->IsOpen());
        EXPECT_EQ(Coins() - before, TreasureBox::kCoins);  // stored as the flight starts
        Frames(20);
        EXPECT_FALSE(box->IsConnecting());  // still flying
        if (what == MidFlight::Unplugged) Disconnect(*box);
        // Both events come with no frame between them, and the second connect must neither pay
        // again nor stop the flight from finishing.
        if (what == MidFlight::PluggedAgain) {
            Disconnect(*box);
            Connect(*box);
        }
        if (what == MidFlight::StageDestroyed) StageInstance::CleanStage(*root);
        Frames(120);
        // The payment was stored at the plug-in, so neither finishing the flight nor destroying
        // the stage may add to it or take it back.
        EXPECT_EQ(Coins() - before, TreasureBox::kCoins);
        if (what == MidFlight::StageDestroyed) {
            EXPECT_FALSE(box);
        } else {
            // This holds for the unplugged round as well: once its flight ends, the box counts as
            // connected without its plug, and the stage clears. The stage reference is used in
            // this branch alone, because the other round has destroyed it.
            EXPECT_TRUE(box->IsConnecting());
            EXPECT_TRUE(stage.IsClear());
        }
        StageInstance::CleanStage(*root);
        Frames(1);
    }
}

// The running game as a skin box sees it: the skin it offers, and the phone-skin window's event.
class SkinBoxSession final : public engine::Component, public flow::IGameSession {
public:
    // Waking makes this component the running session, which is how a box's offer and its event
    // subscription arrive here.
    void Awake() override { SetRunning(this, *this); }
    void OnGameOver() override {}
    void StageSkipForVideo(std::function<void()>) override {}
    flow::IAdPolicy* AdPolicy() const override { return nullptr; }
    flow::IChallengeMode* ChallengeMode() const override { return nullptr; }
    flow::IStageClearScreen* StageClearScreen() const override { return nullptr; }
    int CurrentLevel() const override { return 1; }
    bool IsBossLevel() const override { return false; }
    bool UsesLevelSystem() const override { return true; }
    bool PansToTheNextStage() const override { return false; }
    bool ShowsAdsBeforeCameraPan() const override { return false; }
    CameraSettings* CameraController() const override { return nullptr; }
    // Keeps the latest offer. A null value afterwards means no skin was offered, which the
    // all-owned test relies on.
    void OfferStageSkin(std::shared_ptr<const SkinInfo> skin) override { offered = std::move(skin); }
    QuillonUtilities::GameEvent<>* PhoneSkinWindowOpened() override { return &phoneSkinWindowOpened; }

    std::shared_ptr<const SkinInfo> offered;
    QuillonUtilities::GameEvent<> phoneSkinWindowOpened;
};

class SkinBoxTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        // The model's rigid body also serves as a marker: counting the bodies under a box counts
        // its skin models.
        coins.scene.Templates().Register("TestPhoneSkin", [](engine::GameObject& o) { o.AddComponent<engine::RigidBody>().SetKinematic(true); });
        engine::GameObject& holder = coins.scene.CreateObject("SkinDataManager");
        holder.SetTag("GameController");
        // The manager is added while its object is inactive, so the skin table is in place before
        // reactivation wakes it.
        holder.SetActive(false);
        skins = &holder.AddComponent<Cordane::SkinDataManager>();
        SkinTable phones;
        phones.skinGroup = SkinGroup::Phone;
        // Three phone skins, ids 0 to 2, share one model. Skin 0 is already owned, which leaves 1
        // and 2 to be revealed.
        for (int id = 0; id < 3; ++id) phones.skinList.push_back({id, {"TestPhoneSkin"}, "", ""});
        skins->skinTableList = {phones};
        holder.SetActive(true);
        session = &coins.scene.CreateObject("Game").AddComponent<SkinBoxSession>();
    }
    SkinTreasureBox& BuildBox() {
        auto data = std::make_shared<StageData>();
        data->IsSkinTreasureBoxStage = true;
        data->objectData = {Device("SkinTreasureBox", {0, 0, 0}, {2, 0.5f, -2})};
        return DeviceOf<SkinTreasureBox>(Build(data), 0);
    }
    Cordane::SkinDataManager* skins = nullptr;
    SkinBoxSession* session = nullptr;
};

TEST_F(SkinBoxTest, PluggedTwiceItOpensOnceAndRevealsALockedPhoneSkin) {
    SkinTreasureBox& box = BuildBox();
    Connect(box);
    Frames(12);  // shaking
    Disconnect(box);
    Connect(box);
    // By now 36 frames have passed since the first plug-in, but 24 since the second.
    Frames(24);  // opened at 0.55 s
    EXPECT_TRUE(box.IsOpen());
    ASSERT_NE(box.RevealedSkin(), nullptr);
    // Compares pointers: the session must hold the very skin object the box revealed, not an equal
    // one.
    EXPECT_EQ(session->offered, box.RevealedSkin());  // offered after the stage
    const int revealed = box.RevealedSkin()->id;
    EXPECT_NE(revealed, 0);  // skin 0 is owned from the start
    // Two skins were locked, so a box that drew again on this third plug-in could show a different
    // id.
    Connect(box);
    EXPECT_EQ(box.RevealedSkin()->id, revealed);
    // Open is not yet connected: the stage has to wait until the skin has finished rising.
    EXPECT_FALSE(box.IsConnecting());
    Frames(80);  // the skin has risen
    EXPECT_TRUE(box.IsConnecting());
    ASSERT_NE(box.SkinModel(), nullptr);
    EXPECT_GT(box.SkinModel()->GetTransform().LocalPosition().y, 5.0f);
    EXPECT_EQ(root->GetComponentsInChildren<SkinTreasureBox>().size(), 1u);
    EXPECT_EQ(box.GetGameObject().GetComponentsInChildren<engine::RigidBody>().size(), 1u);  // one skin model
    // A revealed skin replaces the coin payment.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(SkinBoxTest, TheSkinHidesWhenThePhoneSkinWindowOpensAndAGoneBoxHearsNothing) {
    SkinTreasureBox& box = BuildBox();
    Connect(box);
    Frames(120);
    ASSERT_NE(box.SkinModel(), nullptr);
    // One subscription exactly, so one Raise reaches the box once.
    EXPECT_EQ(session->phoneSkinWindowOpened.Count(), 1u);
    session->phoneSkinWindowOpened.Raise();
    // The model is hidden, not destroyed, so its pointer can still be read here.
    EXPECT_FALSE(box.SkinModel()->ActiveSelf());
    StageInstance::CleanStage(*root);
    Frames(1);
    // Destroying the box must remove its listener. Otherwise the Raise below would call into an
    // object that is gone.
    EXPECT_EQ(session->phoneSkinWindowOpened.Count(), 0u);
    session->phoneSkinWindowOpened.Raise();
}

TEST_F(SkinBoxTest, WithEveryPhoneSkinOwnedItPaysCoins) {
    // Has to come before the box is opened. With skin 0 owned from the start, unlocking 1 and 2
    // completes the set of three.
    for (int id = 1; id < 3; ++id) skins->Unlock(SkinGroup::Phone, id);
    SkinTreasureBox& box = BuildBox();
    Connect(box);
    Frames(40);
    EXPECT_EQ(box.RevealedSkin(), nullptr);
    EXPECT_EQ(session->offered, nullptr);
    EXPECT_EQ(Coins(), TreasureBox::kCoins);
    Frames(120);
    EXPECT_TRUE(box.IsConnecting());
    // The same total after 120 more frames shows that the end of the animation does not pay a
    // second time.
    EXPECT_EQ(Coins(), TreasureBox::kCoins);
}

}  // namespace
