#pragma once
// The desktop window: a resizable portrait SDL window with a GLES 3.0 context whose content keeps
// 9:16 with letterbox bars. It turns SDL's events into what the app loop needs: touches for the
// input system (the first finger of a touch screen, or the left mouse button as the finger, both
// mapped through the letterbox to the virtual screen), application status changes, resizes and
// the screenshot key (F12).
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/gl_context.h"
#include "engine/render/render_target.h"

namespace engine {

class InputSystem;

struct WindowOptions {
    std::string title = "Wattway";
    int width = 540;
    int height = 960;
    bool hidden = false;  // tests open the window without showing it
    bool noVsync = false; // the swap never waits for the display
};

// What happened since the last poll, beyond the touches pushed to the input system.
struct WindowEvents {
    bool quit = false;        // the window was closed
    bool suspended = false;   // focus lost or minimised
    bool resumed = false;     // focus back
    bool minimized = false;   // now minimised (no drawing until restored)
    bool restored = false;
    bool screenshot = false;  // F12
};

class SdlWindow {
    // Only Open makes one; the constructor is public for make_unique, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Opens the window; none with `error` set when the machine has no display or no GL at all.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    explicit SdlWindow(Passkey) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending event; touches go to `input` (may be none).
    WindowEvents Poll(InputSystem* input);
    // Waits up to `milliseconds` for an event (while minimised).
    void WaitForEvent(int milliseconds);
    // The drawable's framebuffer with the letterboxed content rectangle.
    RenderTarget Target() const;
    void Swap();
    // Waits until everything drawn so far is on screen (no frame left queued behind this one).
    void Finish();
    // Shows a window opened hidden.
    void Show();
    // Vertical sync when the display runs at 60 Hz; false when it does not (the loop then paces).
    bool SyncsToSixtyHertz() const { return vsync_; }
    bool Software() const { return gl_.software; }

private:
    void MapTouch(InputSystem& input, int kind, float windowX, float windowY);

    GlesWindow gl_;
    bool vsync_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;  // the SDL finger id being followed, -1 for none
};

}  // namespace engine
