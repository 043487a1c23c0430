/*
 * Builds the six colour materials together on the first request and hands out references to them
 * from then on.
 */
#include "game/devices/phone_material.h"

#include <array>

namespace {

struct Palette {
    std::array<std::shared_ptr<engine::Material>, 6> materials;
    Palette() {
        // The row order is the lookup key: PhoneColor's numeric value picks the row, so reordering
        // rows recolours the phones.
        const std::array<std::pair<glm::vec4, const char*>, 6> colours{{
            {{0.18f, 0.49f, 0.96f, 1}, "Phone Blue"},
            {{0.98f, 0.80f, 0.13f, 1}, "Phone Yellow"},
            {{0.27f, 0.80f, 0.36f, 1}, "Phone Green"},
            {{0.62f, 0.36f, 0.92f, 1}, "Phone Purple"},
            {{0.97f, 0.45f, 0.68f, 1}, "Phone Pink"},
            {{0.55f, 0.57f, 0.62f, 1}, "Phone Gray"},
        }};
        for (std::size_t i = 0; i < colours.size(); ++i) materials[i] = engine::Material::Create(colours[i].first, colours[i].second);
    }
};

}  // namespace

const std::shared_ptr<engine::Material>& GetPhoneMaterial(PhoneColor color) {
    static const Palette palette;
    auto index = static_cast<std::size_t>(color);
    // A negative value becomes a huge index in the cast, so it too falls back to the first row,
    // blue.
    if (index >= palette.materials.size()) index = 0;
    return palette.materials[index];
}
