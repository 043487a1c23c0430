#pragma once
// The 32 named layers shared by rendering and physics. Layer 0 is "Default".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int kCount = 32;
    LayerTable();

    // Names a layer; returns false (and logs) for a number outside 0..31 or a name already used.
    bool SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    // Bit mask of the named layers; unknown names are logged as errors (a content check fails on
    // them) and left out.
    std::uint32_t Mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
