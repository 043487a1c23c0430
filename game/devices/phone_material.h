#pragma once
// The material of each device colour: the phone body, its plug and its cable share it. One
// material per colour for the whole run (so every cable of a colour draws in one batch); callers
// that change a colour take their own copy (Renderer::GetMaterial).
#include <memory>

#include "engine/render/material.h"
#include "game/stage_model/phone_color.h"

const std::shared_ptr<engine::Material>& GetPhoneMaterial(PhoneColor color);
