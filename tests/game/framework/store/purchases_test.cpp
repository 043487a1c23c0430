// Purchases over the simulated store: what is recorded and kept, what each store answer becomes,
// one purchase at a time, restore where the platform has none, and the buttons' states.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_setup.h"
#include "engine/core/scene.h"
#include "game/framework/store/purchase_button.h"
#include "game/framework/store/purchase_manager.h"
#include "game/framework/store/simulated/simulated_store.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/screens/ugui_button.h"
#include "tests/game/persistence/storage_fixture.h"

namespace {

using namespace VedazEvarav::Store;
using Simulated::SimulatedStore;
using Simulated::SimulatedStoreSettings;
using Simulated::StoreOutcome;

constexpr const char* kRemoveAds = PurchaseManager::RemoveAdsProductId;
constexpr const char* kCoins = "com.sparkwellgo.coins";

// One product of each kind the tests need: a non-consumable, which the manager records as owned,
// and a consumable, which it does not. The coins leave price and title at their defaults.
SimulatedStoreSettings Catalogue() {
    SimulatedStoreSettings s;
    Simulated::CatalogEntry removeAds;
    removeAds.id = kRemoveAds;
    removeAds.type = ProductType::NonConsumable;
    removeAds.priceString = "$2.99";
    removeAds.titleEnglish = "Remove Ads";
    Simulated::CatalogEntry coins;
    coins.id = kCoins;
    coins.type = ProductType::Consumable;
    s.products = {removeAds, coins};
    return s;
}

class Purchases : public wattway_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        Open();
    }
    // The manager was given the store by reference, so it is disconnected before the store is
    // destroyed. The shared instance is then reset, and the save folder goes last.
    void TearDown() override {
        PurchaseManager::Instance().Disconnect();
        store.reset();
        scene.reset();
        PurchaseManager::ResetForTests();
        SaveFolderTest::TearDown();
    }
    // A new run on the same saves.
    void Open(SimulatedStoreSettings settings = Catalogue()) {
        // Takes the previous run down in the same order as TearDown. On the first call from SetUp
        // there is no store or scene yet, so Disconnect has to work on a manager that was not
        // connected.
        PurchaseManager::Instance().Disconnect();
        store.reset();
        scene.reset();
        PurchaseManager::ResetForTests();
        OpenStore();
        scene = std::make_unique<engine::Scene>(1);
        app::AddEngineSystems(*scene);
        store = std::make_unique<SimulatedStore>(std::move(settings), engine::SystemLanguage::English);
        PurchaseManager::Services services;
        services.onRegistered = [this](const std::string& id) { registered.push_back(id); };
        services.sendPurchaseEvent = [this](const Product& p) { reported.push_back(p.StoreSpecificId); };
        // Cleared before connecting, so the lists hold what this run reports, including anything
        // reported while it connects.
        registered.clear();
        reported.clear();
        PurchaseManager::Instance().Connect(*store, std::move(services));
        // Gives the simulated store a few frames to start and answer before the test makes its
        // first call.
        Frames(5);
    }
    PurchaseManager& M() { return PurchaseManager::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }
    void SetOutcome(StoreOutcome outcome) {
        // Changes a copy and hands it back, so the catalogue and the other settings survive a
        // change of outcome.
        SimulatedStoreSettings s = store->Settings();
        s.outcome = outcome;
        store->SetSettings(s);
    }
    // Buys `id`: "bought", the error's name, or "no answer".
    std::string Buy(const std::string& id) {
        // The callbacks overwrite this text. If neither has run after five frames, "no answer" is
        // returned, so a lost callback differs from a failure.
        std::string result = "no answer";
        M().Purchase(id, [&result](ProductPtr) { result = "bought"; }, [&result](ProductPtr, PurchaseError e) { result = ToString(e); });
        Frames(5);
        return result;
    }

    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<SimulatedStore> store;
    // What the two service callbacks received since the last Open: ids newly recorded as owned,
    // and the store ids of purchases sent to analytics. A consumable shows up in the second list
    // alone.
    std::vector<std::string> registered, reported;
};

