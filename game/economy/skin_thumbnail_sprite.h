#pragma once
// A skin's thumbnail as an interface picture, read once per file; a missing file gives a plain
// rounded shape (the content check reports missing thumbnails).
#include <memory>

#include "engine/ui/sprite.h"
#include "game/economy/skin_table.h"

std::shared_ptr<engine::Sprite> SkinThumbnail(const SkinInfo& info);
