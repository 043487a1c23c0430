/*
 * Turns a floor pattern described in JSON into a grey picture, in two separate steps.
 * ReadFloorPattern checks the values and fills a FloorPattern; MakeFloorTexture then asks Mark at
 * four points in each pixel how much is covered, and darkens white by the average times the
 * strength. The list kTypes ties the steps together: it decides which names are accepted and, by
 * position, which Kind is drawn. Nothing is kept between calls, so equal settings give an equal
 * picture.
 */
#include "game/templates/floor_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Both sizes are 8 pixels per unit of the 26 by 36 floor. Changing one alone would stretch the
// cells.
constexpr int kWidth = 208;
constexpr int kHeight = 288;
// The order must match Kind, because KindOf turns a name's index straight into the enum value.
constexpr const char* kTypes[] = {"plain", "checker", "stripes", "dots", "planks", "tiles", "grid", "waves", "diamonds", "confetti"};

// A fixed hash of a cell, for patterns that look scattered but are the same in every run.
float CellNoise(int x, int y) {
    // The sums are done unsigned because they are meant to wrap; the same products in int could
    // overflow, which is undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The pattern's name read once per picture, not once per sample.
enum class Kind { Plain, Checker, Stripes, Dots, Planks, Tiles, Grid, Waves, Diamonds, Confetti };

// "dots" is at index 3 and so becomes Kind::Dots. A name not in the list draws as plain, which
// matters for a FloorPattern that did not come through ReadFloorPattern.
Kind KindOf(const std::string& type) {
    const auto at = std::find(std::begin(kTypes), std::end(kTypes), type);
    return at == std::end(kTypes) ? Kind::Plain : static_cast<Kind>(at - std::begin(kTypes));
}

// How much of a mark covers the point (u, v) in cell units: 0 none, 1 full.
float Mark(Kind kind, float u, float v) {
    const float fu = u - std::floor(u);
    const float fv = v - std::floor(v);
    const int cu = static_cast<int>(std::floor(u));
    const int cv = static_cast<int>(std::floor(v));
    // Marks both sides of a cell, so a line between two neighbours is twice `width`: 0.05 gives a
    // joint a tenth of a cell wide.
    const auto edge = [](float f, float width) { return (f < width || f > 1.0f - width) ? 1.0f : 0.0f; };
    if (kind == Kind::Checker) return ((cu + cv) & 1) ? 1.0f : 0.0f;
    if (kind == Kind::Stripes) return fu < 0.5f ? 1.0f : 0.0f;
    if (kind == Kind::Dots) {
        const float du = fu - 0.5f;
        const float dv = fv - 0.5f;
        // The limit is a squared radius, so a dot reaches about 0.245 of a cell from its centre.
        return du * du + dv * dv < 0.06f ? 1.0f : 0.0f;
    }
    if (kind == Kind::Planks) {
        // Boards across the floor, their joints staggered row by row.
        const float shifted = u * 0.25f + (cv & 1) * 0.5f;
        // A board is four cells long, and odd rows are shifted by half a board. At u = 5 in row 1,
        // shifted is 1.25 + 0.5 = 1.75: three quarters along board 1.
        const float along = shifted - std::floor(shifted);
        // The noise is taken per board, not per cell, so a whole board gets one tint of up to 0.35
        // on top of its joints.
        return std::max(edge(fv, 0.04f), along < 0.015f ? 1.0f : 0.0f) + 0.35f * CellNoise(static_cast<int>(std::floor(shifted)), cv);
    }
    if (kind == Kind::Tiles) return std::max(edge(fu, 0.05f), edge(fv, 0.05f)) + (((cu + cv) & 1) ? 0.25f : 0.0f);
    if (kind == Kind::Grid) return std::max(edge(fu, 0.025f), edge(fv, 0.025f));
    if (kind == Kind::Waves) {
        const float wave = std::sin((u + 0.25f * std::sin(v * 6.2832f)) * 6.2832f);
        return wave > 0.55f ? 1.0f : 0.0f;
    }
    if (kind == Kind::Diamonds) return std::abs(fu - 0.5f) + std::abs(fv - 0.5f) < 0.3f ? 1.0f : 0.0f;
    if (kind == Kind::Confetti) {
        const float n = CellNoise(cu, cv);
        // The piece's centre lies between 0.2 and 0.8 of the cell and its radius is about 0.14, so
        // it never crosses into a neighbour and one cell is enough to look at. Swapping the
        // arguments gives a second number for the other axis. Cells with n up to 0.35 stay empty.
        const float du = fu - 0.2f - 0.6f * CellNoise(cv, cu);
        const float dv = fv - 0.2f - 0.6f * n;
        return n > 0.35f && du * du + dv * dv < 0.02f ? 1.0f + n : 0.0f;
    }
    return 0.0f;
}

}  // namespace

// Missing "cells" or "strength" keep what `pattern` already holds, but a missing "type" sets it to
// plain. Fields are written as they are read, so after false the pattern may be partly changed.
bool ReadFloorPattern(const nlohmann::json& value, FloorPattern& pattern, std::string& why) {
    if (!value.is_object()) {
        why = "\"pattern\" should be an object";
        return false;
    }
    pattern.type = value.value("type", std::string("plain"));
    if (std::find(std::begin(kTypes), std::end(kTypes), pattern.type) == std::end(kTypes)) {
        why = "unknown pattern \"" + pattern.type + "\"";
        return false;
    }
    if (value.contains("cells")) {
        // The type test must come first, since get<int>() throws on a string. A value written as
        // 8.0 is refused too, because it is stored as a float.
        if (!value["cells"].is_number_integer() || value["cells"].get<int>() < 1 || value["cells"].get<int>() > 40) {
            why = "\"cells\" should be a whole number from 1 to 40";
            return false;
        }
        pattern.cells = value["cells"].get<int>();
    }
    if (value.contains("strength")) {
        if (!value["strength"].is_number() || !(value["strength"].get<float>() >= 0.0f && value["strength"].get<float>() <= 0.6f)) {
            why = "\"strength\" should be a number from 0 to 0.6";
            return false;
        }
        pattern.strength = value["strength"].get<float>();
    }
    return true;
}

std::shared_ptr<engine::Texture> MakeFloorTexture(const FloorPattern& pattern) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    // The width sets the scale for both axes. With 8 cells a cell is 26 pixels, so about 11 rows
    // fit down the picture and the last is cut off.
    const float cellsPerPixel = static_cast<float>(pattern.cells) / kWidth;
    const Kind kind = KindOf(pattern.type);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A few samples per pixel keep the marks' edges soft.
            float cover = 0.0f;
            for (int s = 0; s < 4; ++s) {
                // The low bit of s picks the column and the high bit the row, giving samples at
                // 0.25 and 0.75 of the pixel both ways.
                const float u = (x + 0.25f + 0.5f * (s & 1)) * cellsPerPixel;
                const float v = (y + 0.25f + 0.5f * (s >> 1)) * cellsPerPixel;
                cover += std::min(Mark(kind, u, v), 1.5f);
            }
            // The 0.25 averages the four samples. A full mark at strength 0.12 gives 0.88, a grey
            // of 224. With samples capped at 1.5, the strongest setting of 0.6 still leaves 0.1,
            // so marks do not go fully black.
            const float shade = std::clamp(1.0f - pattern.strength * cover * 0.25f, 0.0f, 1.0f);
            const auto byte = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
            p[0] = p[1] = p[2] = byte;
            p[3] = 255;
        }
    }
    return std::make_shared<engine::Texture>(kWidth, kHeight, std::move(rgba), "Floor pattern " + pattern.type);
}
