/*
 * Connects the CrossPromotionAdManager singleton to a fresh scene over a list file in a temporary
 * folder. A test calls Open with its entries, then either asks the manager directly or puts a card
 * under a canvas, and moves time on with Frames. Identifier requests are kept in a list until the
 * test answers them, and opened addresses are recorded. Open may be called again within a test: it
 * replaces the scene and the connection but keeps the requests and the readiness flag.
 */
#pragma once
// A scene with the cross-promotion manager connected over a list written by the test, an
// advertising-id source the test answers by hand, and a promotion card under a canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/folders.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/crosspromotion/cross_promotion_ad_manager.h"
#include "game/framework/crosspromotion/cross_promotion_ad_player.h"
#include "game/framework/crosspromotion/crosspromotion_setup.h"

namespace promotion_test {

using namespace VedazEvarav::CrossPromotion;

// One entry of a list file.
inline nlohmann::json App(const std::string& id, const std::string& clip = "rockethop", const std::string& click = "https://c.example/x",
                          const std::string& impression = "") {
    // The type is fixed to PlatformLinks, so the Android links filled in here are the ones used.
    // The default impression link is empty.
    return {{"AppTitleText", "Title of " + id},   {"AppIdentifier", id},        {"VideoClip", clip},
            {"TrackingType", "PlatformLinks"},    {"AndroidClickLink", click}, {"AndroidImpressionLink", impression}};
}

class PromotionScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // Log checks look at the captured text, so entries from earlier tests have to go first.
        engine::Log::ClearCapture();
        folder = *engine::MakeTemporaryFolder("wattway-promotion-");
    }
    void TearDown() override {
        // The connection ends while its scene still exists; only then are the scene, the manager
        // and the list's folder removed.
        CrossPromotionAdManager::Instance().Disconnect();
        scene.reset();
        CrossPromotionAdManager::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    // Connects the manager over `apps` with `seed`; the mediation is ready when `mediationReady`.
    void Open(const std::vector<nlohmann::json>& apps, std::uint64_t seed = 1, bool sendsRequests = true) {
        CrossPromotionAdManager::Instance().Disconnect();
        scene.reset();
        scene = std::make_unique<engine::Scene>(seed);
        app::AddEngineSystems(*scene);
        const std::filesystem::path list = folder / "list.json";
        // The unnamed stream closes with this statement, so the list is fully written before
        // Connect reads it.
        std::ofstream(list) << nlohmann::json{{"settings", apps}}.dump();
        CrossPromotionAdManager::Services services;
        // Read at each call, so a test can make the mediation ready after Open.
        services.isMediationReady = [this] { return mediationReady; };
        // Each callback is kept in order of arrival, so its index is the number of the request.
        services.requestAdvertisingId = [this](std::function<void(std::string)> done) { idRequests.push_back(std::move(done)); };
        services.listFile = list;
        // The scene and the manager get the same seed, so the starting app can be repeated.
        services.seed = seed;
        services.sendsRequests = sendsRequests;
        CrossPromotionAdManager::Instance().Connect(*scene, std::move(services));
    }
    CrossPromotionAdManager& M() { return CrossPromotionAdManager::Instance(); }

    // Needs an earlier Open, since the canvas is created in the current scene.
    CrossPromotionAdPlayer& Card() {
        engine::GameObject& ui = scene->CreateObject("UI");
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>();
        CrossPromotionAdPlayer& card = CrossPromotionAdPlayer::Create(ui, {0.5f, 0.5f}, {0, 0});
        // Set before a frame has run, so the card first plays when the test calls Play.
        card.playOnStart = false;
        return card;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Scene> scene;
    bool mediationReady = false;
    std::vector<std::function<void(std::string)>> idRequests;
    engine::RecordingUrlOpener urls;
    // Declared after `urls`, which it refers to: it is built later and destroyed first, so the
    // opener outlives its installation.
    engine::UrlOpener::Installation urlsInstalled{urls};
};

}  // namespace promotion_test
