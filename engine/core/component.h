#pragma once
// Behaviour attached to a scene object. The scene calls the hooks below in the frame order of
// scene.h; a component never calls its own hooks.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
struct FrameTime;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const FrameTime& Time() const;

    bool Enabled() const { return enabled_; }
    // Disabling stops the hooks but not the component's routines (deactivating its object does).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines run on this component: they start at once, and stop when stopped, when the
    // object is deactivated, or when the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    // Once, when the component first finds its object active in the hierarchy (at once when added
    // to an active object; for an object made from a template, after the whole template exists).
    virtual void Awake() {}
    // Each time the component becomes active and enabled; after Awake.
    virtual void OnEnable() {}
    // Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, before its first physics step or update, at the beginning of the frame's phase.
    virtual void Start() {}
    // Frame phase 1, before the physics world steps; not called while the time scale is 0.
    virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdateHook; }
    // Frame phase 3.
    virtual void Update() { emptyHooks_ |= kUpdateHook; }
    // Frame phase 5, after routines have resumed.
    virtual void LateUpdate() { emptyHooks_ |= kLateUpdateHook; }
    // Once, when the component or its object is destroyed. Handles to it already read none.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    // The frame hooks this component's class leaves empty, each noted the first time it runs:
    // the scene's passes call it no more (hundreds of components a frame, most without hooks).
    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    std::uint8_t emptyHooks_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
