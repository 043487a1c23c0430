/*
 * Wires one data manager to one presenter, and that presenter to a coin pool and two labels, so a
 * test can call either end and read the outcome from the labels, the pool or the store. The store
 * is declared and installed ahead of the scene, so it is in place while components are built and
 * still there when the scene is destroyed. The constructor fills in every reference by hand and
 * ends with one frame; after that, time moves only when a test calls Run or steps the scene
 * itself.
 */
#pragma once
// A canvas with the coin side of the user data: a presenter with a pool of coin images, two coin
// labels and a counter to fly to, over a fresh preference store; stepped frame by frame.
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/economy/coin_presenter.h"
#include "game/economy/current_coin_text.h"
#include "game/economy/my_user_data_manager.h"

namespace economy_test {

struct CoinScene {
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation{store};
    engine::Scene scene{3};
    CoinPresenter* presenter = nullptr;
    MyUserDataManager* data = nullptr;
    QuillonUtilities::ObjectPool<QuillonUtilities::UGUIImage>* pool = nullptr;
    CurrentCoinText* labels[2] = {nullptr, nullptr};

    explicit CoinScene(int storedCoins = 0) {
        engine::Log::SetEchoToStderr(false);
        // Has to happen before the manager is added below, because the labels show the stored
        // number after the first frame. Zero leaves the key absent instead of storing a 0.
        if (storedCoins) store.SetInt("CoinNum", storedCoins);
        scene.MakeActive();
        // The pool is told only the name "CoinImage", so the template behind it must carry the
        // UGUIImage component that the pool hands out.
        scene.Templates().Register("CoinImage", [](engine::GameObject& o) {
            o.AddComponent<engine::RectTransform>().SetSizeDelta({60, 60});
            o.AddComponent<engine::Image>();
            o.AddComponent<QuillonUtilities::UGUIImage>();
        });
        engine::GameObject& ui = scene.CreateObject("UI");
        ui.SetTag("GameController");
        ui.AddComponent<engine::Canvas>();
        engine::GameObject& counter = engine::CreateUiObject(scene, "Counter", &ui, {0, 0}, {900, 1800}, {200, 80});
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& label = engine::CreateUiObject(scene, "Label" + std::to_string(i), &counter);
            label.AddComponent<engine::Text>();
            labels[i] = &label.AddComponent<CurrentCoinText>();
        }
        engine::GameObject& presenterObject = engine::CreateUiObject(scene, "CoinPresenter", &ui, {0, 0}, {540, 960}, {10, 10});
        presenter = &presenterObject.AddComponent<CoinPresenter>();
        engine::GameObject& poolObject = engine::CreateUiObject(scene, "CoinPool", &ui);
        pool = &poolObject.AddComponent<QuillonUtilities::ObjectPool<QuillonUtilities::UGUIImage>>();
        pool->SetOriginal("CoinImage");
        presenter->imagePool = pool;
        presenter->coinNumTextPos = counter.GetComponent<engine::RectTransform>();
        presenter->coinNumTexts = {labels[0], labels[1]};
        data = &ui.AddComponent<MyUserDataManager>();
        data->coinPresenter = presenter;
        scene.RunFrame();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame();
    }
    // The constructor has already run a frame, so callers keep a starting value and subtract it.
    std::int64_t Frame() const { return scene.Time().frameCount; }
    // Counts only images in use, so the number falls again as they return to the pool.
    int Flying() const { return static_cast<int>(pool->ActiveInstanceList().size()); }
    std::string Label(int i = 0) const { return labels[i]->GetText(); }
};

}  // namespace economy_test
