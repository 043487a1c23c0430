// Makes the interface's pictures: every shape is drawn from distance functions, four by four
// samples a pixel, and written as a PNG. White pictures are tinted where they are used; the coin
// and the chest keep their own colours.
//
//   uigen DIR            writes DIR/<name>.png for every picture
//   uigen --check DIR    exits 1, naming each picture whose file differs from its recipe
//   uigen --list         prints the picture names
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/tools/sdf_picture.h"
#include "engine/render/image_file.h"

namespace {

using glm::vec2;
using glm::vec4;

using namespace sdf_picture;

constexpr vec4 kWhite{1, 1, 1, 1};
vec4 Grey(float v, float a = 1) { return {v, v, v, a}; }
vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

struct Recipe {
    const char* name;
    const char* what;
    std::function<Picture()> make;
};

// A rounded panel: white, a light rim, nine-sliced with a 48 px border.
Picture Panel() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Box(q, {64, 64}, {62, 62}, 44); }, Grey(0.86f));
    p.Fill([](vec2 q) { return Box(q, {64, 64}, {56, 56}, 38); }, kWhite);
    return p;
}

// A button face: white with a soft lighter top half; a separate darker lip sits under it.
Picture ButtonFace() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Box(q, {64, 64}, {62, 62}, 40); }, [](vec2 q) { return Grey(q.y < 56 ? 1.0f : 0.9f); });
    p.Fill([](vec2 q) { return Box(q, {64, 34}, {48, 18}, 16); }, Grey(1.0f, 0.35f));
    return p;
}

Picture ButtonLip() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Box(q, {64, 64}, {62, 62}, 40); }, kWhite);
    return p;
}

// The coin: gold with a darker rim, an inner ring and a bright mark.
Picture Coin() {
    Picture p(128, 128);
    const vec2 c(64, 64);
    p.Fill([c](vec2 q) { return Circle(q, c, 61); }, Rgb(196, 120, 20));
    p.Fill([c](vec2 q) { return Circle(q, c, 54); }, [c](vec2 q) {
        const float t = std::clamp((q.y - 10.0f) / 108.0f, 0.0f, 1.0f);
        return glm::mix(Rgb(255, 226, 84), Rgb(246, 170, 28), t);
    });
    p.Fill([c](vec2 q) { return Ring(q, c, 42, 5); }, Rgb(214, 134, 18));
    // A star in the middle.
    p.Fill(
        [c](vec2 q) {
            float d = 1e9f;
            for (int i = 0; i < 5; ++i) {
                const float a0 = -1.5707963f + i * 1.2566371f;
                const vec2 tip = c + vec2(std::cos(a0), std::sin(a0)) * 30.0f;
                const float a1 = a0 + 0.6283185f, a2 = a0 - 0.6283185f;
                const vec2 l = c + vec2(std::cos(a1), std::sin(a1)) * 12.0f, r = c + vec2(std::cos(a2), std::sin(a2)) * 12.0f;
                d = std::min(d, Triangle(q, tip, l, r));
            }
            return std::min(d, Circle(q, c, 13));
        },
        Rgb(255, 250, 210));
    p.Fill([](vec2 q) { return Box(q, {46, 30}, {12, 5}, 5); }, Grey(1.0f, 0.6f));
    return p;
}

// A five-pointed star with rounded tips, for the rating dialog.
Picture Star() {
    Picture p(128, 128);
    const vec2 c(64, 68);
    p.Fill(
        [c](vec2 q) {
            float d = 1e9f;
            for (int i = 0; i < 5; ++i) {
                const float a0 = -1.5707963f + i * 1.2566371f;
                const vec2 tip = c + vec2(std::cos(a0), std::sin(a0)) * 58.0f;
                const float a1 = a0 + 0.6283185f, a2 = a0 - 0.6283185f;
                const vec2 l = c + vec2(std::cos(a1), std::sin(a1)) * 24.0f, r = c + vec2(std::cos(a2), std::sin(a2)) * 24.0f;
                d = std::min(d, Triangle(q, tip, l, r));
            }
            return std::min(d, Circle(q, c, 25)) - 3.0f;
        },
        kWhite);
    return p;
}

