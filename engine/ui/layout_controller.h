#pragma once
// A component that places its object's children (a layout group). The canvas's layout pass calls
// FitSelf, then places the object, then calls ArrangeChildren with the object's own rectangle
// before it lays out the children.
#include "engine/ui/ui_types.h"

namespace engine {

class UiLayoutController {
public:
    virtual ~UiLayoutController() = default;
    // Before its own object is placed: a group that sizes itself to its children does it here.
    virtual void FitSelf() {}
    virtual void ArrangeChildren(const UiRect& ownRect) = 0;
};

}  // namespace engine
