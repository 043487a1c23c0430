#pragma once
// Invoking an action or raising an event that may be none.
#include <functional>
#include <utility>

#include "game/kit/game_event.h"

namespace QuillonUtilities {

class ActionExtentions {
public:
    // Calls the action (of zero to three arguments) when it is set.
    template <class... A, class... P>
    static void SafeInvoke(const std::function<void(A...)>& action, P&&... args) {
        static_assert(sizeof...(A) <= 3, "actions take at most three arguments");
        if (action) action(std::forward<P>(args)...);
    }

    // Raises the event when there is one.
    template <class... A, class... P>
    static void SafeInvoke(GameEvent<A...>* event, P&&... args) {
        if (event) event->Raise(std::forward<P>(args)...);
    }
};

}  // namespace QuillonUtilities