// A video camera: body and lens.
Picture Video() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Union(Box(q, {54, 64}, {38, 28}, 10), Triangle(q, {86, 64}, {120, 38}, {120, 90})); }, kWhite);
    return p;
}

Picture Lock() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Union(Box(q, {64, 82}, {40, 32}, 10), Cut(Ring(q, {64, 50}, 26, 12), Box(q, {64, 80}, {60, 30}, 0))); }, kWhite);
    p.Erase([](vec2 q) { return Union(Circle(q, {64, 76}, 9), Box(q, {64, 90}, {4, 12}, 3)); });
    return p;
}

Picture Chest() {
    Picture p(128, 128);
    const vec4 wood = Rgb(176, 96, 40), dark = Rgb(120, 60, 24), gold = Rgb(255, 204, 64);
    p.Fill([](vec2 q) { return Box(q, {64, 84}, {54, 32}, 8); }, wood);
    p.Fill([](vec2 q) { return Union(Box(q, {64, 44}, {54, 22}, 20), Box(q, {64, 56}, {54, 10}, 4)); }, Rgb(204, 116, 52));
    p.Fill([](vec2 q) { return Box(q, {64, 66}, {56, 5}, 2); }, dark);
    p.Fill([](vec2 q) { return Union(Box(q, {26, 74}, {6, 42}, 2), Box(q, {102, 74}, {6, 42}, 2)); }, gold);
    p.Fill([](vec2 q) { return Box(q, {64, 72}, {12, 14}, 4); }, gold);
    p.Fill([](vec2 q) { return Circle(q, {64, 70}, 4); }, dark);
    return p;
}

Picture Settings() {
    Picture p(128, 128);
    const vec2 c(64, 64);
    p.Fill(
        [c](vec2 q) {
            float d = Circle(q, c, 40);
            for (int i = 0; i < 8; ++i) {
                const float a = i * 0.7853982f;
                const vec2 dir(std::cos(a), std::sin(a));
                d = Union(d, Segment(q, c + dir * 36.0f, c + dir * 50.0f, 10));
            }
            return Cut(d, Circle(q, c, 17));
        },
        kWhite);
    return p;
}

Picture Skip() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Union(Union(Triangle(q, {18, 26}, {18, 102}, {62, 64}), Triangle(q, {58, 26}, {58, 102}, {102, 64})), Box(q, {108, 64}, {7, 38}, 3)); },
           kWhite);
    return p;
}

Picture Restart() {
    Picture p(128, 128);
    const vec2 c(64, 68);
    p.Fill(
        [c](vec2 q) {
            // Most of a ring, open at the upper right, with an arrow head at its end.
            const vec2 d = q - c;
            const float angle = std::atan2(d.y, d.x);  // y down: -pi/2 is up
            const bool gap = angle > -1.5707963f && angle < -0.35f;
            const float ring = gap ? 1e9f : Ring(q, c, 38, 14);
            return Union(ring, Triangle(q, {60, 8}, {60, 52}, {92, 30}));
        },
        kWhite);
    return p;
}

// Soft round glow for behind the praise word and the clear message.
Picture Glow() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Circle(q, {64, 64}, 63); }, [](vec2 q) {
        const float r = glm::length(q - vec2(64, 64)) / 63.0f;
        return Grey(1.0f, std::pow(std::max(0.0f, 1.0f - r), 2.0f));
    });
    return p;
}

// A check mark for a cleared stage.
Picture Check() {
    Picture p(128, 128);
    p.Fill([](vec2 q) { return Union(Segment(q, {26, 66}, {52, 92}, 11), Segment(q, {52, 92}, {102, 36}, 11)); }, kWhite);
    return p;
}