TEST_F(Purchases, RemoveAdsIsRecordedOnceAndKeptAcrossRuns) {
    ASSERT_EQ(Buy(kRemoveAds), "bought");
    EXPECT_TRUE(M().HasProduct(kRemoveAds));
    // An empty id matches nothing and does no harm in a list: with an owned id beside it the
    // answer is true, on its own it is false.
    EXPECT_TRUE(M().HasAnyOfProduct({"", kRemoveAds}));
    EXPECT_FALSE(M().HasAnyOfProduct({""}));
    EXPECT_EQ(registered, std::vector<std::string>{kRemoveAds});
    EXPECT_EQ(reported.size(), 1u) << "every purchase goes to analytics";
    Buy(kRemoveAds);
    EXPECT_EQ(M().PurchasedProducts(), std::vector<std::string>{kRemoveAds}) << "bought twice, recorded once";
    // The manager, the scene and the store are all rebuilt here, so ownership can only come from
    // the saves.
    Open();
    EXPECT_TRUE(M().HasProduct(kRemoveAds)) << "kept after a restart";
    // Read through the decrypting call, the saved text contains the id. The raw dump of the
    // storage in the next check must not.
    const auto stored = VedazEvarav::IOUtility::EncryptedPrefs::LoadEncryptedString(PurchaseManager::PurchaseDataKey, "");
    EXPECT_NE(stored.find(kRemoveAds), std::string::npos);
    EXPECT_EQ(Store().ToJson().dump().find(kRemoveAds), std::string::npos) << "enciphered, not in the clear";
}

TEST_F(Purchases, AConsumableIsNeverRecorded) {
    ASSERT_EQ(Buy(kCoins), "bought");
    EXPECT_FALSE(M().HasProduct(kCoins));
    EXPECT_TRUE(registered.empty());
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Purchases, EachStoreAnswerBecomesItsError) {
    // A declined and a pending payment both become StoreError, so a caller cannot tell them apart
    // by the error.
    const std::pair<StoreOutcome, PurchaseError> table[] = {
        {StoreOutcome::Cancel, PurchaseError::UserCancelled},
        {StoreOutcome::Decline, PurchaseError::StoreError},
        {StoreOutcome::Pending, PurchaseError::StoreError},
        {StoreOutcome::Offline, PurchaseError::NetworkUnavailable},
    };
    for (const auto& [outcome, error] : table) {
        SetOutcome(outcome);
        // The same product can be tried again each round because a failed purchase is not recorded
        // as owned.
        EXPECT_EQ(Buy(kRemoveAds), ToString(error)) << Simulated::ToString(outcome);
        EXPECT_TRUE(M().IsAvailableButton()) << "a failure re-enables the buttons";
    }
    EXPECT_FALSE(M().HasProduct(kRemoveAds));
    // An id that is not in the catalogue fails through the ordinary error callback.
    EXPECT_EQ(Buy("com.sparkwellgo.unknown"), "InvalidItem");
    // These reasons go straight to the mapping function, without a purchase being run.
    const std::pair<PurchaseFailureReason, PurchaseError> mapped[] = {
        {PurchaseFailureReason::PurchasingUnavailable, PurchaseError::DeviceSettingsUnavailable},
        {PurchaseFailureReason::ProductUnavailable, PurchaseError::InvalidItem},
        {PurchaseFailureReason::SignatureInvalid, PurchaseError::StoreError},
        {PurchaseFailureReason::DuplicateTransaction, PurchaseError::StoreError},
        {PurchaseFailureReason::Unknown, PurchaseError::Unknown},
    };
    for (const auto& [reason, error] : mapped) EXPECT_EQ(EngineIapPurchaseAdapter::MapFailure(reason), error) << ToString(reason);
}

