#include "app/web/page_bridge.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_session.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/root/game_script_steps.h"

namespace app {
namespace {

RunSession*& Exposed() {
    static RunSession* run = nullptr;
    return run;
}

// The answer handed to the page stays valid until the next call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

void ExposeToPage(RunSession& run) { Exposed() = &run; }

}  // namespace app

extern "C" {

// The state report as the headless runner's --state writes it.
EMSCRIPTEN_KEEPALIVE const char* wattway_state() {
    app::RunSession* run = app::Exposed();
    return app::Answer(run ? run->Report().Build().dump() : "null");
}

// {"x": X, "y": Y} in virtual-screen pixels (1080 x 1920, origin bottom-left) for "plug:N",
// "socket:N" or "device:N"; null when the stage has no such object or there is no camera.
EMSCRIPTEN_KEEPALIVE const char* wattway_locate(const char* name) {
    app::RunSession* run = app::Exposed();
    const std::string text = name ? name : "";
    const auto colon = text.find(':');
    int index = -1;
    if (!run || colon == std::string::npos) return app::Answer("null");
    const char* digits = text.data() + colon + 1;
    if (std::from_chars(digits, text.data() + text.size(), index).ec != std::errc()) return app::Answer("null");
    engine::GameObject* object = LocateStageObject(run->Scene(), std::string_view(text).substr(0, colon), index);
    engine::Camera* camera = engine::Camera::Main(run->Scene());
    if (!object || !camera) return app::Answer("null");
    const glm::vec3 p = camera->WorldToScreenPoint(object->GetTransform().Position());
    return app::Answer(nlohmann::json{{"x", p.x}, {"y", p.y}}.dump());
}
}
