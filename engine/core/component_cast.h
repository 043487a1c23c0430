#pragma once
// A dynamic_cast of a component that remembers, per target type, which concrete component types
// are one: after the first look at a type, a cast is a type pointer compare and a static cast.
// Casts the static cast cannot make (through a virtual base, or to an interface the component
// class does not derive from Component through) go through dynamic_cast, remembered the same way
// only in whether they succeed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {
namespace component_cast_internal {

// Open addressing over the concrete types' type_info addresses; full tables stop remembering.
template <class T>
struct Memo {
    static constexpr std::size_t kSlots = 128;
    const std::type_info* types[kSlots] = {};
    bool isT[kSlots] = {};
};

template <class T>
constexpr bool kStaticDowncast = requires(Component* c) { static_cast<T*>(c); };

}  // namespace component_cast_internal

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        using Memo = component_cast_internal::Memo<std::remove_cv_t<T>>;
        thread_local Memo memo;
        const std::type_info* type = &typeid(*component);
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % Memo::kSlots;
        for (std::size_t probe = 0; probe < Memo::kSlots; ++probe, slot = (slot + 1) % Memo::kSlots) {
            if (memo.types[slot] == type) {
                if (!memo.isT[slot]) return nullptr;
                if constexpr (component_cast_internal::kStaticDowncast<T>) {
                    return static_cast<T*>(component);
                } else {
                    return dynamic_cast<T*>(component);
                }
            }
            if (!memo.types[slot]) {
                T* cast = dynamic_cast<T*>(component);
                memo.types[slot] = type;
                memo.isT[slot] = cast != nullptr;
                return cast;
            }
        }
        return dynamic_cast<T*>(component);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
