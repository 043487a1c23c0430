// The window loop on SDL's offscreen video driver (no display needed): mouse events become
// touches through the letterbox, focus changes and closing raise the application status hooks,
// and F12 writes a screenshot.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/wall_clock.h"
#include "engine/loop/window_loop.h"
#include "engine/render/demo_room.h"
#include "engine/render/image_file.h"
#include "engine/render/render_system.h"

namespace {

namespace fs = std::filesystem;

// SDL_Event is a union, so just the member that belongs to the type is filled in. The motion state
// says that the left button is held during the move.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
}

void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Only the key code is set; the scan code stays zero.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(WindowLoop, TouchesStatusAndScreenshots) {
    // SDL reads this variable when it starts its video, so it has to be set before the loop opens
    // the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path folder = fs::temp_directory_path() / "wattway-window-loop-test";
    // Files left by an earlier run would let the checks for screenshots pass wrongly.
    fs::remove_all(folder);
    fs::create_directories(folder);

    engine::Scene scene;
    // The scene owns both systems; the references stay usable after the loop because the scene
    // outlives it.
    auto& input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::BuildDemoRoom(scene);
    engine::SystemClock clock;

    std::vector<std::string> journal;
    engine::WindowLoopHooks hooks;
    // A 1080x960 window: the 540x960 content sits between bars 270 pixels wide. Events pushed
    // before frame i are read at the start of frame i + 1.
    hooks.beforeFrame = [&](long frame) {
        switch (frame) {
            case 1: PushMouse(SDL_MOUSEBUTTONDOWN, 100, 480); break;  // on the left bar: not a touch
            case 2: PushMouse(SDL_MOUSEBUTTONUP, 100, 480); break;
            case 3: PushMouse(SDL_MOUSEBUTTONDOWN, 540, 480); break;  // the centre
            // (810 - 270) * 2 = 1080 and 1920 - 0 * 2 = 1920, the corner in virtual units.
            case 4: PushMouse(SDL_MOUSEMOTION, 810, 0); break;        // the content's top-right corner
            // Held at the edge, the point equals the last one, so the journal shows Stationary and
            // not Moved.
            case 5: PushMouse(SDL_MOUSEMOTION, 1000, -50); break;     // beyond it: held at the edge
            case 6: PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); break;    // ends the touch
            case 7: PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); break;
            case 8: PushKey(SDLK_F12); break;
            case 10: {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default: break;
        }
        return true;
    };
    // Runs after the frame has sampled its input, so the phase is that of the frame just finished.
    // The cast to int keeps the text free of decimals.
    hooks.afterFrame = [&] {
        const auto t = input.GetTouch(0);
        std::string s = engine::ToString(t.phase);
        if (t.phase != engine::TouchPhase::None) s += " " + std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y));
        journal.push_back(s);
    };
    // The status hooks write to the same journal as the frames, so their order relative to the
    // touch phases is checked too.
    hooks.onSuspend = [&] { journal.push_back("suspend"); };
    hooks.onResume = [&] { journal.push_back("resume"); };
    hooks.onQuit = [&] { journal.push_back("quit"); };

    engine::WindowLoopOptions options;
    options.window.width = 1080;
    options.window.height = 960;
    options.window.hidden = true;
    options.screenshotFolder = folder;
    // A bound in case the quit event is not heard; the 11 frames expected below show that quitting
    // ended the run.
    options.maxFrames = 100;
    options.finalScreenshot = folder / "last.png";
    const engine::WindowLoopResult result = engine::RunWindowLoop(scene, clock, options, hooks);
    ASSERT_TRUE(result.opened) << result.error;
    EXPECT_EQ(result.frames, 11);
    // Frames count from 0, so the press pushed before frame 3 shows up in frame 4, the fifth
    // entry. Losing focus suspends first, and the same frame then reports the touch as canceled.
    // The quit pushed before frame 10 is read after that frame, which leaves frames 0 to 10 as the
    // eleven phase entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"None", "None", "None", "None", "Began 540,960", "Moved 1080,1920", "Stationary 1080,1920", "suspend",
                                                 "Canceled 1080,1920", "resume", "None", "None", "None", "quit"}));
    EXPECT_FALSE(result.screenshotFailed);
    EXPECT_FALSE(render.HasGl()) << "GL is let go before the window closes";

    // F12 was pushed before frame 8 and read in frame 9, which is the tenth when counting from
    // one, hence the 10 in the name.
    auto shot = engine::ReadImage(folder / "wattway-frame-000010.png");
    ASSERT_TRUE(shot) << "F12 read in the tenth frame";
    EXPECT_EQ(shot->width, 540) << "the content only, without the bars";
    EXPECT_EQ(shot->height, 960);
    EXPECT_TRUE(fs::exists(folder / "last.png"));
    fs::remove_all(folder);
}

}  // namespace
