#include "engine/loop/gl_context.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
// GCC names an AddressSanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define WATTWAY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WATTWAY_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(WATTWAY_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/log.h"

// Mesa's drivers keep allocations for the life of the process by design; the leak checker of
// sanitizer builds would report them as ours. So would the dynamic loader's own records of the
// libraries pinned below, once thread-local storage is not scanned.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLESv2\nleak:libEGL\nleak:libGLdispatch\n"
           "leak:libdrm\nleak:libglapi\nleak:libSDL2\nleak:ld-linux\n";
}

// The leak checker's exit scan of thread-local storage crashes on the slots the GL driver leaves
// behind (depending on where the driver's modules land in memory); nothing of ours lives there.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

namespace engine {
namespace {

#if defined(WATTWAY_ADDRESS_SANITIZER)
// The leak checker cannot name a library that was unloaded, so the suppressions above would miss
// the driver's allocations once SDL closes it: in sanitizer builds every library loaded so far
// stays loaded for the life of the process.
int PinLibrary(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
void PinLoadedLibraries() { dl_iterate_phdr(PinLibrary, nullptr); }
#else
void PinLoadedLibraries() {}
#endif

bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
}

std::optional<GlesWindow> TryCreate(const char* title, int width, int height, std::uint32_t flags, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    GlesWindow gl;
    gl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | SDL_WINDOW_OPENGL);
    if (!gl.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return std::nullopt;
    }
    gl.context = SDL_GL_CreateContext(gl.window);
    if (!gl.context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(gl.window);
        return std::nullopt;
    }
    SDL_GL_MakeCurrent(gl.window, gl.context);
    gl.software = IsSoftwareRenderer();
    PinLoadedLibraries();
    return gl;
}

}  // namespace

std::optional<GlesWindow> CreateGlesWindow(const char* title, int width, int height, std::uint32_t flags, std::string& error) {
    if (auto gl = TryCreate(title, width, height, flags, error)) return gl;
    const char* already = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (already && std::strcmp(already, "1") == 0) return std::nullopt;
    // Mesa reads this when it loads its driver, which happens again with the next window.
    SDL_GL_UnloadLibrary();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string second;
    auto gl = TryCreate(title, width, height, flags, second);
    if (!gl) {
        error += "; with software GL: " + second;
        return std::nullopt;
    }
    Log::Warning("no GPU context (" + error + "); drawing with software GL");
    error.clear();
    return gl;
}

void DestroyGlesWindow(GlesWindow& gl) {
    if (gl.context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl.context));
    if (gl.window) SDL_DestroyWindow(gl.window);
    gl = {};
}

}  // namespace engine
