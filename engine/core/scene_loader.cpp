/*
 * Keeps builder functions by name and runs them against the scene, at once or a few frames later.
 * Both kinds of load check the name first and end in Build, which in single mode clears the unkept
 * roots before the builder adds new ones. A background load is a shared operation object that a
 * step in the frame queue counts down, queuing itself again until the build is due.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

GameObject& RootOf(GameObject& object) {
    GameObject* o = &object;
    while (o->Parent()) o = o->Parent();
    return *o;
}

}  // namespace

SceneLoader& SceneLoader::Of(Scene& scene) {
    if (auto* loader = scene.GetSystem<SceneLoader>()) return *loader;
    return scene.AddSystem(std::make_unique<SceneLoader>(scene));
}

void SceneLoader::Register(std::string name, SceneBuilder build) {
    if (builders_.contains(name)) Log::Info("scene \"" + name + "\" registered again; the new builder replaces the old one");
    builders_[std::move(name)] = std::move(build);
}

bool SceneLoader::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneLoader::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : builders_) names.push_back(name);
    return names;
}

bool SceneLoader::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!Has(name)) {
        Log::Error(std::string(name) + " is not found");
        return false;
    }
    // The name is copied because the view may point into an object that the load destroys.
    Build(std::string(name), mode);
    return true;
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!Has(name)) {
        Log::Error(std::string(name) + " is not found");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    op->framesLeft_ = kBackgroundLoadFrames;
    // Queued now, the step runs in this frame's queue when asked for during updates and in the
    // next one otherwise; either way the build happens frames later, never inside this call.
    scene_.FrameQueue().Add([this, op] { StepBackgroundLoad(op); });
    return op;
}

void SceneLoader::StepBackgroundLoad(const std::shared_ptr<SceneLoadOperation>& op) {
    op->framesLeft_ -= 1;
    // With 3 frames the steps leave 2, 1 and 0: progress reads 0.33, then 0.67, and the third step
    // builds.
    if (op->framesLeft_ > 0) {
        op->progress_ = 1.0f - static_cast<float>(op->framesLeft_) / static_cast<float>(kBackgroundLoadFrames);
        scene_.FrameQueue().Add([this, op] { StepBackgroundLoad(op); });
        return;
    }
    // The builder may have been replaced meanwhile, never removed, so the name is still known.
    Build(op->sceneName_, op->mode_);
    // Set only after the builder returns, so a waiter that sees the load done finds the builder's
    // work finished.
    op->progress_ = 1.0f;
    op->done_ = true;
}

void SceneLoader::Build(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::erase_if(kept_, [](const Handle<GameObject>& h) { return !h; });
        // Handles are collected first because destroying a root changes the list being walked. A
        // destroy hook may also take another doomed root with it; its handle then reads none and
        // is skipped.
        std::vector<Handle<GameObject>> doomed;
        for (std::size_t i = 0; i < scene_.RootCount(); ++i) {
            GameObject& root = scene_.Root(i);
            if (!IsKeptOnLoad(root)) doomed.emplace_back(root);
        }
        for (auto& h : doomed) {
            if (GameObject* o = h.Get()) scene_.DestroyImmediate(*o);
        }
        // Set before the builder runs, so the builder already reads the new name; an additive load
        // leaves it alone.
        activeScene_ = name;
    }
    // Copied: a builder may register scenes.
    SceneBuilder build = builders_.find(name)->second;
    build(scene_);
}

void SceneLoader::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = RootOf(object);
    if (!IsKeptOnLoad(root)) kept_.emplace_back(root);
}

bool SceneLoader::IsKeptOnLoad(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    // A handle to a destroyed root reads null and so never matches.
    return std::any_of(kept_.begin(), kept_.end(), [&](const Handle<GameObject>& h) { return h.Get() == root; });
}

}  // namespace engine