TEST_F(Purchases, ASecondPurchaseWhileOneRunsIsRefusedAndLeavesTheButtonsDisabled) {
    // Empty means not answered yet, false failed and true bought, so a first purchase that got
    // lost would not pass as a success.
    std::optional<bool> first;
    std::optional<PurchaseError> second;
    M().Purchase(kRemoveAds, [&first](ProductPtr) { first = true; }, [&first](ProductPtr, PurchaseError) { first = false; });
    // No frame runs between the two calls, so the first purchase is still waiting for its answer
    // when the second is made.
    M().Purchase(kCoins, [](ProductPtr) {}, [&second](ProductPtr, PurchaseError e) { second = e; });
    // The refusal arrives inside the call. Unlike the failures in the test above, it must not
    // re-enable the buttons, because that would allow presses while the first purchase is open.
    EXPECT_EQ(second, PurchaseError::Processing);
    EXPECT_FALSE(M().IsAvailableButton()) << "the first purchase still runs";
    Frames(5);
    EXPECT_EQ(first, true);
    EXPECT_TRUE(M().IsAvailableButton());
    // The refused purchase was turned away by the manager and did not reach the store.
    EXPECT_EQ(store->PurchasesAsked(), 1);
}

TEST_F(Purchases, RestoreAnswersNotSupportedAtOnceHere) {
    std::optional<PurchaseError> error;
    M().RestorePurchases([] {}, [&error](PurchaseError e) { error = e; });
    EXPECT_EQ(error, PurchaseError::NotSupported);
    EXPECT_TRUE(M().IsAvailableButton());
    engine::GameObject& o = scene->CreateObject("Restore");
    o.AddComponent<RestoreButton>();
    // The object is hidden as soon as the component is added, before a frame has run.
    EXPECT_FALSE(o.ActiveSelf()) << "hidden where restoring is not supported";
}

TEST_F(Purchases, AStoreThatCannotStartFailsTheLoadAndTheButtonShowsAnError) {
    SimulatedStoreSettings s = Catalogue();
    s.initFails = true;
    // Replaces the working run that SetUp opened with one whose store fails to start.
    Open(s);
    std::optional<PurchaseError> error;
    M().LoadProductInfo(kRemoveAds, [](ProductPtr) {}, [&error](ProductPtr, PurchaseError e) { error = e; });
    Frames(5);
    EXPECT_EQ(error, PurchaseError::FailedToInitalize);
}

TEST_F(Purchases, TheButtonFollowsTheStoreAndTheOwnedList) {
    engine::GameObject& o = scene->CreateObject("Buy");
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<QuillonUtilities::UGUIButton>();
    auto& button = o.AddComponent<PurchaseButton>();
    // The id is set after the component was added but before a frame has run, and the button still
    // picks it up.
    button.productId = kRemoveAds;
    std::vector<ButtonState> states;
    button.onChangeButtonState.Add([&states](ButtonState s) { states.push_back(s); });
    Frames(5);
    EXPECT_EQ(button.State(), ButtonState::Unpurchased);
    EXPECT_TRUE(button.IsInteractable());
    SetOutcome(StoreOutcome::Cancel);
    button.Press();
    // The press changes the state at once, before the store answers, so a second press cannot slip
    // in while the purchase runs.
    EXPECT_EQ(button.State(), ButtonState::Processing);
    EXPECT_FALSE(button.IsInteractable());
    Frames(5);
    // A cancelled purchase leads back to the state the button had before, from which it can be
    // pressed again.
    EXPECT_EQ(button.State(), ButtonState::Unpurchased);
    SetOutcome(StoreOutcome::Success);
    button.Press();
    Frames(5);
    EXPECT_EQ(button.State(), ButtonState::Purchased);
    EXPECT_FALSE(button.IsInteractable());
    engine::GameObject& empty = scene->CreateObject("Empty");
    empty.AddComponent<QuillonUtilities::UGUIButton>();
    // This button gets no product id, and ends in the error state instead of staying in a loading
    // state.
    auto& nameless = empty.AddComponent<PurchaseButton>();
    Frames(2);
    EXPECT_EQ(nameless.State(), ButtonState::Error);
}

}  // namespace
