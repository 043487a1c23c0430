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
#include "game/kit/singleton_registration.h"

namespace VedazEvarav {

template <class T>
class SingletonComponent : public QuillonUtilities::SingletonRegistration<T> {
    using Registration = QuillonUtilities::SingletonRegistration<T>;

public:
    // The instance; made in the active scene when there is none. None, with a warning, only when
    // no scene is active.
    static T* Instance() {
        static_assert(QuillonUtilities::NamedType<T>, "a framework singleton declares static constexpr std::string_view kTypeName");
        if (T* current = Registration::RegisteredInstance()) return current;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) {
            engine::Log::Warning(std::string(T::kTypeName) + " cannot be made: there is no active scene");
            return nullptr;
        }
        if (T* existing = scene->FindObjectOfType<T>()) {
            Registration::SetInstance(existing);
            return existing;
        }
        T& made = scene->CreateObject(std::string(T::kTypeName)).template AddComponent<T>();
        if (T* current = Registration::RegisteredInstance()) return current;
        return &made;
    }

protected:
    SingletonComponent() = default;
};

}  // namespace VedazEvarav
