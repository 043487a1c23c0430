/*
 * Maps layer numbers to names and back by a linear search of a fixed array, and combines names
 * into bit masks. An empty string marks an unnamed slot.
 */
#include "engine/core/layer_table.h"

#include "engine/core/log.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

bool LayerTable::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("layer number out of range 0..31: " + std::to_string(layer));
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer its own name again is allowed, and an empty name clears the slot.
    if (!name.empty() && existing >= 0 && existing != layer) {
        Log::Error("layer name already used: " + name);
        return false;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

const std::string& LayerTable::Name(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names_[static_cast<std::size_t>(layer)];
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Without this, an empty name would match the first unnamed slot, at first 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Error("unknown layer name in mask: " + std::string(n));
            continue;
        }
        // "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps bit 31 usable.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
