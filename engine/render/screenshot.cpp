/*
 * Reads the render target back and saves it as a PNG, reporting success only once the file is
 * written.
 */
#include "engine/render/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"

namespace engine {

bool SaveScreenshot(RenderSystem& render, const std::filesystem::path& file) {
    // Empty without a GL device, so headless runs stop at the check below.
    auto image = render.ReadPixels();
    if (!image) {
        Log::Error("screenshot " + file.string() + ": nothing has been drawn");
        return false;
    }
    if (!WritePng(file, *image)) return false;
    Log::Info("screenshot written to " + file.string());
    return true;
}

}  // namespace engine
