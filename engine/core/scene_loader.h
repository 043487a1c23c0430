#pragma once
// Scenes by name. The engine has one Scene object; a "scene" is a registered function that builds
// its objects. Loading a scene in single mode destroys every root object that was not kept with
// DontDestroyOnLoad and then builds the named scene; additive mode only builds. A background load
// finishes on a later frame (kBackgroundLoadFrames after the request, in the frame queue), so the
// caller can show progress meanwhile.
//
//   auto& loader = engine::SceneLoader::Of(scene);
//   loader.Register("Main", [](engine::Scene& s) { s.CreateObject("GameController"); });
//   loader.LoadScene("Main");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// The state of one background load, shared between the loader and whoever waits on it.
class SceneLoadOperation {
public:
    const std::string& SceneName() const { return sceneName_; }
    // 0 when requested, rising each frame, 1 once the scene is built.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

private:
    friend class SceneLoader;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int framesLeft_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneLoader final : public SceneSystem {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    static constexpr int kBackgroundLoadFrames = 3;

    explicit SceneLoader(Scene& scene) : scene_(scene) {}

    // The scene's loader, added on first use.
    static SceneLoader& Of(Scene& scene);

    // Registering a name again replaces the earlier builder (and logs it).
    void Register(std::string name, SceneBuilder build);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The scene last loaded in single mode; empty before the first load.
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Loads at once. An unknown name logs "<name> is not found", changes nothing and returns false.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a background load; none (and the same log line) for an unknown name.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode = LoadSceneMode::Single);

    // Keeps the object's root (the object itself when it is a root) through single-mode loads.
    void DontDestroyOnLoad(GameObject& object);
    bool IsKeptOnLoad(const GameObject& object) const;

private:
    void Build(const std::string& name, LoadSceneMode mode);
    void StepBackgroundLoad(const std::shared_ptr<SceneLoadOperation>& op);

    Scene& scene_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<Handle<GameObject>> kept_;
    std::string activeScene_;
};

}  // namespace engine
