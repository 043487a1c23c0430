#pragma once
// The framework's singleton components (the main-thread queue, the application status detector,
// service plugin objects): one per scene, made on first use on a new root object named after the
// type when the active scene has none.
//
//   class MainThreadActionContainer : public VedazEvarav::SingletonComponent<MainThreadActionContainer> {
//   public:
//       static constexpr std::string_view kTypeName = "MainThreadActionContainer";
//   };
//
// A second one that wakes while one is registered destroys itself at once (the component only).
// Main thread only.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/kit/singleton_component.h"

namespace VedazEvarav {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The instance; made in the active scene when there is none. None, with a warning, only when
    // no scene is active.
    static T* Instance() {
        static_assert(QuillonUtilities::NamedType<T>, "a framework singleton declares static constexpr std::string_view kTypeName");
        if (T* current = instance_.Get()) return current;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) {
            engine::Log::Warning(std::string(T::kTypeName) + " cannot be made: there is no active scene");
            return nullptr;
        }
        if (T* existing = scene->FindObjectOfType<T>()) {
            instance_ = existing;
            return existing;
        }
        T& made = scene->CreateObject(std::string(T::kTypeName)).template AddComponent<T>();
        return instance_.Get() ? instance_.Get() : &made;
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    SingletonComponent() = default;

    // Awake and OnDestroy of the registered instance; a duplicate gets neither.
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    void Awake() final {
        T* self = static_cast<T*>(this);
        T* current = instance_.Get();
        if (current && current != self) {
            GetScene().DestroyImmediate(*this);
            return;
        }
        instance_ = self;
        registered_ = true;
        OnSingletonAwake();
    }

    void OnDestroy() final {
        if (!registered_) return;
        registered_ = false;
        instance_.Reset();
        OnSingletonDestroy();
    }

    inline static engine::Handle<T> instance_;
    bool registered_ = false;
};

}  // namespace VedazEvarav
