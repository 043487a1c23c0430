/*
 * Turns a skin's thumbnail path into a sprite, loading it at the first request and serving later
 * requests from a map keyed by that path.
 */
#include "game/economy/skin_thumbnail_sprite.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

std::shared_ptr<engine::Sprite> SkinThumbnail(const SkinInfo& info) {
    // Pictures never change during a run; the cache only saves reading a file twice.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto it = cache.find(info.thumbnail);
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::LoadPng(engine::Resources::ContentPath(info.thumbnail));
    if (!sprite) {
        engine::Log::Warning("skin thumbnail missing: " + info.thumbnail);
        sprite = engine::Sprite::RoundedRect(16);
    }
    // The fallback shape is stored under the path too, so a missing file is tried and logged once.
    cache.emplace(info.thumbnail, sprite);
    return sprite;
}
