/*
 * Loads scenes, either at once or hidden behind a full-screen fade. A faded load runs as a chain:
 * FadeOut darkens the screen, its end callback loads the scene, and FadeIn clears the screen
 * again. All fades go through StartFade, which allows one at a time and shares one panel and one
 * routine handle. Callbacks hold a handle to this object instead of a pointer, because a load can
 * destroy it midway.
 */
#include "game/flow/load_scene_manager.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/kit/vell_utilities.h"

// Must run before every load, since marks can be set at any time and the engine's loader knows
// only the objects it has been told to keep.
void LoadSceneManager::KeepMarkedSingletons() {
    engine::SceneLoader& loader = engine::SceneLoader::Of(GetScene());
    for (QuillonUtilities::SceneSingleton* singleton : GetScene().FindObjectsOfType<QuillonUtilities::SceneSingleton>(true)) {
        if (singleton->dontDestroyOnLoad) loader.DontDestroyOnLoad(singleton->GetGameObject());
    }
}

bool LoadSceneManager::LoadScene(std::string_view name, engine::LoadSceneMode mode) {
    KeepMarkedSingletons();
    return engine::SceneLoader::Of(GetScene()).LoadScene(name, mode);
}

std::shared_ptr<const engine::SceneLoadOperation> LoadSceneManager::LoadSceneAsync(std::string_view name, engine::LoadSceneMode mode) {
    KeepMarkedSingletons();
    return engine::SceneLoader::Of(GetScene()).LoadSceneAsync(name, mode);
}

// Returns at once, before the fade has begun: the result says only whether the name is registered,
// not that the scene has loaded.
bool LoadSceneManager::LoadScene(std::string_view name, engine::Color fadeColor, float duration) {
    const bool known = engine::SceneLoader::Of(GetScene()).Has(name);
    engine::Handle<LoadSceneManager> self(this);
    // The name is copied into a string because the view's text may be gone by the time the fade
    // ends.
    FadeOut(duration, fadeColor, [self, scene = std::string(name), fadeColor, duration] {
        // An unknown scene is logged here and the screen simply fades back.
        if (LoadSceneManager* manager = self.Get()) manager->LoadScene(scene);
        // This loader may have gone with the old scene; the new scene's own then fades in.
        LoadSceneManager* manager = self.Get() ? self.Get() : LoadSceneManager::Instance();
        if (manager) manager->FadeIn(duration, fadeColor);
    });
    return known;
}

// The load starts only when the screen is dark. finished gets false for an unknown scene and true
// after a completed load; with an unknown scene, loading is never called.
void LoadSceneManager::LoadSceneAsync(std::string_view name, engine::Color fadeColor, std::function<void(float)> loading,
                                      float duration, std::function<void(bool)> finished) {
    engine::Handle<LoadSceneManager> self(this);
    FadeOut(duration, fadeColor, [self, scene = std::string(name), fadeColor, duration, loading, finished] {
        LoadSceneManager* manager = self.Get();
        if (!manager) return;
        auto op = manager->LoadSceneAsync(scene);
        if (!op) {
            // Unknown scene (logged by the loader): bring the screen back rather than leave it dark.
            manager->FadeIn(duration, fadeColor);
            if (finished) finished(false);
            return;
        }
        manager->StartRoutine(ReportProgress(self, op, fadeColor, duration, loading, finished));
    });
}

// Takes its arguments by value because the coroutine goes on after the caller has returned, when
// references could dangle.
engine::Routine LoadSceneManager::ReportProgress(engine::Handle<LoadSceneManager> self, std::shared_ptr<const engine::SceneLoadOperation> op,
                                                 engine::Color fadeColor, float duration, std::function<void(float)> loading,
                                                 std::function<void(bool)> finished) {
    while (!op->IsDone()) {
        if (loading) loading(op->Progress());
        co_await engine::NextFrame();
    }
    // The loop reports only unfinished progress, so this call makes sure that a listener sees 1 at
    // the end, even when the operation was done from the start.
    if (loading) loading(1.0f);
    // The fade is only started here, so finished runs while the screen is still clearing.
    if (LoadSceneManager* manager = self.Get()) manager->FadeIn(duration, fadeColor);
    if (finished) finished(true);
}

void LoadSceneManager::FadeOut(float duration, engine::Color fadeColor, std::function<void()> endCallback) {
    // The panel stays on afterwards, so the screen remains covered while the callback loads the
    // scene.
    StartFade(kClearBlack, fadeColor, duration, std::move(endCallback), true);
}

void LoadSceneManager::FadeIn(float duration, engine::Color fadeColor, std::function<void()> endCallback) {
    StartFade(fadeColor, kClearBlack, duration, std::move(endCallback), false);
}

void LoadSceneManager::StartFade(engine::Color from, engine::Color to, float duration, std::function<void()> endCallback,
                                 bool finishedPanelActive) {
    // Two fades would fight over the panel's colour, so the running one is stopped. Its end
    // callback then never runs, and a load waiting for it does not happen.
    StopRoutine(fadeCoroutine_);
    fadeCoroutine_ = StartRoutine(Fade(engine::Handle<LoadSceneManager>(this), from, to, duration, std::move(endCallback), finishedPanelActive));
}

engine::Routine LoadSceneManager::Fade(engine::Handle<LoadSceneManager> self, engine::Color from, engine::Color to, float duration,
                                       std::function<void()> endCallback, bool finishedPanelActive) {
    // The colour is set before the panel is shown, so the panel never appears in the last fade's
    // colour.
    self->SetPanelColor(from);
    self->ShowPanel(true);
    // Named, not temporaries of the co_await: GCC 12 destroys those twice.
    engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(duration, [self, from, to](float progress) {
        // Blends all four channels: from alpha 0 to alpha 1, progress 0.25 gives alpha 0.25. The
        // clamp keeps the colour between the two ends.
        if (LoadSceneManager* manager = self.Get()) manager->SetPanelColor(glm::mix(from, to, std::clamp(progress, 0.0f, 1.0f)));
    }).Run();
    co_await std::move(lerp);
    LoadSceneManager* manager = self.Get();
    if (!manager) co_return;
    // Cleared before the callback, so that a fade started from there does not try to stop this
    // routine while it is still running.
    manager->fadeCoroutine_ = {};
    manager->ShowPanel(finishedPanelActive);
    // Last: the callback may start the next fade or load a scene.
    if (endCallback) endCallback();
}

// Without a panel this does nothing, but the fade still takes its time and calls its callback, so
// loads work without one.
void LoadSceneManager::SetPanelColor(engine::Color color) {
    if (engine::Image* panel = panel_.Get()) panel->SetColor(color);
}

void LoadSceneManager::ShowPanel(bool shown) {
    if (engine::Image* panel = panel_.Get()) panel->GetGameObject().SetActive(shown);
}
