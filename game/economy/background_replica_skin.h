#pragma once
// A background skin: the floor material of each floor colour. A colour the skin does not list
// takes its first entry.
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "game/economy/replica_skin.h"
#include "game/stage_model/stage_enums.h"

class BackgroundReplicaSkin : public ReplicaSkin {
public:
    struct BackgroundInfo {
        int color = 0;  // a floor colour number
        std::shared_ptr<engine::Material> mat;
    };
    std::vector<BackgroundInfo> backgroundInfoList;

    // None when the skin lists no material at all.
    std::shared_ptr<engine::Material> GetMat(int color) const {
        for (const BackgroundInfo& entry : backgroundInfoList) {
            if (entry.color == color) return entry.mat;
        }
        return backgroundInfoList.empty() ? nullptr : backgroundInfoList.front().mat;
    }
    std::shared_ptr<engine::Material> GetMat(FloorColor color) const { return GetMat(static_cast<int>(color)); }
};
