#pragma once
// Weak handles. Scene objects and components die every stage; anything that refers to one past the
// current call holds a Handle, which reads as none once its target is destroyed (at once, even if
// the memory is only released at the end of the frame). Dereferencing one that reads none stops the
// program with a message naming the handle's type, instead of a bare null dereference.
#include <memory>
#include <type_traits>

namespace engine {

namespace handle_detail {
// Stops the program: `signature` is the __PRETTY_FUNCTION__ of the caller, which names the type.
[[noreturn]] void DeadHandle(const char* signature, bool wasSet);
}  // namespace handle_detail

struct LifeToken {};

// Base of everything a Handle can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsAlive() const { return life_ != nullptr; }
    std::weak_ptr<LifeToken> LifeWeak() const { return life_; }

protected:
    // Called once by the scene when the object is destroyed; every Handle to it reads none from now.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->LifeWeak();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    // Two handles are equal when they name the same target, alive or not.
    friend bool operator==(const Handle& a, const Handle& b) { return a.ptr_ == b.ptr_ && !a.life_.owner_before(b.life_) && !b.life_.owner_before(a.life_); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) handle_detail::DeadHandle(__PRETTY_FUNCTION__, ptr_ != nullptr);
        return target;
    }

    std::weak_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
