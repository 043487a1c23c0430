#pragma once
#include <filesystem>

namespace engine {

class RenderSystem;

// Writes the frame last drawn by `render` as a PNG; false (with a log line) when there is no GL
// attached or the file cannot be written.
bool SaveScreenshot(RenderSystem& render, const std::filesystem::path& file);

}  // namespace engine
