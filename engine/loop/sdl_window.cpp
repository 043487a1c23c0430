/*
 * Opens the desktop window and turns SDL's event queue into window flags and a single touch. Poll
 * drains the queue, and MapTouch carries each accepted position through the letterbox to the input
 * system. The mouse button and the followed finger are remembered between polls, and only one of
 * them can hold the touch at a time. Open also decides whether the swap paces the frames, which
 * the caller reads afterwards.
 */
#include "engine/loop/sdl_window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_screen.h"

namespace engine {
namespace {

enum TouchKind { kDown, kMove, kUp };

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // Touch and mouse are separate sources here: SDL's copies of one as the other would double
    // every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL keeps the screensaver off by default, so it has to be allowed explicitly.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto w = std::make_unique<SdlWindow>(Passkey{});
    const std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    auto gl = CreateGlesWindow(options.title.c_str(), options.width, options.height, flags, error);
    if (!gl) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->gl_ = *gl;
    SDL_SetWindowMinimumSize(w->gl_.window, 90, 160);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(w->gl_.window);
    // Displays near 60 Hz may report 59, hence the range. If the window's display is unknown, the
    // first one is asked.
    const bool sixty = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    // Vertical sync is used only near 60 Hz: on a 144 Hz display the interval becomes 0 and the
    // caller has to pace the frames.
    w->vsync_ = sixty && !options.noVsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    return w;
}

SdlWindow::~SdlWindow() {
    // The context and window go first, while the video system they belong to is still running.
    DestroyGlesWindow(gl_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderTarget SdlWindow::Target() const {
    int w = 0, h = 0;
    // The drawable is measured in pixels, which on a high-DPI display can outnumber the window
    // units used for input. Framebuffer 0 is the window's own.
    SDL_GL_GetDrawableSize(gl_.window, &w, &h);
    return RenderTarget::Letterboxed(0, w, h);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(gl_.window); }

void SdlWindow::Finish() { glFinish(); }

void SdlWindow::Show() { SDL_ShowWindow(gl_.window); }

// With no event structure given, SDL leaves the event in the queue, so the next Poll still sees
// it.
void SdlWindow::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::MapTouch(InputSystem& input, int kind, float x, float y) {
    int w = 0, h = 0;
    // Window units, not drawable pixels, because the positions passed in use them too.
    SDL_GetWindowSize(gl_.window, &w, &h);
    const PixelRect content = LetterboxRect(w, h);
    // Presses start on the content; a finger dragged onto a bar stays on the screen's edge.
    const glm::vec2 v = ClampToVirtualScreen(WindowToVirtual({x, y}, content));
    switch (kind) {
        case kDown:
            input.PressDown(v);
            break;
        case kMove:
            input.MoveTo(v);
            break;
        default:
            input.Release(v);
            break;
    }
}

WindowEvents SdlWindow::Poll(InputSystem* input) {
    WindowEvents out;
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetWindowSize(gl_.window, &w, &h);
    const PixelRect content = LetterboxRect(w, h);
    // The right and bottom edges are exclusive: a 1080x960 window has its content at x 270 with
    // width 540, so presses count from 270 up to but not including 810.
    const auto onContent = [&](float x, float y) {
        return x >= content.x && x < content.x + content.width && y >= content.y && y < content.y + content.height;
    };
    // Flags only accumulate while the queue drains, so focus lost and regained between two polls
    // reports both suspended and resumed.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.suspended = true;
                        // The release may never come to us now: end the touch here.
                        if (input && (mouseDown_ || finger_ >= 0)) input->Cancel();
                        if (mouseDown_) SDL_CaptureMouse(SDL_FALSE);
                        // The touch is forgotten even without an input system, so a late release
                        // or movement finds nothing to act on.
                        mouseDown_ = false;
                        finger_ = -1;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.resumed = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.minimized = true;
                        // Sets the same flag as losing focus, so both events in one poll still
                        // give one suspension. Restoring does not set resumed; only regained focus
                        // does.
                        out.suspended = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED: out.restored = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding the key sends repeats, which are ignored so that one press asks for one
                // picture.
                if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) out.screenshot = true;
                break;
            // A press is ignored while a finger is followed, and a finger while the button is
            // held, so the input system never gets two overlapping touches from here.
            case SDL_MOUSEBUTTONDOWN:
                // A press on a letterbox bar is not on the screen.
                if (input && e.button.button == SDL_BUTTON_LEFT && !mouseDown_ && finger_ < 0 && onContent(e.button.x, e.button.y)) {
                    mouseDown_ = true;
                    SDL_CaptureMouse(SDL_TRUE);  // so the release outside the window still arrives
                    MapTouch(*input, kDown, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only during a press that began on the content; it may then leave
                // the window, and MapTouch clamps it.
                if (input && mouseDown_) MapTouch(*input, kMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (input && mouseDown_ && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = false;
                    SDL_CaptureMouse(SDL_FALSE);
                    MapTouch(*input, kUp, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                break;
            case SDL_FINGERDOWN: {
                // SDL gives finger positions as fractions of the window, so they are scaled to
                // window units first: 0.5 across a 540-wide window is 270.
                const float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
                if (input && finger_ < 0 && !mouseDown_ && onContent(x, y)) {
                    finger_ = static_cast<long long>(e.tfinger.fingerId);
                    MapTouch(*input, kDown, x, y);
                }
                break;
            }
            case SDL_FINGERMOTION:
                // Other fingers have other ids and are ignored until this one lifts.
                if (input && static_cast<long long>(e.tfinger.fingerId) == finger_) {
                    MapTouch(*input, kMove, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
                }
                break;
            case SDL_FINGERUP:
                if (input && static_cast<long long>(e.tfinger.fingerId) == finger_) {
                    // Frees the slot for the next finger to go down; fingers already resting on
                    // the screen do not take over.
                    finger_ = -1;
                    MapTouch(*input, kUp, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
                }
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace engine
