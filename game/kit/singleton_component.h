#pragma once
// Scene singletons: one component of type T per scene, reached through `T::Instance()`.
//
//   class MyGameManager : public QuillonUtilities::SingletonComponent<MyGameManager> {
//   public:
//       static constexpr std::string_view kTypeName = "MyGameManager";
//   protected:
//       void OnSingletonAwake() override;  // in place of Awake
//   };
//
// Lookup, when no instance is registered: the first component T on the active scene's objects
// tagged "GameController", in the scene's order (Scene::FindObjectsWithTag); else an object made
// from the scene's template named `T::kTypeName` (the scene's TemplateRegistry holds the
// singletons' templates); else a warning naming the type, and none. Callers check for none.
//
// A T that wakes while another is registered (or while a T on an earlier tagged object exists)
// destroys itself at once, the component and not its object, before any of its own hooks run.
// Destroying the registered instance clears it, so the next access looks it up again.
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/kit/singleton_registration.h"

namespace QuillonUtilities {

// A type reached by name (templates, logs) names itself: `static constexpr std::string_view kTypeName`.
template <class T>
concept NamedType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// What every scene singleton has, whatever its type; the scene loader reads `dontDestroyOnLoad`.
class SceneSingleton : public engine::Component {
public:
    static constexpr std::string_view findTag = "GameController";

    // Designer data: keep this object when another scene is loaded.
    bool dontDestroyOnLoad = false;
};

template <class T>
class SingletonComponent : public SingletonRegistration<T, SceneSingleton> {
    using Registration = SingletonRegistration<T, SceneSingleton>;

public:
    // The instance, found or created on first use; none (with a warning) when neither works.
    static T* Instance() {
        static_assert(NamedType<T>, "a scene singleton declares static constexpr std::string_view kTypeName");
        if (T* current = Registration::RegisteredInstance()) return current;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) {
            engine::Log::Warning(std::string(T::kTypeName) + " not found: there is no active scene");
            return nullptr;
        }
        if (T* tagged = FirstTagged(*scene)) {
            Registration::SetInstance(tagged);
            return tagged;
        }
        if (scene->Templates().Has(T::kTypeName)) {
            engine::GameObject* made = scene->Instantiate(T::kTypeName);
            if (T* current = Registration::RegisteredInstance()) return current;  // registered itself on waking
            if (T* inside = made ? made->GetComponentInChildren<T>(true) : nullptr) {
                Registration::SetInstance(inside);  // made inactive: registers when it wakes
                return inside;
            }
            engine::Log::Warning("the template \"" + std::string(T::kTypeName) + "\" has no " + std::string(T::kTypeName) + " component");
            if (made) scene->DestroyImmediate(*made);
            return nullptr;
        }
        engine::Log::Warning(std::string(T::kTypeName) + " not found: its template is missing from the singleton templates, or its object is not tagged \"" +
                             std::string(SceneSingleton::findTag) + "\"");
        return nullptr;
    }

protected:
    SingletonComponent() = default;

private:
    // A T on an earlier tagged object outranks one that wakes first.
    T* EarlierInstance(const engine::Scene& scene) const final { return FirstTagged(scene); }

    static T* FirstTagged(const engine::Scene& scene) {
        for (engine::GameObject* object : scene.FindObjectsWithTag(SceneSingleton::findTag)) {
            if (T* t = object->GetComponent<T>()) return t;
        }
        return nullptr;
    }
};

}  // namespace QuillonUtilities
