// Draws the promotion clips: short looping animations of the maker's other games, shown on the
// stage-clear screen's promotion card. Each clip is a PNG sheet of its frames one under the other
// and a JSON description (size, frame count, frame rate), as the engine's clip player reads them.
//
//   clipgen DIR            writes DIR/<name>.png and DIR/<name>.json for every clip
//   clipgen --check DIR    exits 1, naming each clip whose files differ from its recipe
//   clipgen --list         prints the clip names
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/sdf_picture.h"
#include "engine/render/image_file.h"

namespace {

using namespace sdf_picture;

// Each clip is a function from a frame number to a finished picture, with no state carried between
// frames, so any frame can be redrawn alone and comes out the same. Shapes are painted back to
// front, later fills covering earlier ones. The main function walks one table of clips, renders
// each into a sheet in memory, then either writes it or compares it with what is on disk. Both
// modes use the same rendering, which is what makes the comparison meaningful.
constexpr int kWidth = 320, kHeight = 180, kFrames = 24;
constexpr float kFrameRate = 12.0f;
constexpr float kPi = 3.14159265f;

vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// Clamping t means values outside 0 to 1 give the end colours rather than overshooting.
vec4 Mix(vec4 a, vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
float EaseIn(float t) { return t * t; }

// The shape function returns a constant -1, which counts as inside everywhere, so the gradient
// covers the whole picture. It has to be the first fill of a frame, or it would hide what was
// drawn before.
void Sky(Picture& p, vec4 top, vec4 bottom) {
    p.Fill([](vec2) { return -1.0f; }, [&](vec2 q) { return Mix(top, bottom, q.y / kHeight); });
}

// Sushi pieces drop onto a plate and stack; the stack slides away and a new one begins.
Picture StackSushi(int frame) {
    Picture p(kWidth, kHeight);
    Sky(p, Rgb(255, 214, 150), Rgb(255, 150, 110));
    p.Fill([](vec2 q) { return Box(q, {160, 168}, {170, 22}, 0); }, Rgb(150, 92, 52));
    p.Fill([](vec2 q) { return Box(q, {160, 150}, {78, 7}, 6); }, Rgb(70, 120, 200));
    const vec4 tops[] = {Rgb(255, 120, 80), Rgb(220, 40, 60), Rgb(255, 200, 60), Rgb(255, 120, 80)};
    constexpr int kPerPiece = 6;
    // With 24 frames and 6 per piece this runs from 0 to 3, which matches the four entries in
    // tops.
    const int landed = frame / kPerPiece;  // pieces already on the stack
    const float t = static_cast<float>(frame % kPerPiece) / kPerPiece;
    const auto piece = [&](vec2 at, vec4 top) {
        p.Fill([at](vec2 q) { return Box(q, at, {40, 13}, 11); }, Rgb(250, 250, 244));
        p.Fill([at](vec2 q) { return Box(q, at - vec2(0, 12), {44, 8}, 7); }, top);
        p.Fill([at](vec2 q) { return Box(q, at + vec2(0, 2), {8, 14}, 2); }, Rgb(30, 50, 40));
    };
    // Y grows downward, so each piece sits 28 pixels higher than the last. A piece reaches 20
    // above its centre and its rice 13 below, so neighbours overlap by 5 pixels and no gap shows.
    for (int i = 0; i < landed; ++i) piece({160 + (i % 2 ? 4.0f : -4.0f), 130 - 28.0f * i}, tops[i]);
    if (landed < 4) {
        // Falls from above the picture to the resting height, speeding up. For landed = 2 and t =
        // 0.5 the target is 74, so y = -20 + 94 * 0.25 = 3.5. t stops at 5/6; the next frame draws
        // the piece at rest through the loop above.
        const float y = -20 + (130 - 28.0f * landed + 20) * EaseIn(t);
        piece({160 + 30 * std::sin(t * kPi), y}, tops[landed]);
    }
    // Sparkles where the last piece landed.
    if (landed > 0 && frame % kPerPiece < 3) {
        // The last landed piece has index landed - 1, so this point is 16 pixels above its centre:
        // 114 against 130 for the first one.
        const vec2 c{160, 142 - 28.0f * landed};
        for (int k = 0; k < 4; ++k) {
            const float a = kPi * (0.15f + 0.23f * k);
            // The sine is negated because y points down; the four rays fan upward from about 27 to
            // 151 degrees.
            const vec2 d{std::cos(a), -std::sin(a)};
            const float r = 34 + 6.0f * (frame % kPerPiece);
            p.Fill([c, d, r](vec2 q) { return Segment(q, c + d * r, c + d * (r + 8), 2.5f); }, Rgb(255, 255, 255));
        }
    }
    return p;
}

// A rocket hops from platform to platform under a starry sky.
Picture RocketHop(int frame) {
    Picture p(kWidth, kHeight);
    Sky(p, Rgb(20, 24, 70), Rgb(90, 50, 140));
    for (int i = 0; i < 14; ++i) {
        // The remainders scatter the stars by index alone, so they stay put from frame to frame,
        // and keep them above y = 110, clear of the platforms.
        const vec2 at{std::fmod(37.0f * i + 11, kWidth), std::fmod(23.0f * i * i + 7, 110)};
        // The radius swings between 0.4 and 2 with a period of 12 frames. Two whole periods fit in
        // the loop, so the twinkle joins up at the wrap.
        const float twinkle = 1.2f + 0.8f * std::sin((frame + 3 * i) * kPi / 6);
        p.Fill([at, twinkle](vec2 q) { return Circle(q, at, twinkle); }, Rgb(255, 255, 220));
    }
    const float pads[] = {60, 160, 260};
    for (float x : pads) p.Fill([x](vec2 q) { return Box(q, {x, 160}, {34, 7}, 5); }, Rgb(120, 230, 160));
    // Two hops a loop: left to middle, middle to right, then a long glide home in the last frames.
    const float u = static_cast<float>(frame) / kFrames;
    // Each of the three stretches starts where the one before ends, at a platform's x and y = 140,
    // so the path has no jumps. Frame 12 gives u = 0.5, t = 0.25, x = 185 and y of about 83.
    float x, y;
    if (u < 0.4f) {
        const float t = u / 0.4f;
        x = 60 + 100 * t;
        y = 140 - 80 * std::sin(t * kPi);
    } else if (u < 0.8f) {
        const float t = (u - 0.4f) / 0.4f;
        x = 160 + 100 * t;
        y = 140 - 80 * std::sin(t * kPi);
    } else {
        const float t = (u - 0.8f) / 0.2f;
        x = 260 - 200 * t;
        y = 140 - 40 * std::sin(t * kPi);
    }
    const vec2 c{x, y};
    // The flame shows only when the rocket is more than 4 pixels above its resting height. It is
    // drawn before the body, which covers its base.
    if (y < 136) {
        const float flame = 8 + 4.0f * (frame % 2);
        p.Fill([c, flame](vec2 q) { return Triangle(q, c + vec2(-7, 14), c + vec2(7, 14), c + vec2(0, 14 + flame)); }, Rgb(255, 170, 40));
    }
    p.Fill([c](vec2 q) { return Box(q, c, {9, 15}, 8); }, Rgb(240, 240, 250));
    p.Fill([c](vec2 q) { return Triangle(q, c + vec2(-9, 14), c + vec2(-17, 20), c + vec2(-9, 4)); }, Rgb(255, 80, 90));
    p.Fill([c](vec2 q) { return Triangle(q, c + vec2(9, 14), c + vec2(17, 20), c + vec2(9, 4)); }, Rgb(255, 80, 90));
    p.Fill([c](vec2 q) { return Circle(q, c + vec2(0, -3), 4.5f); }, Rgb(80, 170, 255));
    return p;
}

// A roller paints the floor in stripes of colour, one pass a stripe.
Picture PaintRoller(int frame) {
    Picture p(kWidth, kHeight);
    Sky(p, Rgb(236, 240, 246), Rgb(200, 208, 222));
    const vec4 paints[] = {Rgb(255, 90, 120), Rgb(60, 200, 170), Rgb(255, 190, 40)};
    constexpr int kPerPass = 8;
    const int pass = frame / kPerPass;
    // Counting from 1 makes the last frame of a pass reach the full 300 pixels, from 10 to 310,
    // exactly the finished stripe that the loop below draws in the next pass.
    const float t = static_cast<float>(frame % kPerPass + 1) / kPerPass;
    // Centres are 50 apart and stripes 40 high, leaving 10 pixels of floor between them.
    const auto stripe = [](int i) { return 40.0f + 50.0f * i; };
    for (int i = 0; i < pass; ++i) {
        const float y = stripe(i);
        p.Fill([y](vec2 q) { return Box(q, {160, y}, {150, 20}, 4); }, paints[i]);
    }
    const bool rightward = pass % 2 == 0;
    const float reach = 20 + 280 * t;
    const float y = stripe(pass);
    // Box takes a centre and half sizes, so the stripe is kept as its left edge and length. On a
    // leftward pass the right edge stays at 310 and the left edge moves.
    const float x0 = rightward ? 10.0f : 310.0f - reach;
    p.Fill([x0, reach, y](vec2 q) { return Box(q, {x0 + reach / 2, y}, {reach / 2, 20}, 4); }, paints[pass]);
    const float x = rightward ? 10 + reach : 310 - reach;
    p.Fill([x, y](vec2 q) { return Box(q, {x, y}, {10, 24}, 6); }, Rgb(250, 250, 250));
    const float hx = x + (rightward ? -18.0f : 18.0f);  // the handle trails the roller
    p.Fill([x, y, hx](vec2 q) { return Segment(q, {x, y - 24}, {hx, y - 44}, 3); }, Rgb(90, 90, 110));
    p.Fill([y, hx](vec2 q) { return Segment(q, {hx, y - 44}, {hx, y - 70}, 4); }, Rgb(60, 60, 80));
    return p;
}

// The name is also the stem of both output files, so changing it changes which files are written
// and checked.
struct Clip {
    const char* name;
    const char* what;
    std::function<Picture(int)> frame;
};

const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = {
        {"stacksushi", "sushi pieces stacking on a plate", StackSushi},
        {"rockethop", "a rocket hopping between platforms", RocketHop},
        {"paintroller", "a roller painting stripes", PaintRoller},
    };
    return clips;
}

// Appending whole frames stacks them only because every picture is kWidth wide; frame f starts at
// row 180 * f of 4320.
engine::PixelImage Sheet(const Clip& clip) {
    engine::PixelImage sheet;
    sheet.width = kWidth;
    sheet.height = kHeight * kFrames;
    for (int f = 0; f < kFrames; ++f) {
        const engine::PixelImage one = clip.frame(f).ToImage();
        sheet.rgba.insert(sheet.rgba.end(), one.rgba.begin(), one.rgba.end());
    }
    return sheet;
}

// Takes no clip because all clips share size, frame count and rate. The check compares this text
// exactly, so even a change of spacing makes existing files count as different.
std::string Description() {
    std::ostringstream text;
    text << "{\n  \"width\": " << kWidth << ",\n  \"height\": " << kHeight << ",\n  \"frameCount\": " << kFrames
         << ",\n  \"frameRate\": " << kFrameRate << ",\n  \"loop\": true\n}\n";
    return text.str();
}

// A file that can't be opened gives an empty string, which never equals a description, so the
// check reports it as differing.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Clip& c : Clips()) std::printf("%-12s %s\n", c.name, c.what);
        return 0;
    }
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: clipgen DIR | clipgen --check DIR | clipgen --list\n");
        return 2;
    }
    const std::filesystem::path dir = argv[argc - 1];
    int status = 0;
    for (const Clip& c : Clips()) {
        const std::filesystem::path png = dir / (std::string(c.name) + ".png");
        const std::filesystem::path json = dir / (std::string(c.name) + ".json");
        const engine::PixelImage sheet = Sheet(c);
        if (check) {
            const auto file = engine::ReadImage(png);
            // The test for a missing image comes first because the others dereference it. Decoded
            // pixels are compared, not the PNG's bytes, so a different compression of the same
            // picture still matches.
            if (!file || file->width != sheet.width || file->height != sheet.height || file->rgba != sheet.rgba || ReadText(json) != Description()) {
                std::fprintf(stderr, "clipgen: %s differs from its recipe\n", c.name);
                status = 1;
            }
            // Check mode stops here for this clip, so it writes nothing and goes on to name every
            // clip that differs.
            continue;
        }
        // The error code overload keeps a failure from throwing; a directory that can't be made
        // shows up when the PNG can't be written.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::ofstream(json, std::ios::binary) << Description();
        if (!engine::WritePng(png, sheet)) {
            std::fprintf(stderr, "clipgen: cannot write %s\n", png.string().c_str());
            status = 1;
        }
    }
    return status;
}
