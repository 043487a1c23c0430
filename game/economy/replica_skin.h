#pragma once
// The component on a skin's model: the picture shown for it in icons.
#include <string>

#include "engine/core/component.h"

class ReplicaSkin : public engine::Component {
public:
    // Path of the thumbnail picture under the content root.
    std::string thumbnail;

    // For showing the model inside an interface window: the model and all its children go to the
    // layer "UI", and a physics body stops falling and being pushed.
    void BecomeUIObj();
};
