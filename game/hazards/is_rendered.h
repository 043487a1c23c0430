#pragma once
// A visibility probe: whether the main camera drew the object (any enabled renderer on it or
// below it) in the previous frame. The render system decides visibility in frame phase 6, so read
// during a frame's updates it tells about the frame before.
#include "engine/core/component.h"

namespace QuillonUtilities {

class IsRendered : public engine::Component {
public:
    bool WasRendered() const;
};

}  // namespace QuillonUtilities
