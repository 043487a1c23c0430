#pragma once
// Base of objects an ObjectPool hands out: Init runs each time the pool hands the object out,
// after it is activated.
#include "engine/core/component.h"

namespace QuillonUtilities {

class PoolComponent : public engine::Component {
public:
    virtual void Init() {}
};

}  // namespace QuillonUtilities
