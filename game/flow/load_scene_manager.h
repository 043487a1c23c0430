#pragma once
// Switches scenes behind a full-screen colour fade. At most one fade runs at a time: a new fade
// stops the running one, whose end callback then never runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/image.h"
#include "game/kit/singleton_component.h"

class LoadSceneManager : public QuillonUtilities::SingletonComponent<LoadSceneManager> {
public:
    static constexpr std::string_view kTypeName = "LoadSceneManager";
    static constexpr engine::Color kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};

    // The full-screen image the fades colour; hidden while no fade shows.
    void SetPanel(engine::Image* panel) { panel_ = panel; }
    engine::Image* Panel() const { return panel_.Get(); }
    bool IsFading() const { return fadeCoroutine_.IsRunning(); }

    // At once. False (with "<name> is not found") for a scene the engine does not know.
    bool LoadScene(std::string_view name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // In the background; none (and the same log line) for an unknown scene.
    std::shared_ptr<const engine::SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                                     engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // Fades out to `fadeColor`, loads at once, fades in. False for a scene the engine does not know,
    // which is logged at the end of the fade-out; the screen then fades back.
    bool LoadScene(std::string_view name, engine::Color fadeColor, float duration = 1.0f);
    // Fades out, loads in the background reporting progress (0..1) to `loading` each frame, and
    // fades in when done. `finished` (may be none) is told whether the scene was loaded. An unknown
    // scene is logged and faded back from at the end of the fade-out, and `finished` gets false.
    void LoadSceneAsync(std::string_view name, engine::Color fadeColor, std::function<void(float)> loading,
                        float duration = 1.0f, std::function<void(bool)> finished = {});

    // From clear black to `fadeColor`, leaving the panel shown.
    void FadeOut(float duration, engine::Color fadeColor, std::function<void()> endCallback = {});
    // From `fadeColor` to clear black, hiding the panel at the end.
    void FadeIn(float duration, engine::Color fadeColor, std::function<void()> endCallback = {});

private:
    void StartFade(engine::Color from, engine::Color to, float duration, std::function<void()> endCallback, bool finishedPanelActive);
    static engine::Routine Fade(engine::Handle<LoadSceneManager> self, engine::Color from, engine::Color to, float duration,
                                std::function<void()> endCallback, bool finishedPanelActive);
    static engine::Routine ReportProgress(engine::Handle<LoadSceneManager> self, std::shared_ptr<const engine::SceneLoadOperation> op,
                                          engine::Color fadeColor, float duration, std::function<void(float)> loading,
                                          std::function<void(bool)> finished);
    void SetPanelColor(engine::Color color);
    void ShowPanel(bool shown);
    // Scene singletons marked to survive loads are kept before each load.
    void KeepMarkedSingletons();

    engine::Handle<engine::Image> panel_;
    engine::RoutineHandle fadeCoroutine_;
};
