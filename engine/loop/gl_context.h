#pragma once
// An SDL window with an OpenGL ES 3.0 context: the one GL set-up shared by the desktop window and
// the offscreen renderer. Only the platform's window files include it.
#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct GlesWindow {
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool software = false;    // drawn by the CPU (Mesa's llvmpipe)
};

// Creates the window (SDL_WINDOW_OPENGL is added to `sdlFlags`) and a GLES 3.0 context with a
// 24-bit depth buffer, and makes it current. When the machine has no GPU context to give, tries
// once more with software GL and logs one line saying so. SDL's video must be initialised.
std::optional<GlesWindow> CreateGlesWindow(const char* title, int width, int height, std::uint32_t sdlFlags, std::string& error);
void DestroyGlesWindow(GlesWindow& gl);

}  // namespace engine
