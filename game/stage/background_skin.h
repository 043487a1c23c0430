#pragma once
// A background skin as the floor sees it: the floor material of each floor colour. A colour the
// skin does not list takes its first entry.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "game/stage/stage_enums.h"

class BackgroundSkin : public engine::Component {
public:
    struct FloorMaterial {
        FloorColor color = FloorColor::Blue;
        std::shared_ptr<engine::Material> material;
    };
    std::vector<FloorMaterial> floorMaterials;

    // None when the skin lists no material at all.
    std::shared_ptr<engine::Material> GetFloorMaterial(FloorColor color) const {
        for (const FloorMaterial& entry : floorMaterials) {
            if (entry.color == color) return entry.material;
        }
        return floorMaterials.empty() ? nullptr : floorMaterials.front().material;
    }
};
