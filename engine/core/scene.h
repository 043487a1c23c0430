#pragma once
// The scene: the object tree, its clocks, random source, layers, templates, routines, the
// main-thread queues and the engine systems, stepped one frame at a time in this fixed order:
//
//   1. physics step (skipped while the time scale is 0): Start for new components, FixedUpdate,
//      each system's PhysicsStep (bodies move, contact and trigger events), the physics queue;
//   2. input: each system's SampleInput;
//   3. Start for new components, Update, the frame queue;
//   4. routines whose wait is over resume;
//   5. LateUpdate, the after-update queue;
//   6. visibility: each system's ProbeVisibility;
//   7. drawing: each system's Draw;
//   8. end-of-frame routines resume; objects destroyed "at the end of the frame" go, and the
//      memory of everything destroyed this frame is released.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/action_queue.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layer_table.h"
#include "engine/core/random_source.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_system.h"
#include "engine/core/template_registry.h"

namespace engine {

enum class FramePhase { Physics = 1, Input, Update, Routines, LateUpdate, Visibility, Draw, EndOfFrame };

class Scene {
public:
    explicit Scene(std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that scene singletons are looked up in. The newest scene becomes active when
    // created; a destroyed active scene leaves none.
    static Scene* Active();
    void MakeActive();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes an object from a registered template under `parent`; components of the whole new
    // tree wake (Awake, OnEnable) only after the template has run. Logs and returns none for an
    // unknown name.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

    // Destroyed at once: hooks run now and handles read none from now on.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Destroyed at the end of this frame (phase 8).
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    std::size_t RootCount() const { return roots_.size(); }
    GameObject& Root(std::size_t index) const { return *roots_.at(index); }
    // Active objects with this tag, depth-first from the roots in order.
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // First active object of this name, depth-first; a path "a/b" starts from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = SearchForType<T>(includeInactive);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = SearchForType<T>(includeInactive);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }

    // Runs one frame. `unscaledDelta` is the real time since the last frame (1/60 headless).
    void RunFrame(double unscaledDelta = FrameTime::kFrameSeconds);
    // Observers of each phase's end; tests use it to check the order.
    void SetPhaseObserver(std::function<void(FramePhase)> observer) { phaseObserver_ = std::move(observer); }

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    RandomSource& Random() { return random_; }
    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }
    TemplateRegistry& Templates() { return templates_; }
    RoutineScheduler& Routines() { return routines_; }

    // The main-thread queues: run each physics step, after each frame's updates, after late updates.
    ActionQueue& PhysicsQueue() { return physicsQueue_; }
    ActionQueue& FrameQueue() { return frameQueue_; }
    ActionQueue& AfterUpdateQueue() { return afterUpdateQueue_; }

    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        systems_.push_back({std::type_index(typeid(S)), std::move(system)});
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (const auto& e : systems_) {
            if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
        }
        for (const auto& e : systems_) {
            if (auto* s = dynamic_cast<S*>(e.system.get())) return s;
        }
        return nullptr;
    }

    std::size_t LiveComponentCount() const;

    // Counts every change to what the scene searches find: objects and components made or
    // destroyed, activation, parents, sibling order and tags. Searches are remembered until it moves.
    std::uint64_t StructureChanges() const { return structureChanges_; }

    // Counts every change of any local pose in the scene (and re-parenting): a world pose derived
    // when it read the same number is still current, whatever its parents.
    const std::uint64_t& PoseChanges() const { return poseChanges_; }
    void CountPoseChange() { ++poseChanges_; }

    // Changes to what the interface's layout reads besides the structure: rectangles, opacity
    // groups, layout settings, components switched on or off. A canvas lays out again only when
    // this or the structure count has moved.
    std::uint64_t LayoutChanges() const { return layoutChanges_; }
    void CountLayoutChange() { ++layoutChanges_; }

private:
    friend class GameObject;
    friend class Component;

    // A remembered search: what it found (as void* of the searched type) and when.
    struct SearchMemo {
        std::uint64_t changes = 0;
        bool valid = false;
        std::vector<void*> found;
    };
    template <class T>
    const std::vector<void*>& SearchForType(bool includeInactive) const {
        SearchMemo& memo = typeSearches_[{std::type_index(typeid(T)), includeInactive}];
        if (memo.valid && memo.changes == structureChanges_) return memo.found;
        memo.found.clear();
        std::vector<T*> out;
        for (const auto& r : roots_) {
            r->VisitDepthFirst(includeInactive, [&](const GameObject& o) {
                o.AppendComponents(out);
                return true;
            });
        }
        for (T* t : out) memo.found.push_back(const_cast<void*>(static_cast<const void*>(t)));
        memo.changes = structureChanges_;
        memo.valid = true;
        return memo.found;
    }
    const std::vector<void*>& SearchForTag(std::string_view tag) const;
    void CountStructureChange() { ++structureChanges_; }

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };

    // While > 0, components added are woken only when the outermost scope ends.
    struct WakeScope;
    void Register(Component& component);
    void Wake(Component& component);
    void WakeTree(GameObject& root);
    void EnableIfActive(Component& component);
    void DisableIfEnabled(Component& component);
    void Deactivated(GameObject& object);
    void StartPending();
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FinishFrame();
    void Observe(FramePhase phase) {
        if (phaseObserver_) phaseObserver_(phase);
    }
    template <class F>
    void ForEachLiveComponent(std::uint8_t hook, F&& f);
    template <class F>
    void ForEachSystem(F&& f);

    std::uint64_t poseChanges_ = 0;
    std::uint64_t structureChanges_ = 0;
    std::uint64_t layoutChanges_ = 0;
    mutable std::map<std::pair<std::type_index, bool>, SearchMemo> typeSearches_;
    mutable std::map<std::string, SearchMemo, std::less<>> tagSearches_;
    FrameTime time_;
    RandomSource random_;
    LayerTable layers_;
    TemplateRegistry templates_;
    RoutineScheduler routines_{time_};
    ActionQueue physicsQueue_, frameQueue_, afterUpdateQueue_;
    std::vector<SystemEntry> systems_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;  // every live component, in the order added; holes are null
    std::size_t registryHoles_ = 0;
    // A component enabled (OnEnable run) and not yet started since the last StartPending pass:
    // only then can a pass start anything.
    bool startsPending_ = false;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;     // released in phase 8
    std::vector<std::unique_ptr<Component>> deadComponents_;
    int wakeDepth_ = 0;
    std::vector<Handle<GameObject>> wakeRoots_;
    std::function<void(FramePhase)> phaseObserver_;
};

}  // namespace engine
