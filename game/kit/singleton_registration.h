#pragma once
// The registration both singleton component bases share: one registered T at a time, reached
// through the static instance handle. A T that wakes while another one is registered (or while
// the one `EarlierInstance` names exists) destroys itself at once, the component and not its
// object, before any of its own hooks run. Destroying the registered instance clears it.
// How a missing instance is found or made is the deriving base's own part.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace QuillonUtilities {

template <class T, class Base = engine::Component>
class SingletonRegistration : public Base {
public:
    // Whether an instance is registered now, without looking one up.
    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    SingletonRegistration() = default;

    // Awake and OnDestroy of the registered instance; a duplicate gets neither.
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

    // With none registered, the T a waking one yields to; none: the waking one itself.
    virtual T* EarlierInstance(const engine::Scene&) const { return nullptr; }

    static T* RegisteredInstance() { return instance_.Get(); }
    static void SetInstance(T* instance) { instance_ = instance; }

private:
    void Awake() final {
        T* self = static_cast<T*>(this);
        T* current = instance_.Get();
        if (!current) {
            current = EarlierInstance(this->GetScene());
            if (!current) current = self;
            instance_ = current;
        }
        if (current != self) {
            this->GetScene().DestroyImmediate(*this);
            return;
        }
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

}  // namespace QuillonUtilities
