#pragma once
// A scene with one host component for kit tests, stepped frame by frame, and a journal of
// "<frame>: <note>" lines.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace kit_test {

class Host : public engine::Component {};

struct KitScene {
    engine::Scene scene;
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> journal;

    KitScene() {
        engine::Log::SetEchoToStderr(false);
        object = &scene.CreateObject("host");
        host = &object->AddComponent<Host>();
    }
    void Note(const std::string& what) { journal.push_back(std::to_string(scene.Time().frameCount) + ": " + what); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame();
    }
};

}  // namespace kit_test
