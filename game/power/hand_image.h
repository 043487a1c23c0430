#pragma once
// The tutorial hand's picture: the open hand or the dragging hand.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

enum class HandImageType : std::int32_t { Default = 0, Dragging = 1 };

class HandImage : public engine::Component {
public:
    // Scene data: pictures indexed by HandImageType.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    // The picture element on this object, found on first use.
    engine::Image* Image();
    // Shows sprites[type]; a type without a picture changes nothing.
    void SetType(HandImageType type);

private:
    engine::Handle<engine::Image> image_;
};
