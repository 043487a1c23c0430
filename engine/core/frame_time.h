#pragma once
#include <cstdint>

namespace engine {

// The scene's clocks. Every frame simulates exactly kFrameSeconds of scaled time times the time
// scale; unscaled time advances by what the platform reports (1/60 s headless, real time in the
// window). Times are doubles so that hours of play keep millisecond resolution.
struct FrameTime {
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    std::int64_t frameCount = 0;  // frames begun; the first frame is 1
    double time = 0.0;            // scaled seconds since the scene began
    float deltaTime = 0.0f;       // scaled seconds of this frame
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = static_cast<float>(kFrameSeconds);  // the physics step, scaled by timeScale when it runs
};

}  // namespace engine
