/*
 * Owns the object tree, wakes and destroys its components, and runs each frame as a fixed series
 * of phases. Wake, EnableIfActive and StartPending take a component through Awake, OnEnable and
 * Start, and update hooks reach only started ones. DestroyImmediate ends lives at once but parks
 * the memory in dead lists until FinishFrame, so a hook still on the call stack keeps a valid
 * object. The registry lists components in registration order, with null holes for destroyed ones.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
Scene* activeScene = nullptr;
}

// The newest scene takes the active slot. When it is destroyed the slot becomes null; an earlier
// scene has to call MakeActive to get it back.
Scene::Scene(std::uint64_t seed) : random_(seed) { activeScene = this; }

Scene::~Scene() {
    // Hooks still see a whole scene: every object is destroyed before anything is released.
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
    // Routine frames go before the objects and components, which their locals may refer to.
    routines_.StopEverything();
    deadObjects_.clear();
    deadComponents_.clear();
    systems_.clear();
    if (activeScene == this) activeScene = nullptr;
}

Scene* Scene::Active() { return activeScene; }
void Scene::MakeActive() { activeScene = this; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // A parent that is no longer alive is ignored, and the new object becomes a root.
    if (parent && !parent->IsAlive()) parent = nullptr;
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Stays valid after the move below, which hands over the pointer and leaves the object in
    // place.
    GameObject& ref = *object;
    CountStructureChange();
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return ref;
}

GameObject* Scene::Instantiate(std::string_view templateName, GameObject* parent) {
    const TemplateFactory* factory = templates_.Find(templateName);
    if (!factory) {
        Log::Error("no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    GameObject& root = CreateObject(std::string(templateName), parent);
    root.templateName_ = std::string(templateName);
    // The factory or a hook may destroy the new root, in which case the handle makes this function
    // return null.
    Handle<GameObject> rootHandle(root);
    // Nested calls share one wake list. An Instantiate inside a factory raises the depth to 2 and
    // only adds its root, so no listed tree is woken before the outermost factory has returned.
    ++wakeDepth_;
    wakeRoots_.emplace_back(root);
    (*factory)(root);
    if (--wakeDepth_ == 0) {
        // Taken into a local first, because an Awake below may call Instantiate and fill
        // wakeRoots_ again.
        auto roots = std::move(wakeRoots_);
        wakeRoots_.clear();
        for (auto& r : roots) {
            // A nested root may be reached twice, through its parent's tree and through its own
            // entry. The awoken_ and enabledCalled_ flags keep its hooks from running again.
            if (GameObject* o = r.Get()) WakeTree(*o);
        }
    }
    return rootHandle.Get();
}

void Scene::Register(Component& component) {
    // The stored index lets DestroyComponentNow clear the slot without a search.
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
}

void Scene::Wake(Component& c) {
    if (!c.IsAlive() || c.destroying_ || !c.owner_->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so that waking the component again from inside its own Awake does
        // not repeat it.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled or destroyed the component, so the conditions are tested afresh.
    EnableIfActive(c);
}

void Scene::WakeTree(GameObject& root) {
    if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
    Handle<GameObject> self(root);
    // Hooks may destroy components or children: walk, by handle, what exists now. What they add
    // wakes when added.
    std::vector<Handle<Component>> components;
    components.reserve(root.components_.size());
    for (const auto& c : root.components_) components.emplace_back(c.get());
    for (const auto& h : components) {
        if (Component* c = h.Get()) Wake(*c);
        // A hook has destroyed the root, so its lists are not touched again.
        if (!self) return;
    }
    std::vector<Handle<GameObject>> children;
    children.reserve(root.children_.size());
    for (const auto& c : root.children_) children.emplace_back(c.get());
    for (const auto& h : children) {
        if (GameObject* child = h.Get()) WakeTree(*child);
    }
}

void Scene::EnableIfActive(Component& c) {
    if (c.IsAlive() && !c.destroying_ && c.awoken_ && !c.enabledCalled_ && c.IsActiveAndEnabled()) {
        c.enabledCalled_ = true;
        // StartPending passes over a component that was disabled before its Start, so enabling it
        // again has to raise the flag anew.
        if (!c.started_) startsPending_ = true;
        c.OnEnable();
    }
}

void Scene::DisableIfEnabled(Component& c) {
    // enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

template <class F>
void Scene::ForEachLiveComponent(std::uint8_t hook, F&& f) {
    // Components added during the pass wait for the next one.
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, since a hook may empty a slot or make the vector grow.
        Component* c = registry_[i];
        if (c && c->started_ && !(c->emptyHooks_ & hook) && c->IsActiveAndEnabled()) f(*c);
    }
}

void Scene::StartPending() {
    if (!startsPending_) return;
    // What a Start enables is started by this pass when it lies ahead, else by the next.
    startsPending_ = false;
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (c && !c->started_ && c->awoken_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroying_ || !c.IsAlive()) return;
    // Set before any hook runs, so that a hook destroying the same component again returns at
    // once.
    c.destroying_ = true;
    DisableIfEnabled(c);
    routines_.StopAll(c);
    // The slot is emptied, not erased, so that passes now walking the registry keep their
    // positions.
    registry_[c.registryIndex_] = nullptr;
    ++registryHoles_;
    CountStructureChange();
    c.EndLife();
    // OnDestroy is the counterpart of Awake, so a component that never woke does not get it.
    if (c.awoken_) c.OnDestroy();
}

void Scene::DestroyTree(GameObject& object) {
    object.destroying_ = true;
    // The size is read again each round, so a component that a hook appends is destroyed too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
    CountStructureChange();
    object.EndLife();
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.destroying_) return;
    DestroyTree(object);
    if (auto owned = object.DetachFromParent()) {
        owned->parent_ = nullptr;
        deadObjects_.push_back(std::move(owned));
    }
}

void Scene::DestroyImmediate(Component& component) {
    if (component.destroying_) return;
    DestroyComponentNow(component);
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        // Ownership moves to the dead list before the erase, which would otherwise free a
        // component whose hook may still be running.
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

// The request is held by handle, and FinishFrame skips a target that is gone by then.
void Scene::Destroy(GameObject& object) { pendingObjectDestroys_.emplace_back(object); }
void Scene::Destroy(Component& component) { pendingComponentDestroys_.emplace_back(component); }

// Results are remembered per tag and reused while structureChanges_ stands still. Whatever alters
// the tree or a tag must therefore call CountStructureChange, or stale pointers come back. The
// returned reference is to the memo itself, which a later search may refill; FindObjectsWithTag
// hands out a copy.
const std::vector<void*>& Scene::SearchForTag(std::string_view tag) const {
    auto it = tagSearches_.find(tag);
    if (it == tagSearches_.end()) it = tagSearches_.emplace(std::string(tag), SearchMemo{}).first;
    SearchMemo& memo = it->second;
    // `valid` is needed beside the counter because a new memo could match it by chance, and an
    // empty result is worth remembering too.
    if (memo.valid && memo.changes == structureChanges_) return memo.found;
    memo.found.clear();
    for (const auto& r : roots_) {
        r->VisitDepthFirst(false, [&](const GameObject& o) {
            if (o.IsAlive() && o.CompareTag(tag)) memo.found.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    memo.changes = structureChanges_;
    memo.valid = true;
    return memo.found;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    const std::vector<void*>& found = SearchForTag(tag);
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (void* p : found) out.push_back(static_cast<GameObject*>(p));
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    const std::vector<void*>& found = SearchForTag(tag);
    return found.empty() ? nullptr : static_cast<GameObject*>(found.front());
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    // "Arm/Hand/Tip" looks for a root named "Arm" and asks it for "Hand/Tip". If several roots
    // share the name, the next is tried when one has no such child.
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->IsAlive() && r->Name() == first) {
                if (GameObject* g = r->FindChild(nameOrPath.substr(slash + 1))) return g;
            }
        }
        return nullptr;
    }
    for (const auto& r : roots_) {
        GameObject* found = nullptr;
        r->VisitDepthFirst(false, [&](const GameObject& o) {
            if (o.IsAlive() && o.Name() == nameOrPath) found = const_cast<GameObject*>(&o);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

void Scene::FinishFrame() {
    // The list is taken over before the loop, so a Destroy on an object made by a hook here waits
    // for the next frame. Component requests made during this loop are still handled below, where
    // their list is taken later.
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& h : objects) {
        if (GameObject* o = h.Get()) DestroyImmediate(*o);
    }
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& h : components) {
        if (Component* c = h.Get()) DestroyImmediate(*c);
    }
    deadObjects_.clear();
    deadComponents_.clear();
    // Compacts only when the holes are many and above a quarter of the registry: 65 holes in 200
    // slots qualify (260 > 200), 65 in 300 do not. It runs between passes, when no loop depends on
    // the old indexes.
    if (registryHoles_ > 64 && registryHoles_ * 4 > registry_.size()) {
        std::erase(registry_, nullptr);
        for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
        registryHoles_ = 0;
    }
}

template <class F>
void Scene::ForEachSystem(F&& f) {
    // A hook may add a system (a module made on first use); it joins from the next phase.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) f(*systems_[i].system);
}

void Scene::RunFrame(double unscaledDelta) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    time_.unscaledTime += unscaledDelta;
    // Scaled time advances by a fixed step per frame, not by the measured delta, so game time
    // depends on the frame count and the time scale. The measured delta goes only into the
    // unscaled fields.
    const double scaled = FrameTime::kFrameSeconds * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // At time scale 0 fixed updates, physics and its queue are skipped, while the phases below
    // still run.
    if (time_.timeScale > 0.0f) {
        StartPending();
        ForEachLiveComponent(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        const float dt = time_.fixedDeltaTime * time_.timeScale;
        ForEachSystem([&](SceneSystem& s) { s.PhysicsStep(*this, dt); });
        physicsQueue_.Run();
    }
    Observe(FramePhase::Physics);

    ForEachSystem([&](SceneSystem& s) { s.SampleInput(*this); });
    Observe(FramePhase::Input);

    // Catches components enabled since the pass above, or all pending ones when that was skipped,
    // so that Start comes before their first Update.
    StartPending();
    ForEachLiveComponent(Component::kUpdateHook, [](Component& c) { c.Update(); });
    frameQueue_.Run();
    Observe(FramePhase::Update);

    routines_.Step(RoutinePhase::Update);
    Observe(FramePhase::Routines);

    ForEachLiveComponent(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    afterUpdateQueue_.Run();
    Observe(FramePhase::LateUpdate);

    ForEachSystem([&](SceneSystem& s) { s.ProbeVisibility(*this); });
    Observe(FramePhase::Visibility);

    ForEachSystem([&](SceneSystem& s) { s.Draw(*this); });
    Observe(FramePhase::Draw);

    routines_.Step(RoutinePhase::EndOfFrame);
    // Comes after the last routine step, so a Destroy requested there still takes effect this
    // frame.
    FinishFrame();
    Observe(FramePhase::EndOfFrame);
}

std::size_t Scene::LiveComponentCount() const {
    return static_cast<std::size_t>(std::count_if(registry_.begin(), registry_.end(), [](const Component* c) { return c != nullptr; }));
}

}  // namespace engine