// The tutorial's pointing hand, its fingertip at (52, 10): white with a dark rim so it reads on
// any floor. Pressing, the finger bends a little and a ring shows where it presses.
float HandShape(vec2 q, bool pressing) {
    const float finger = Segment(q, {52, pressing ? 24.0f : 18.0f}, {52, 66}, 10);
    float d = Union(finger, Box(q, {74, 84}, {28, 22}, 14));
    d = Union(d, Segment(q, {66, 58}, {66, 66}, 9));
    d = Union(d, Segment(q, {82, 60}, {82, 70}, 9));
    d = Union(d, Segment(q, {96, 66}, {96, 76}, 8));
    return Union(d, Segment(q, {46, 94}, {32, 74}, 9));
}

Picture Hand(bool pressing) {
    Picture p(128, 128);
    const vec4 ink = Rgb(44, 34, 78);
    if (pressing) p.Fill([](vec2 q) { return Ring(q, {52, 14}, 13, 5); }, Rgb(255, 214, 64));
    p.Fill([pressing](vec2 q) { return HandShape(q, pressing) - 5.0f; }, ink);
    p.Fill([](vec2 q) { return Box(q, {76, 113}, {24, 9}, 4); }, Rgb(76, 140, 255));
    p.Fill([pressing](vec2 q) { return HandShape(q, pressing); }, kWhite);
    // The creases of the curled fingers.
    p.Fill([](vec2 q) { return Union(Segment(q, {74, 70}, {74, 76}, 1.5f), Segment(q, {89, 73}, {89, 79}, 1.5f)); }, Grey(0.7f));
    return p;
}
Picture HandOpen() { return Hand(false); }
Picture HandPressing() { return Hand(true); }

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"panel", "a rounded white panel with a light rim (nine-slice, border 48)", Panel},
        {"button_face", "a button's face: white, its lower half a little darker (nine-slice, border 44)", ButtonFace},
        {"button_lip", "the darker lip under a button's face (nine-slice, border 44)", ButtonLip},
        {"coin", "a gold coin with a star", Coin},
        {"icon_video", "a video camera", Video},
        {"icon_lock", "a padlock", Lock},
        {"icon_chest", "a treasure chest", Chest},
        {"icon_settings", "a cog", Settings},
        {"icon_skip", "two arrows and a bar: skip", Skip},
        {"icon_restart", "a circular arrow: restart", Restart},
        {"icon_check", "a check mark", Check},
        {"icon_star", "a five-pointed star", Star},
        {"glow", "a soft round glow", Glow},
        {"hand_open", "the tutorial's pointing hand", HandOpen},
        {"hand_pressing", "the tutorial's hand pressing", HandPressing},
    };
    return recipes;
}

bool SameFile(const std::filesystem::path& file, const engine::PixelImage& image) {
    const auto existing = engine::ReadImage(file);
    return existing && existing->width == image.width && existing->height == image.height && existing->rgba == image.rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Recipe& r : Recipes()) std::printf("%s: %s\n", r.name, r.what);
        return 0;
    }
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!check && argc != 2) {
        std::fprintf(stderr, "usage: uigen DIR | uigen --check DIR | uigen --list\n");
        return 2;
    }
    const std::filesystem::path dir = argv[argc - 1];
    int status = 0;
    for (const Recipe& r : Recipes()) {
        const engine::PixelImage image = r.make().ToImage();
        const auto file = dir / (std::string(r.name) + ".png");
        if (check) {
            if (!SameFile(file, image)) {
                std::fprintf(stderr, "uigen: %s differs from its recipe\n", file.string().c_str());
                status = 1;
            }
        } else if (!engine::WritePng(file, image)) {
            std::fprintf(stderr, "uigen: cannot write %s\n", file.string().c_str());
            status = 1;
        }
    }
    return status;
}
