/*
 * Each shape function gives the signed distance from one point to one shape, and Union and Cut
 * join such distances with min and max. Picture takes them as callables, tests sixteen points in
 * each pixel and turns the share inside into coverage. Fill blends over the pixels already
 * painted, so the order of calls decides what lies on top, and Erase affects only what came before
 * it. ToImage comes last and turns the floats into bytes.
 */
#pragma once
// Drawing of the generated pictures (the interface's, the promotion clips' frames): shapes as
// signed distance functions, four by four samples a pixel, blended in straight colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/image_file.h"

namespace sdf_picture {

using glm::vec2;
using glm::vec4;

// Signed distances (negative inside), in pixels.
inline float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The box shrinks by radius before the distance is taken and grows back after, so half is the
// outer size, corners included. With half (10, 5) and radius 2, a point 10 to the right of the
// centre gives q = (2, -3) and a distance of 2 + 0 - 2 = 0.
inline float Box(vec2 p, vec2 c, vec2 half, float radius) {
    const vec2 q = glm::abs(p - c) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
inline float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping h keeps the nearest point between a and b, which rounds the ends. The two points
    // must differ, since the squared length is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
inline float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // Inside when on the same side of all three edges; distance to the nearest edge.
    const auto edge = [&](vec2 u, vec2 v) {
        const vec2 e = v - u, w = p - u;
        const float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        return glm::length(w - e * h);
    };
    const auto side = [&](vec2 u, vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // Both signs are accepted, so the corners may be given in either winding.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    const float d = std::min({edge(a, b), edge(b, c), edge(c, a)});
    return inside ? -d : d;
}
// The width straddles r: with r 10 and width 4 the ring runs from 8 to 12.
inline float Ring(vec2 p, vec2 c, float r, float width) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }

struct Picture {
    int width = 0, height = 0;
    std::vector<vec4> pixels;  // straight colour, rows top to bottom

    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, vec4(0.0f)) {}

    // Paints `colour(p)` where the distance is below zero, blended over what is there.
    void Fill(const std::function<float(vec2)>& distance, const std::function<vec4(vec2)>& colour) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
                        const vec2 p(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
                        if (distance(p) < 0.0f) ++inside;
                    }
                }
                if (!inside) continue;
                const float cover = inside / 16.0f;
                // The colour is asked for once, at the pixel's centre; only the edge is sampled
                // more finely.
                vec4 src = colour(vec2(x + 0.5f, y + 0.5f));
                src.a *= cover;
                vec4& dst = pixels[static_cast<std::size_t>(y) * width + x];
                const float a = src.a + dst.a * (1.0f - src.a);
                // Dividing by the joint alpha brings the weighted sum back to straight colour; the
                // test avoids dividing by zero where both are clear.
                const glm::vec3 rgb = a > 0 ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a : glm::vec3(0.0f);
                dst = vec4(rgb, a);
            }
        }
    }
    // Clears where the distance is below zero.
    void Erase(const std::function<float(vec2)>& distance) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        if (distance(vec2(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) < 0.0f) ++inside;
                    }
                }
                // Only alpha drops. The colour left behind has no weight in a later Fill once
                // alpha is zero.
                pixels[static_cast<std::size_t>(y) * width + x].a *= 1.0f - inside / 16.0f;
            }
        }
    }
    void Fill(const std::function<float(vec2)>& distance, vec4 colour) {
        Fill(distance, [colour](vec2) { return colour; });
    }

    engine::PixelImage ToImage() const {
        engine::PixelImage out;
        out.width = width;
        out.height = height;
        out.rgba.reserve(pixels.size() * 4);
        for (const vec4& p : pixels) {
            // Clamping first keeps values above 1 from wrapping in the byte; 0.5 becomes 128.
            for (int c = 0; c < 4; ++c) out.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
        }
        return out;
    }
};

}  // namespace sdf_picture
