#pragma once
// The pattern a background skin lays on the floor: a grey-on-white picture, multiplied by the
// floor colour, sized to the floor's top (26 by 36) so its cells stay square.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/texture.h"

struct FloorPattern {
    // plain, checker, stripes, dots, planks, tiles, grid, waves, diamonds, confetti
    std::string type = "plain";
    // Repeats across the floor's width.
    int cells = 8;
    // How much darker the pattern's marks are, 0 to 0.6.
    float strength = 0.12f;
};

// From {"type": ..., "cells": ..., "strength": ...}; false with the reason in `why`.
bool ReadFloorPattern(const nlohmann::json& value, FloorPattern& pattern, std::string& why);
std::shared_ptr<engine::Texture> MakeFloorTexture(const FloorPattern& pattern);
